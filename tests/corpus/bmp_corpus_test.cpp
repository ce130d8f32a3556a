// The background's BMP reader on the corpus's real files: against ImageMagick, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bmp_test_support.h"
#include "core/PixelFormat.h"
#include "corpus.h"
#include "jpeg_test_support.h"
#include "puzzle/Background.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

class BackgroundCorpus : public CorpusTest {};

TEST_F(BackgroundCorpus, EveryGoodFileDecodesAsImageMagickDecodesIt) {
    ASSERT_FALSE(MagickPixels(corpus::File("bmp/pillow-rgb24.bmp")).empty()) << "ImageMagick is needed";
    const std::vector<std::string> names = corpus::FilesIn("bmp");
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = corpus::File("bmp/" + name);
        Background b;
        ASSERT_EQ(b.LoadBackground(path.c_str()), 1);
        EXPECT_EQ(b.loaded, 1);
        EXPECT_EQ(b.image.pitch, PlainPitch16(b.width));
        EXPECT_EQ(b.image.width, b.width);
        EXPECT_EQ(b.image.height, b.height);
        const std::vector<std::uint16_t> expected = MagickPixels(path);
        // ImageMagick gives a one-entry 1-bit palette's missing colour as its first; we show it black.
        if (name == "pillow-pal1p1.bmp")
            continue;
        EXPECT_EQ(BackgroundPixels(b), expected);
    }
}

TEST_F(BackgroundCorpus, TopDownAndBottomUpGiveTheSameImage) {
    const std::pair<const char*, const char*> pairs[] = {
        {"imagers-Info_1_Bit.bmp", "imagers-Info_1_Bit_Top_Down.bmp"},
        {"imagers-Info_4_Bit.bmp", "imagers-Info_4_Bit_Top_Down.bmp"},
        {"imagers-Info_8_Bit.bmp", "imagers-Info_8_Bit_Top_Down.bmp"},
        {"imagers-Info_R8_G8_B8.bmp", "imagers-Info_R8_G8_B8_Top_Down.bmp"},
        {"pillow-pal8.bmp", "pillow-pal8topdown.bmp"},
    };
    for (const auto& [up, down] : pairs) {
        SCOPED_TRACE(up);
        Background a, b;
        ASSERT_EQ(a.LoadBackground(corpus::File(std::string("bmp/") + up).c_str()), 1);
        ASSERT_EQ(b.LoadBackground(corpus::File(std::string("bmp/") + down).c_str()), 1);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(BackgroundPixels(a), BackgroundPixels(b));
    }
}

TEST_F(BackgroundCorpus, UnsupportedVariantsAreRefused) {
    for (const std::string& name : corpus::FilesIn("bmp/unsupported")) {
        SCOPED_TRACE(name);
        Background b;
        EXPECT_EQ(b.LoadBackground(corpus::File("bmp/unsupported/" + name).c_str()), 0);
        EXPECT_EQ(b.loaded, 0);
        EXPECT_EQ(b.image.bits, nullptr);
    }
}

TEST_F(BackgroundCorpus, CorruptFilesAreRefusedOrReadWithinTheirBounds) {
    // Files with nonsense only in fields the reader does not use (planes, density, image and file
    // sizes), with indices past a short palette, or with pixels that overlap the palette still load
    // within their bounds; everything else is refused.
    const std::vector<std::string> loads = {
        "pillow-badplanes.bmp",   "pillow-baddens1.bmp",     "pillow-baddens2.bmp",  "pillow-badbitssize.bmp",
        "pillow-badfilesize.bmp", "pillow-pal8badindex.bmp", "pillow-mmap_error.bmp"};
    for (const std::string& name : corpus::FilesIn("bmp/bad")) {
        SCOPED_TRACE(name);
        const bool expected = std::find(loads.begin(), loads.end(), name) != loads.end();
        Background b;
        EXPECT_EQ(b.LoadBackground(corpus::File("bmp/bad/" + name).c_str()), expected ? 1 : 0);
        EXPECT_EQ(b.loaded != 0, expected);
        if (expected) {
            EXPECT_EQ(b.width, 127);
            EXPECT_EQ(b.height, 64);
        }
    }
}

TEST_F(BackgroundCorpus, IndicesPastAShortPaletteAreBlack) {
    // Its palette has 101 colours and some pixels index beyond it.
    const std::string path = corpus::File("bmp/bad/pillow-pal8badindex.bmp");
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 54u + 101 * 4 + 128 * 64);
    Background b;
    ASSERT_EQ(b.LoadBackground(path.c_str()), 1);
    int beyond = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 127; ++x)
            if (bytes[54 + 101 * 4 + (63 - y) * 128 + x] >= 101) {
                ++beyond;
                ASSERT_EQ(b.image.Row16(y)[x], 0) << x << "," << y;
            }
    EXPECT_GT(beyond, 0);
}

}  // namespace
