// The one pixel-buffer record (RGB565 colour images and 8-bit masks) and its plain-memory storage.
#pragma once

#include <cstdint>
#include <memory>

namespace tolvi {

struct Image {
    std::uint8_t* bits = nullptr;  // first byte of the top row; null when there are no pixels
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;  // bytes from one row to the next, never less than width x bytes per pixel
    std::int32_t bitsPerPixel = 0;
    std::unique_ptr<std::uint8_t[]> storage;  // the pixels, when this image owns them

    // Rows of 16-bit pixels; callers step rows by pitch, never by width.
    std::uint16_t* Row16(int y) const {
        return reinterpret_cast<std::uint16_t*>(bits + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    std::uint8_t* Row8(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// Pitch of a plain-memory colour image: width x 2 rounded up to a multiple of 4 bytes.
constexpr std::int32_t PlainPitch16(std::int32_t width) { return (width * 2 + 3) & ~3; }

// Gives the image its own zeroed pixels of pitch x height bytes (previous pixels are freed).
// Returns false, leaving the image empty, when the size is not positive, the pitch is shorter than a
// row of width x bitsPerPixel / 8 bytes, or memory runs out.
bool AllocateImage(Image& image, std::int32_t width, std::int32_t height, std::int32_t pitch,
                   std::int32_t bitsPerPixel);
// Gives the image zeroed pixels whose rows are whole 4-pixel groups (8 bytes a group at 16 bits, 4 at 8),
// the layout the display composes frames in; false, leaving the image empty, when the size is not
// positive, a row does not fit a pitch, or memory runs out.
bool AllocateGroupedImage(Image& image, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
// A new zeroed 16-bit image of that layout; null when AllocateGroupedImage would fail.
std::unique_ptr<Image> NewGroupedImage16(std::int32_t width, std::int32_t height);
// Frees owned pixels and clears the record.
void FreeImage(Image& image);

}  // namespace tolvi
