// Reading picture data with its bounds checked once, so drawing can index it freely.
#include "pictures/PictureData.h"

#include "archive/ArchiveFormat.h"

namespace tolvi {

// Decodes the little-endian frame header field by field and turns raw entry bytes into a
// PictureView that points into them; ReadPicture checks the length before it reads anything, and
// the view is valid no longer than the bytes.
FrameHeader ReadFrameHeader(const std::uint8_t* at) {
    FrameHeader header;
    header.x = static_cast<std::int32_t>(ReadLe32(at));
    header.y = static_cast<std::int32_t>(ReadLe32(at + 4));
    header.dx = static_cast<std::int32_t>(ReadLe32(at + 8));
    header.dy = static_cast<std::int32_t>(ReadLe32(at + 12));
    header.width = static_cast<std::int32_t>(ReadLe32(at + 16));
    header.height = static_cast<std::int32_t>(ReadLe32(at + 20));
    return header;
}

bool ReadPicture(std::span<const std::uint8_t> bytes, PictureView& picture) {
    if (bytes.size() < PixelsAt)
        return false;
    const FrameHeader header = ReadFrameHeader(bytes.data() + FrameHeaderAt);
    if (header.width < 0 || header.height < 0)
        return false;
    // Widened before multiplying, since 65536 x 65536 would not fit 32 bits.
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    // The first size test keeps this subtraction from wrapping. A 100 x 50 picture needs 5000
    // bytes here, 5544 in all.
    if (pixelBytes > bytes.size() - PixelsAt)
        return false;
    picture.header = header;
    picture.palette = bytes.data() + PaletteAt;
    picture.pixels = bytes.data() + PixelsAt;
    return true;
}

}  // namespace tolvi
