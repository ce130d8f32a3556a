// The BMP reader of the background and its preview.
#include "puzzle/Background.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/Dialog.h"
#include "platform/files/RegularFile.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Turns a BMP file into RGB565 pixels and paints a preview from them. LoadBackground drops the old
// picture, lets ReadLayout vet the headers, reads the palette, checks the file's length, fetches
// the stored rows in one piece and has ConvertRows write them out. Each failure on the way returns
// with loaded still false, because that flag is set only after the last step.
// DrawBackgroundPreview goes by the same flag to decide whether image may be used.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

std::uint32_t U16At(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// Builds the value low byte first, as BMP stores it, so neither the alignment of p nor the
// machine's byte order matters.
std::uint32_t U32At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t S32At(const std::uint8_t* p) { return static_cast<std::int32_t>(U32At(p)); }

// Keeps the top 5, 6 and 5 bits of the 8-bit channels: red 255, green 128, blue 0 gives 0xF800 +
// 0x0400 = 0xFC00.
std::uint16_t Pack565(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A short read counts as failure, so the callers here give up instead of using a partly filled
// buffer.
bool ReadAt(std::FILE* f, long offset, std::uint8_t* to, std::size_t count) {
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(to, 1, count, f) == count;
}

// What the headers say, once they have been found sound.
struct Layout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool bottomUp = true;
    int bitsPerPixel = 0;
    std::uint32_t paletteEntries = 0;
    std::uint32_t pixelOffset = 0;
    std::size_t rowLength = 0;
};

bool ReadLayout(std::FILE* f, Layout& layout) {
    std::uint8_t header[FileHeaderSize + InfoHeaderSize];
    // Reads 18 bytes, just enough to see the information header's own size; the fixed offsets used
    // below hold only for the 40-byte form.
    if (!ReadAt(f, 0, header, FileHeaderSize + 4) || U32At(header + FileHeaderSize) != InfoHeaderSize)
        return false;
    if (!ReadAt(f, FileHeaderSize, header + FileHeaderSize, InfoHeaderSize))
        return false;
    const std::uint8_t* info = header + FileHeaderSize;
    if (U32At(info + 16) != 0)  // compressed
        return false;
    const std::int32_t width = S32At(info + 4);
    const std::int32_t height = S32At(info + 8);
    // Guarding the sign first keeps the absolute value of INT32_MIN out of reach.
    if (width <= 0 || width > Background::MaxSide || height == 0 || height < -Background::MaxSide ||
        height > Background::MaxSide)
        return false;
    layout.width = width;
    // The sign only tells the row order: -200 means 200 rows stored top first, 200 the same number
    // stored bottom first.
    layout.height = height < 0 ? -height : height;
    layout.bottomUp = height > 0;
    layout.bitsPerPixel = static_cast<int>(U16At(info + 14));
    const std::uint32_t coloursUsed = U32At(info + 32);
    switch (layout.bitsPerPixel) {
    case 1:
    case 4:
    case 8: {
        // A count of zero stands for the full palette, 256 entries at 8 bits. The upper bound also
        // keeps LoadBackground within its 1024-byte entry buffer.
        const std::uint32_t most = 1u << layout.bitsPerPixel;
        if (coloursUsed > most)
            return false;
        layout.paletteEntries = coloursUsed != 0 ? coloursUsed : most;
        break;
    }
    case 24: layout.paletteEntries = 0; break;
    default: return false;
    }
    layout.pixelOffset = U32At(header + 10);
    // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, and (240 + 31) /
    // 32 * 4 gives 32 bytes for 30 bytes of colour.
    layout.rowLength =
        (static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bitsPerPixel) + 31) / 32 * 4;
    return true;
}

// Leaves the stream at its end, so a later read has to seek first, as ReadAt does.
long FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(f);
}

// Converts the stored rows into image, top row first. Palette entries past the stored ones are black,
// so indices beyond the palette never read past it.
void ConvertRows(const Layout& layout, const std::uint8_t* data, const std::array<std::uint16_t, 256>& palette,
                 Image& image) {
    const int w = layout.width;
    for (int y = 0; y < layout.height; ++y) {
        // In a bottom-up file of 100 rows, picture row 0 comes from stored row 99.
        const int stored = layout.bottomUp ? layout.height - 1 - y : y;
        const std::uint8_t* src = data + static_cast<std::size_t>(stored) * layout.rowLength;
        std::uint16_t* out = image.Row16(y);
        switch (layout.bitsPerPixel) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            for (int x = 0; x < w; ++x)
                out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Two pixels a byte, high nibble first; an odd width's last low nibble lands in the spare
            // room that the rounded pitch leaves at the end of the row.
            for (int i = 0; i < (w + 1) / 2; ++i) {
                out[2 * i] = palette[src[i] >> 4];
                out[2 * i + 1] = palette[src[i] & 0x0F];
            }
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                out[x] = palette[src[x]];
            break;
        default:
            // Pixels are stored blue, green, red, hence the reversed indices.
            for (int x = 0; x < w; ++x, src += 3)
                out[x] = Pack565(src[2], src[1], src[0]);
            break;
        }
    }
}

}  // namespace

// The path, width and height keep their values, so only loaded tells whether there is a picture.
void Background::Unload() {
    FreeImage(image);
    loaded = false;
}

bool Background::LoadBackground(const char* newPath) {
    const std::string_view name = newPath ? newPath : "";
    const bool fits = name.size() < sizeof path;
    // The caller may hand in this very path (reloading), so copy with memmove semantics.
    std::memmove(path, name.data(), fits ? name.size() : 0);
    path[fits ? name.size() : 0] = '\0';
    Unload();
    if (!fits || name.empty())
        return false;

    File file(OpenRegularStream(path));
    if (!file)
        return false;
    Layout layout;
    if (!ReadLayout(file.get(), layout))
        return false;

    std::array<std::uint16_t, 256> palette{};
    if (layout.paletteEntries > 0) {
        std::uint8_t entries[256 * 4];
        if (!ReadAt(file.get(), FileHeaderSize + InfoHeaderSize, entries, layout.paletteEntries * 4))
            return false;
        for (std::uint32_t i = 0; i < layout.paletteEntries; ++i)
            palette[i] = Pack565(entries[4 * i + 2], entries[4 * i + 1], entries[4 * i]);
    }

    // The pixels must be in the file before any memory is taken for them.
    const std::size_t dataSize = layout.rowLength * static_cast<std::size_t>(layout.height);
    const long size = FileSize(file.get());
    // The offset is tested first so that the subtraction cannot wrap, and subtracting avoids a sum
    // that could overflow. With 1000 bytes in the file and an offset of 62, up to 938 bytes of
    // rows pass.
    if (size < 0 || layout.pixelOffset > static_cast<std::size_t>(size) ||
        dataSize > static_cast<std::size_t>(size) - layout.pixelOffset)
        return false;
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[dataSize]);
    if (!data || !ReadAt(file.get(), static_cast<long>(layout.pixelOffset), data.get(), dataSize))
        return false;
    file.reset();

    if (!AllocateImage(image, layout.width, layout.height, PlainPitch16(layout.width), 16))
        return false;
    ConvertRows(layout, data.get(), palette, image);
    width = layout.width;
    height = layout.height;
    loaded = true;
    return true;
}

bool Background::DrawBackgroundPreview(DialogControls& dialog, int control, int w, int h, std::uint16_t colour,
                                       bool solid, bool tiled) {
    Image preview;
    if (!AllocateImage(preview, w, h, PlainPitch16(w), 16))
        return false;
    // Without a loaded picture a null image goes in, leaving the colour and the settings to paint
    // from.
    Piece::PaintBackground(&preview, loaded ? &image : nullptr, colour, solid, tiled);
    dialog.SetControlBitmap(control, preview.bits, preview.width, preview.height, preview.pitch);
    return true;
}

}  // namespace tolvi
