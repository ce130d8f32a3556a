// The still archive picture: preparing, drawing and releasing its one element.
#include "pictures/ArchivePicture.h"

#include "archive/Archive.h"
#include "core/ImageOps.h"
#include "pictures/SceneElement.h"
#include "pictures/SceneElements.h"

namespace tolvi {

// The elements are built from *archive, which relies on archive being declared before elements in
// the class; swapped, they would be built from a null pointer.
ArchivePicture::ArchivePicture(SoundSystem& sounds, std::unique_ptr<Archive> source, std::uint32_t tag)
    : archive(std::move(source)), elements(archive ? std::make_unique<SceneElements>(*archive, sounds) : nullptr) {
    if (elements)
        element = elements->GetByType(tag);
}

ArchivePicture::~ArchivePicture() {
    // Unloading comes first because it goes through the element, which must not be used once its
    // reference is given back.
    Release();
    if (element != nullptr)
        elements->Release(element);
    FreeImage(image);
}

void ArchivePicture::Prepare() {
    if (element == nullptr || element->Loaded())
        return;
    element->Load();
    // A failed load shows only in Loaded(); the size stays as it was and no image is made, so
    // DrawInto does nothing.
    if (!element->Loaded())
        return;
    width = element->PictureWidth();
    height = element->PictureHeight();
    AllocateImage(image, width, height, PlainPitch16(width), 16);
}

void ArchivePicture::Release() {
    if (element == nullptr || !element->Loaded())
        return;
    element->Unload();
    FreeImage(image);
}

void ArchivePicture::DrawInto(Image& destination, StripeWorkers* workers) {
    if (element == nullptr || image.bits == nullptr)
        return;
    element->Draw(image);
    ScaleImage(&destination, &image, workers);
}

std::int32_t ArchivePicture::Command(std::uint32_t code, std::int32_t value) {
    return element != nullptr ? element->Command(code, value) : 0;
}

// A loaded element is not enough: the image can still lack pixels if its allocation failed.
bool ArchivePicture::Ready() const { return element != nullptr && element->Loaded() && image.bits != nullptr; }

}  // namespace tolvi
