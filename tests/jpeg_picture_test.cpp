// JPEG decoding into RGB565: the colour rules, real files against an independent decoder, and bad input.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "display/PixelFormat.h"
#include "jpeg_test_support.h"
#include "pictures/JpegPicture.h"

using namespace jpegtest;

namespace {

struct Decoded {
    std::unique_ptr<std::uint16_t[]> pixels;
    std::int32_t width = -1;
    std::int32_t height = -1;
};

Decoded Decode(const std::vector<std::uint8_t>& bytes, std::int64_t maxPixels = maxJpegPixels) {
    Decoded d;
    d.pixels = DecodeJpegMemory(bytes.data(), bytes.size(), d.width, d.height, maxPixels);
    return d;
}

// A picture of flat 8 x 8 blocks, one sample set per block, left to right: flat blocks survive a
// quality-100 encoding almost exactly, so the decoded levels can be predicted.
std::vector<std::uint8_t> FlatBlocks(const std::vector<std::vector<std::uint8_t>>& blocks) {
    const int width = 8 * static_cast<int>(blocks.size());
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x)
            samples.insert(samples.end(), blocks[x / 8].begin(), blocks[x / 8].end());
    return samples;
}

struct ColourRuleCase {
    const char* name;
    J_COLOR_SPACE input;
    J_COLOR_SPACE stored;
    bool adobeMarker;
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::uint16_t> expected;  // one pixel per block
};

void PrintTo(const ColourRuleCase& c, std::ostream* out) { *out << c.name; }

class ColourRule : public testing::TestWithParam<ColourRuleCase> {};

TEST_P(ColourRule, EachBlockBecomesItsPackedColour) {
    const ColourRuleCase& c = GetParam();
    const int components = static_cast<int>(c.blocks[0].size());
    const int width = 8 * static_cast<int>(c.blocks.size());
    EncodeOptions options;
    options.stored = c.stored;
    options.adobeMarker = c.adobeMarker;
    const Decoded d = Decode(EncodeJpeg(FlatBlocks(c.blocks), width, 8, components, c.input, options));
    ASSERT_TRUE(d.pixels);
    ASSERT_EQ(d.width, width);
    ASSERT_EQ(d.height, 8);
    for (std::size_t block = 0; block < c.blocks.size(); ++block)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::uint16_t pixel = d.pixels[static_cast<std::size_t>(y) * width + block * 8 + x];
                ASSERT_LE(LevelDistance(pixel, c.expected[block]), 1)
                    << "block " << block << " at (" << x << ", " << y << "): " << std::hex << pixel << " not near " << c.expected[block];
            }
}

INSTANTIATE_TEST_SUITE_P(
    Components, ColourRule,
    testing::Values(
        // Grey: each value in all three components.
        ColourRuleCase{"grey", JCS_GRAYSCALE, JCS_UNKNOWN, true, {{0}, {100}, {200}, {255}},
                       {0, PackPixel(100, 100, 100), PackPixel(200, 200, 200), 0xFFFF}},
        ColourRuleCase{"ycbcr", JCS_RGB, JCS_UNKNOWN, true, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {40, 120, 200}},
                       {0xF800, 0x07E0, 0x001F, PackPixel(40, 120, 200)}},
        ColourRuleCase{"rgb", JCS_RGB, JCS_RGB, true, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 120, 40}},
                       {0xF800, 0x07E0, 0x001F, PackPixel(200, 120, 40)}},
        // Inks as Adobe stores them, inverted (255 is no ink): full cyan and magenta make blue, half
        // black halves every colour, and full black under no ink is black.
        ColourRuleCase{"cmyk", JCS_CMYK, JCS_CMYK, true,
                       {{0, 0, 255, 255}, {255, 0, 0, 255}, {200, 120, 40, 255}, {200, 120, 40, 128}, {255, 255, 255, 0}},
                       {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}},
        ColourRuleCase{"ycck", JCS_CMYK, JCS_YCCK, true,
                       {{0, 0, 255, 255}, {255, 0, 0, 255}, {200, 120, 40, 255}, {200, 120, 40, 128}, {255, 255, 255, 0}},
                       {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}},
        // Without the marker the inks are as they are: 255 is full ink.
        ColourRuleCase{"unmarked_cmyk", JCS_CMYK, JCS_CMYK, false,
                       {{255, 255, 0, 0}, {0, 255, 255, 0}, {55, 135, 215, 0}, {55, 135, 215, 127}, {0, 0, 0, 255}},
                       {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}}),
    [](const testing::TestParamInfo<ColourRuleCase>& param) { return std::string(param.param.name); });

// Every good file decodes to the pixels ImageMagick decodes, packed to RGB565, within one level per
// component; CMYK files against ImageMagick's own conversion of their inks to red, green and blue.
TEST(JpegRealFiles, MatchAnIndependentDecode) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestData("jpeg"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const Decoded d = Decode(ReadBytes(path));
        ASSERT_TRUE(d.pixels);
        const bool cmyk = MagickColourSpace(path) == "CMYK";
        const std::vector<std::uint8_t> reference = MagickSamples(path, "rgb", cmyk ? "-colorspace sRGB" : "");
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(d.width) * d.height * 3) << "ImageMagick gave another size";
        int worst = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(d.width) * d.height; ++i) {
            const std::uint8_t* s = &reference[i * 3];
            worst = std::max(worst, LevelDistance(d.pixels[i], PackPixel(s[0], s[1], s[2])));
        }
        EXPECT_LE(worst, 1);
        ++files;
    }
    EXPECT_GE(files, 20);
}

// A photo turned into inks by ImageMagick looks as ImageMagick shows it: the colours of the inks on
// white, not their inverse.
TEST(JpegInkFiles, LookAsImageMagickShowsThem) {
    const TempFolder folder;
    struct Case {
        const char* name;
        const char* colourSpace;
    } const cases[] = {{"cmyk.jpg", "CMYK"}, {"ycck.jpg", "CMYK -set jpeg:colorspace 11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        CommandOutput("convert -size 40x24 gradient:yellow-navy \\( -size 40x24 gradient:red-white -rotate 90 -resize 40x24! \\)"
                      " -compose multiply -composite -colorspace " + std::string(c.colourSpace) + " -quality 100 '" + path + "'");
        ASSERT_EQ(MagickColourSpace(path), "CMYK");
        const Decoded d = Decode(ReadBytes(path));
        ASSERT_TRUE(d.pixels);
        const std::vector<std::uint8_t> reference = MagickSamples(path, "rgb", "-colorspace sRGB");
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(d.width) * d.height * 3);
        int worst = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(d.width) * d.height; ++i)
            worst = std::max(worst, LevelDistance(d.pixels[i], PackPixel(reference[i * 3], reference[i * 3 + 1], reference[i * 3 + 2])));
        EXPECT_LE(worst, 1);
    }
}

TEST(JpegRealFiles, GreyFilesGiveGreyPixels) {
    for (const char* name : {"jpeg/pillow-hopper_gray.jpg", "jpeg/dotnet-nature-greyscale.jpg", "jpeg/jdec-grayscale_24x16_sampling2x2.jpg"}) {
        SCOPED_TRACE(name);
        const Decoded d = Decode(ReadBytes(TestData(name)));
        ASSERT_TRUE(d.pixels);
        const std::vector<std::uint8_t> grey = MagickSamples(TestData(name), "gray");
        ASSERT_EQ(grey.size(), static_cast<std::size_t>(d.width) * d.height);
        for (std::size_t i = 0; i < grey.size(); ++i)
            ASSERT_EQ(d.pixels[i], PackPixel(grey[i], grey[i], grey[i])) << "pixel " << i;
    }
}

// Damaged and unsupported files: each either fails cleanly (no pixels, 0 x 0) or decodes to its full
// size, as libjpeg with the end-of-image substitution of a cut-off input allows.
struct BadFileCase {
    const char* name;
    int width;  // 0: must fail
    int height;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class JpegBadFiles : public testing::TestWithParam<BadFileCase> {};

TEST_P(JpegBadFiles, FailCleanlyOrDecodeWhole) {
    const BadFileCase& c = GetParam();
    const Decoded d = Decode(ReadBytes(TestData(c.name)));
    EXPECT_EQ(d.pixels != nullptr, c.width != 0);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegBadFiles,
    testing::Values(BadFileCase{"jpeg/bad/jdec-empty.jpg", 0, 0},  // no byte at all
                    BadFileCase{"jpeg/bad/jdec-missing-sof.jpg", 0, 0}, BadFileCase{"jpeg/bad/jdec-missing-sos.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/jdec-null_height.jpg", 0, 0}, BadFileCase{"jpeg/bad/jdec-max_size.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/jdec-invalid-dimensions.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/jdec-jpg-size-6x6.jpg", 0, 0},  // a PNG named .jpg
                    BadFileCase{"jpeg/bad/jdec-derive-huffman-codes-overflow.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/imagers-oss-fuzz-36829.jpeg", 0, 0},
                    BadFileCase{"jpeg/unsupported/ljt-monkey12.jpg", 0, 0},  // 12-bit samples
                    BadFileCase{"jpeg/unsupported/jdec-jpeg_lossless_sel1.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/pillow-truncated_jpeg.jpg", 100, 100},  // cut mid-scan: ends as if complete
                    BadFileCase{"jpeg/bad/pillow-truncated_app14.jpg", 100, 100},
                    BadFileCase{"jpeg/bad/pillow-junk_jpeg_header.jpg", 1024, 768},
                    BadFileCase{"jpeg/bad/pillow-photoshop-200dpi-broken.jpg", 200, 200},
                    BadFileCase{"jpeg/bad/jdec-extraneous-data.jpg", 16, 16}, BadFileCase{"jpeg/bad/jdec-mjpeg.jpg", 960, 720},
                    BadFileCase{"jpeg/bad/jdec-dc-predictor-overflow.jpg", 144, 144},
                    BadFileCase{"jpeg/bad/jdec-progressive-missing-dc.jpg", 8, 8}),
    [](const testing::TestParamInfo<BadFileCase>& param) {
        std::string name = std::filesystem::path(param.param.name).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// The library's warnings and errors are never printed: a damaged picture is not the user's business.
TEST(JpegBadInput, DecodingSaysNothing) {
    testing::internal::CaptureStderr();
    for (const char* name : {"jpeg/bad/pillow-truncated_jpeg.jpg", "jpeg/bad/jdec-mjpeg.jpg", "jpeg/bad/jdec-missing-sos.jpg",
                             "jpeg/bad/pillow-junk_jpeg_header.jpg", "jpeg/unsupported/ljt-monkey12.jpg"})
        Decode(ReadBytes(TestData(name)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(JpegBadInput, NotAJpegFails) {
    const std::string text = "this is not a picture at all";
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {0xFF},
        {0xFF, 0xD8},
        {0xFF, 0xD8, 0xFF, 0xD9},
        std::vector<std::uint8_t>(text.begin(), text.end()),
        ReadBytes(TestData("tga/pillow-200x32_p_bl_raw.tga")),
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const Decoded d = Decode(inputs[i]);
        EXPECT_FALSE(d.pixels);
        EXPECT_EQ(d.width, 0);
        EXPECT_EQ(d.height, 0);
    }
    std::int32_t width = 5, height = 5;
    EXPECT_FALSE(DecodeJpegMemory(nullptr, 100, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// Cutting a file anywhere never crashes: before the picture data starts it fails, after it the
// missing rest ends as if the file were complete.
TEST(JpegBadInput, EveryCutOfAFileFailsOrDecodesWhole) {
    for (const char* name : {"jpeg/pillow-hopper.jpg", "jpeg/jdec-jpg-progressive.jpg"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> whole = ReadBytes(TestData(name));
        const Decoded full = Decode(whole);
        ASSERT_TRUE(full.pixels);
        int decoded = 0;
        for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
            const Decoded d = Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            if (d.pixels) {
                ASSERT_EQ(d.width, full.width) << "cut at " << cut;
                ASSERT_EQ(d.height, full.height) << "cut at " << cut;
                ++decoded;
            } else {
                ASSERT_EQ(d.width, 0) << "cut at " << cut;
                ASSERT_EQ(d.height, 0) << "cut at " << cut;
            }
        }
        EXPECT_FALSE(Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20)).pixels);
        EXPECT_GT(decoded, 0);
    }
}

TEST(JpegBadInput, PixelCountIsBounded) {
    const std::vector<std::uint8_t> hopper = ReadBytes(TestData("jpeg/pillow-hopper.jpg"));  // 128 x 128
    EXPECT_TRUE(Decode(hopper, 128 * 128).pixels);
    const Decoded refused = Decode(hopper, 128 * 128 - 1);
    EXPECT_FALSE(refused.pixels);
    EXPECT_EQ(refused.width, 0);

    // The same file claiming sizes around the default bound: a bigger one is refused at the header.
    std::vector<std::uint8_t> patched = hopper;
    std::size_t sof = 0;
    for (std::size_t i = 2; i + 9 < patched.size(); ++i)
        if (patched[i] == 0xFF && patched[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    const auto setSize = [&](unsigned width, unsigned height) {
        patched[sof + 5] = static_cast<std::uint8_t>(height >> 8);
        patched[sof + 6] = static_cast<std::uint8_t>(height);
        patched[sof + 7] = static_cast<std::uint8_t>(width >> 8);
        patched[sof + 8] = static_cast<std::uint8_t>(width);
    };
    setSize(16385, 16384);
    EXPECT_FALSE(Decode(patched).pixels);
    setSize(65000, 65000);
    EXPECT_FALSE(Decode(patched).pixels);
    setSize(256, 64);  // within the bound, the data runs out early: decodes whole
    const Decoded small = Decode(patched);
    EXPECT_TRUE(small.pixels);
    EXPECT_EQ(small.width, 256);
}

// Markers longer than the 4096-byte transfer buffer are skipped across refills.
TEST(JpegMemorySource, SkipsLongMarkersAcrossRefills) {
    std::vector<std::uint8_t> samples(48 * 24 * 3);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const std::vector<std::uint8_t> plain = EncodeJpeg(samples, 48, 24, 3, JCS_RGB);
    // The comments are full of end-of-image markers: reading any of them instead of skipping it ends
    // the file before its picture.
    const auto markers = [](std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = i % 2 == 0 ? 0xFF : 0xD9;
        return bytes;
    };
    EncodeOptions options;
    options.comments = {markers(65533), markers(4095), markers(1), markers(9000)};
    const std::vector<std::uint8_t> commented = EncodeJpeg(samples, 48, 24, 3, JCS_RGB, options);
    ASSERT_GT(commented.size(), plain.size() + 65533 + 4095);

    const Decoded a = Decode(plain);
    const Decoded b = Decode(commented);
    ASSERT_TRUE(a.pixels);
    ASSERT_TRUE(b.pixels);
    EXPECT_TRUE(std::equal(a.pixels.get(), a.pixels.get() + 48 * 24, b.pixels.get()));

    // A marker whose length runs past the end of the input ends at the end, without a picture.
    std::vector<std::uint8_t> cut(commented.begin(), commented.begin() + 30000);
    EXPECT_FALSE(Decode(cut).pixels);
}

TEST(JpegFile, ReadsTheWholeFileOrFails) {
    const std::string path = TestData("jpeg/pillow-flower.jpg");  // larger than one transfer buffer
    std::int32_t width = 0, height = 0;
    const auto fromFile = DecodeJpegFile(path.c_str(), width, height);
    const Decoded fromMemory = Decode(ReadBytes(path));
    ASSERT_TRUE(fromFile);
    ASSERT_EQ(width, 480);
    ASSERT_EQ(height, 360);
    EXPECT_TRUE(std::equal(fromFile.get(), fromFile.get() + 480 * 360, fromMemory.pixels.get()));

    for (const std::string& bad : {TestData("jpeg/no-such-file.jpg"), TestData("jpeg"), std::string()}) {
        SCOPED_TRACE(bad);
        width = height = 9;
        EXPECT_FALSE(DecodeJpegFile(bad.c_str(), width, height));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
    EXPECT_FALSE(DecodeJpegFile(nullptr, width, height));
}

TEST(JpegPictureOpen, KeepsPathAndPixelsOfTheLastOpen) {
    JpegPicture picture;
    const std::string good = TestData("jpeg/jdec-jpg-size-7x7.jpg");
    ASSERT_TRUE(picture.Open(good.c_str()));
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 7);
    EXPECT_STREQ(picture.path, good.c_str());
    ASSERT_TRUE(picture.pixels);

    const std::string bad = TestData("jpeg/bad/jdec-empty.jpg");
    EXPECT_FALSE(picture.Open(bad.c_str()));
    EXPECT_FALSE(picture.pixels);
    EXPECT_EQ(picture.width, 0);
    EXPECT_STREQ(picture.path, bad.c_str());

    // A path that does not fit is refused rather than cut to another file's name.
    const std::string tooLong = "/" + std::string(maxPathBytes - 5, 'x') + ".jpg";
    EXPECT_FALSE(picture.Open(tooLong.c_str()));
    EXPECT_STREQ(picture.path, "");
}

}  // namespace
