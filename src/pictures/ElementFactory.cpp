// The archive's element factory: one shared element per entry name, its class chosen by the entry's type.
#include <memory>
#include <string>

#include "archive/Archive.h"
#include "pictures/SceneAnimation.h"
#include "pictures/SceneCutout.h"
#include "pictures/SceneElement.h"
#include "pictures/SceneSoundAnimation.h"

namespace tolvi {

SceneElement* Archive::GetElement(std::string_view name) {
    if (SceneElement* registered = FindElement(name))
        return registered;
    const DirectoryEntry* entry = FindEntry(name);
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
    return RegisterElement(std::move(element));
}

SceneElement* Archive::GetElementByType(std::uint32_t type) {
    const DirectoryEntry* entry = FindEntryByType(type);
    return entry != nullptr ? GetElement(entry->name) : nullptr;
}

}  // namespace tolvi
