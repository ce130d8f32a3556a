// Plain-memory pixel storage of an image: allocation and release.
#include "core/Image.h"

#include <limits>
#include <new>
#include <utility>

namespace tolvi {

// Gives images zeroed storage and takes it away again. The grouped variants only work out a pitch
// and pass it to AllocateImage, which frees the old pixels before checking anything, so a refused
// size or failed allocation leaves the record empty.
bool AllocateImage(Image& image, std::int32_t width, std::int32_t height, std::int32_t pitch,
                   std::int32_t bitsPerPixel) {
    FreeImage(image);
    const std::int64_t rowBytes = static_cast<std::int64_t>(width) * ((bitsPerPixel + 7) / 8);
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || pitch < rowBytes)
        return false;
    // Zeroed, so a fresh image is black and the pitch padding holds no stale bytes.
    std::unique_ptr<std::uint8_t[]> storage(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height)]());
    if (!storage)
        return false;
    image.storage = std::move(storage);
    image.bits = image.storage.get();
    image.width = width;
    image.height = height;
    image.pitch = pitch;
    image.bitsPerPixel = bitsPerPixel;
    return true;
}

bool AllocateGroupedImage(Image& image, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel) {
    // Rounds the width up to whole groups of 4: width 5 at 16 bits is 2 groups of 8 bytes, pitch
    // 16.
    const std::int64_t pitch = (static_cast<std::int64_t>(width) + 3) / 4 * (bitsPerPixel / 2);
    if (width <= 0 || height <= 0 || pitch > std::numeric_limits<std::int32_t>::max()) {
        // This return never reaches AllocateImage, so the old pixels are freed here.
        FreeImage(image);
        return false;
    }
    return AllocateImage(image, width, height, static_cast<std::int32_t>(pitch), bitsPerPixel);
}

std::unique_ptr<Image> NewGroupedImage16(std::int32_t width, std::int32_t height) {
    auto image = std::make_unique<Image>();
    if (!AllocateGroupedImage(*image, width, height, 16))
        return nullptr;
    return image;
}

// Pixels the image does not own are left alone: storage is then null and only the record is
// cleared.
void FreeImage(Image& image) {
    image.storage.reset();
    image.bits = nullptr;
    image.width = 0;
    image.height = 0;
    image.pitch = 0;
    image.bitsPerPixel = 0;
}

}  // namespace tolvi
