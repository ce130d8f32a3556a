// The fixed palette of an 8-bit screen: its entries, the index of a pixel, and frame conversion.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "core/Image.h"
#include "display/Palette.h"

using namespace tolvi;

// Checks the mapping between RGB565 pixels and a 256-entry palette whose index holds two bits of
// red, three of green and three of blue, from the top down. Single pixels and entries are pinned
// by hand first, then the two directions are checked against each other, and last whole frames are
// converted, including their row padding.
TEST(Palette, IndexKeepsTheTopBitsOfEachComponent) {
    struct Case {
        std::uint16_t pixel;
        int index;
    };
    // 0x8410 has red 16, green 32 and blue 16; their top bits are 2, 4 and 4, so the index is 2 *
    // 64 + 4 * 8 + 4 = 164. 0x0003 keeps none of its blue bits and falls to 0.
    const Case cases[] = {{0xFFFF, 255}, {0x0000, 0},   {0xF800, 192}, {0x07E0, 56}, {0x001F, 7}, {0x8410, 164},
                          {0x3FFF, 63},  {0xC000, 192}, {0x0700, 56},  {0x001C, 7},  {0x0003, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PaletteIndex(c.pixel), c.index) << std::hex << c.pixel;
}

TEST(Palette, EntriesRunRedOutermostOverTheFixedLevels) {
    const FixedPaletteTable palette = MakeFixedPalette();
    struct Case {
        int index, red, green, blue;
    };
    // Red steps by 85, green and blue by 255 / 7 rounded. Entry 83 is 1 * 64 + 2 * 8 + 3, hence
    // 85, 73, 109.
    const Case cases[] = {{0, 0, 0, 0},     {255, 255, 255, 255}, {192, 255, 0, 0},  {56, 0, 255, 0},
                          {7, 0, 0, 255},   {1, 0, 0, 36},        {8, 0, 36, 0},     {64, 85, 0, 0},
                          {128, 170, 0, 0}, {164, 170, 146, 146}, {83, 85, 73, 109}, {46, 0, 182, 219}};
    for (const Case& c : cases) {
        const PaletteEntry& entry = palette[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(entry.red, c.red) << c.index;
        EXPECT_EQ(entry.green, c.green) << c.index;
        EXPECT_EQ(entry.blue, c.blue) << c.index;
    }
    for (const PaletteEntry& entry : palette)
        EXPECT_EQ(entry.flags, 0);
}

TEST(Palette, EveryEntryIsShownAsItsOwnIndex) {
    // The levels sit inside their index band, so an entry's colour converts back to the entry.
    const std::array<std::uint16_t, 256> colours = PaletteColours(MakeFixedPalette());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(PaletteIndex(colours[static_cast<std::size_t>(i)]), i);
}

TEST(Palette, ConversionStepsEachImageByItsOwnPitch) {
    Image frame;
    ASSERT_TRUE(AllocateImage(frame, 5, 3, 14, 16));
    Image indices;
    ASSERT_TRUE(AllocateImage(indices, 5, 3, 8, 8));
    // Marks all three rows of 8 bytes, so a write into the 3 padding bytes of a row shows.
    std::memset(indices.bits, 0xAA, 24);
    const std::uint16_t row[5] = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F};
    for (int y = 0; y < 3; ++y)
        std::memcpy(frame.Row16(y), row, sizeof row);
    ConvertToPaletteIndices(frame, indices);
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t expected[8] = {255, 0, 192, 56, 7, 0xAA, 0xAA, 0xAA};
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(indices.Row8(y)[x], expected[x]) << x << "," << y;
    }
}

TEST(Palette, ConversionGivesEveryPixelValueItsIndex) {
    // Every RGB565 value once, at every position within a row, so word-at-a-time work shows any lane mix-up.
    Image frame;
    // The odd width leaves a lone pixel after any word-sized steps. 65535 is 255 * 257, so the
    // last value starts the last row.
    ASSERT_TRUE(AllocateImage(frame, 257, 256, 520, 16));
    Image indices;
    ASSERT_TRUE(AllocateImage(indices, 257, 256, 260, 8));
    for (int v = 0; v < 65536; ++v)
        frame.Row16(v / 257)[v % 257] = static_cast<std::uint16_t>(v);
    ConvertToPaletteIndices(frame, indices);
    for (int v = 0; v < 65536; ++v) {
        const int red = v >> 11, green = (v >> 5) & 0x3F, blue = v & 0x1F;
        // The index is worked out here from the components, not with PaletteIndex, so an error
        // shared by both conversions still shows.
        ASSERT_EQ(indices.Row8(v / 257)[v % 257], (red >> 3) * 64 + (green >> 3) * 8 + (blue >> 2)) << std::hex << v;
    }
}
