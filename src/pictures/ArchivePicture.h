// A still picture taken from an archive: one picture element drawn into an image of its own, then
// scaled into the destination.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Image.h"

namespace tolvi {

class Archive;
class SceneElement;
class SceneElements;
class SoundSystem;
class StripeWorkers;

class ArchivePicture {
public:
    // Takes the archive and the element of its first entry of type `tag` (none when there is no
    // such entry or the archive could not be read); an element with sounds would play them into `sounds`.
    ArchivePicture(SoundSystem& sounds, std::unique_ptr<Archive> source, std::uint32_t tag);
    // Releases, gives the element back, deletes it and destroys the archive.
    virtual ~ArchivePicture();
    ArchivePicture(const ArchivePicture&) = delete;
    ArchivePicture& operator=(const ArchivePicture&) = delete;

    // Loads the element and makes the own image of its size; nothing when it is loaded already.
    virtual void Prepare();
    // Unloads the element and frees the own image.
    virtual void Release();
    // Draws the element's current frame into the own image and scales that into the destination (given
    // workers, a large scaling is shared among cores).
    virtual void DrawInto(Image& destination, StripeWorkers* workers = nullptr);
    // Passes a command to the element; 0 without one.
    std::int32_t Command(std::uint32_t code, std::int32_t value);

    // True once Prepare has loaded the element and made the image.
    bool Ready() const;

    std::unique_ptr<Archive> archive;
    std::unique_ptr<SceneElements> elements;  // made from the archive; null without one
    Image image;
    std::int32_t width = 0;
    std::int32_t height = 0;
    SceneElement* element = nullptr;  // one reference from elements
};

}  // namespace tolvi
