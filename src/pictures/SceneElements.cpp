// The element registry of an archive: the factory choosing each element's class, counted references.
#include "pictures/SceneElements.h"

#include "archive/Archive.h"
#include "pictures/SceneAnimation.h"
#include "pictures/SceneCutout.h"
#include "pictures/SceneElement.h"
#include "pictures/SceneSoundAnimation.h"

namespace tolvi {

// Shares one element between all who ask for the same entry name and counts how many hold it. Get
// looks among the registered elements first and builds a new one, of the class the directory type
// calls for, only when Find has nothing. Each successful Get, GetByType or Find adds a reference
// that a Release must match. New elements come back unloaded, so the caller still has to load
// them.
SceneElements::SceneElements(Archive& source, SoundSystem& sounds) : archive(source), soundSystem(sounds) {}

SceneElements::~SceneElements() {
    // An element's destruction may release other elements or entries of the archive, so each is
    // unlinked before it is deleted.
    while (!elements.empty()) {
        std::unique_ptr<SceneElement> element = std::move(elements.front().element);
        elements.pop_front();
        element.reset();
    }
}

SceneElement* SceneElements::Get(std::string_view name) {
    // Find has already counted the new reference, so nothing is added here.
    if (SceneElement* registered = Find(name))
        return registered;
    const DirectoryEntry* entry = archive.FindEntry(name);
    if (entry == nullptr)
        return nullptr;
    // The directory's spelling of the name; FindEntry matched, so it is terminated.
    const char* entryName = entry->name;
    std::unique_ptr<SceneElement> element;
    const std::uint32_t type = entry->type;
    if (type == EntryTag("gla0") || type == EntryTag("fon0") || type == EntryTag("fons")) {
        element = std::make_unique<SceneElement>(this, entryName);
    } else if (type == EntryTag("ani0")) {
        element = std::make_unique<SceneAnimation>(this, entryName);
    } else if (type == EntryTag("aniW")) {
        element = std::make_unique<SceneSoundAnimation>(this, entryName);
    } else if (type == EntryTag("bitm")) {
        element = std::make_unique<SceneCutout>(this, entryName);
    } else {
        return nullptr;
    }
    return Register(std::move(element));
}

SceneElement* SceneElements::GetByType(std::uint32_t type) {
    const DirectoryEntry* entry = archive.FindEntryByType(type);
    return entry != nullptr ? Get(entry->name) : nullptr;
}

// No check for an element of the same name is made; the newest stands first in the list and is the
// one Find returns.
SceneElement* SceneElements::Register(std::unique_ptr<SceneElement> element) {
    SceneElement* registered = element.get();
    elements.push_front({std::move(element), 1});
    return registered;
}

SceneElement* SceneElements::Find(std::string_view name) {
    for (ElementNode& node : elements) {
        if (EntryNameMatches(node.element->name, name)) {
            ++node.referenceCount;
            return node.element.get();
        }
    }
    return nullptr;
}

void SceneElements::Release(SceneElement* element) {
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it->element.get() != element)
            continue;
        // After two Gets the first Release brings the count from 2 to 1 and leaves the element
        // loaded. A pointer that is not registered matches no node and changes nothing.
        if (--it->referenceCount > 0)
            return;
        // Taken out of the list before Unload, because unloading may release another element and
        // so change the list; the loop returns without touching the iterator again.
        std::unique_ptr<SceneElement> owned = std::move(it->element);
        elements.erase(it);
        owned->Unload();
        return;
    }
}

}  // namespace tolvi
