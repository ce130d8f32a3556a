// The scene elements made from one archive's entries: one shared element per entry name, its class
// chosen by the entry's type, kept with counted references beside the archive.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>

namespace tolvi {

class Archive;
class SceneElement;
class SoundSystem;

class SceneElements {
public:
    // The elements of `source`, which must outlive them; animations with sounds play their cues into
    // `sounds`.
    SceneElements(Archive& source, SoundSystem& sounds);
    // Deletes every element still registered, while the archive's entries are still there.
    ~SceneElements();
    SceneElements(const SceneElements&) = delete;
    SceneElements& operator=(const SceneElements&) = delete;

    // The registered element of that name with one more reference, or a new unloaded one of the class
    // the entry's type calls for ("gla0", "fon0", "fons": still picture; "ani0": animation; "aniW":
    // animation with sounds; "bitm": cut-out), registered with one reference. Null, registering
    // nothing, for any other type or no such entry.
    SceneElement* Get(std::string_view name);
    // Get of the first directory entry of that type; null when there is none.
    SceneElement* GetByType(std::uint32_t type);

    // Takes ownership of a new element, registered with one reference; returns it.
    SceneElement* Register(std::unique_ptr<SceneElement> element);
    // The registered element of that name (ignoring case) with one more reference, or null.
    SceneElement* Find(std::string_view name);
    // Counts one reference off; at zero the element is unregistered, unloaded and deleted.
    void Release(SceneElement* element);

    Archive& archive;
    SoundSystem& soundSystem;

private:
    struct ElementNode {
        std::unique_ptr<SceneElement> element;
        std::uint32_t referenceCount = 0;
    };

    std::list<ElementNode> elements;  // newest first
};

}  // namespace tolvi
