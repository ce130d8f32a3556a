// JPEG decoding into RGB565: the colour rules, files of every kind against an independent decoder, and
// bad input cut and bent from good files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "jpeg_test_support.h"
#include "pictures/JpegPicture.h"
#include "png_test_support.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

// A picture of flat 8 x 8 blocks, one sample set per block, left to right: flat blocks survive a
// quality-100 encoding almost exactly, so the decoded levels can be predicted.
std::vector<std::uint8_t> FlatBlocks(const std::vector<std::vector<std::uint8_t>>& blocks) {
    // Blocks stand side by side, so the picture is one block high: four sample sets give 32 x 8
    // pixels.
    const int width = 8 * static_cast<int>(blocks.size());
    std::vector<std::uint8_t> samples;
    // Samples go out row by row, as the encoder reads them, so each row passes through all the
    // blocks. x / 8 picks the block: in a picture of four, x = 17 takes blocks[2]. An empty list
    // gives width 0 and no samples.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x)
            samples.insert(samples.end(), blocks[x / 8].begin(), blocks[x / 8].end());
    return samples;
}

// One colour rule: samples handed to the encoder as input, kept in the file as stored, and the
// pixels the decoder should give. The entries of blocks need the same number of samples each, and
// expected needs one entry per block, since the test indexes both by the same number.
struct ColourRuleCase {
    const char* name;
    J_COLOR_SPACE input;
    J_COLOR_SPACE stored;
    bool adobeMarker;
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::uint16_t> expected;  // one pixel per block
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourRuleCase. With it a failing case is reported by name.
void PrintTo(const ColourRuleCase& c, std::ostream* out) { *out << c.name; }

// Holds no state of its own; it only ties the parameter type to the test below.
class ColourRule : public testing::TestWithParam<ColourRuleCase> {};

// Encodes the blocks, decodes them again and checks each of the 64 pixels of a block, edges
// included, against that block's expected colour.
TEST_P(ColourRule, EachBlockBecomesItsPackedColour) {
    const ColourRuleCase& c = GetParam();
    // The first block sets the component count for the whole picture: 1 for grey, 3 for RGB, 4 for
    // inks.
    const int components = static_cast<int>(c.blocks[0].size());
    const int width = 8 * static_cast<int>(c.blocks.size());
    // Quality stays at the default 100 and chroma at full size. With 2 x 2 chroma sampling
    // neighbouring blocks would share colour samples, and pixels near a block edge would no longer
    // have a predictable level.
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
                // Pixels lie row by row without padding. In a picture 32 wide, block 2 at (3, 1)
                // is pixel 1 * 32 + 2 * 8 + 3 = 51.
                const std::uint16_t pixel = d.pixels[static_cast<std::size_t>(y) * width + block * 8 + x];
                // One level of slack per component takes up the rounding of the encoding and the
                // colour conversion. The assertion ends the test at the first pixel outside it, so
                // a wrong colour is reported once and not 64 times.
                ASSERT_LE(LevelDistance(pixel, c.expected[block]), 1)
                    << "block " << block << " at (" << x << ", " << y << "): " << std::hex << pixel << " not near "
                    << c.expected[block];
            }
}

// In the ink cases black scales the other inks: 200, 120, 40 with black 128 gives 200 * 128 / 255,
// about 100, then 60 and 20. The unmarked case holds the same colours as complements: 255 - 55 =
// 200 and 255 - 127 = 128. The case names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Components, ColourRule,
    testing::Values(
        // Grey: each value in all three components.
        ColourRuleCase{"grey",
                       JCS_GRAYSCALE,
                       JCS_UNKNOWN,
                       true,
                       {{0}, {100}, {200}, {255}},
                       {0, PackPixel(100, 100, 100), PackPixel(200, 200, 200), 0xFFFF}},
        ColourRuleCase{"ycbcr",
                       JCS_RGB,
                       JCS_UNKNOWN,
                       true,
                       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {40, 120, 200}},
                       {0xF800, 0x07E0, 0x001F, PackPixel(40, 120, 200)}},
        ColourRuleCase{"rgb",
                       JCS_RGB,
                       JCS_RGB,
                       true,
                       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 120, 40}},
                       {0xF800, 0x07E0, 0x001F, PackPixel(200, 120, 40)}},
        // Inks as Adobe stores them, inverted (255 is no ink): full cyan and magenta make blue, half
        // black halves every colour, and full black under no ink is black.
        ColourRuleCase{
            "cmyk",
            JCS_CMYK,
            JCS_CMYK,
            true,
            {{0, 0, 255, 255}, {255, 0, 0, 255}, {200, 120, 40, 255}, {200, 120, 40, 128}, {255, 255, 255, 0}},
            {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}},
        ColourRuleCase{
            "ycck",
            JCS_CMYK,
            JCS_YCCK,
            true,
            {{0, 0, 255, 255}, {255, 0, 0, 255}, {200, 120, 40, 255}, {200, 120, 40, 128}, {255, 255, 255, 0}},
            {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}},
        // Without the marker the inks are as they are: 255 is full ink.
        ColourRuleCase{"unmarked_cmyk",
                       JCS_CMYK,
                       JCS_CMYK,
                       false,
                       {{255, 255, 0, 0}, {0, 255, 255, 0}, {55, 135, 215, 0}, {55, 135, 215, 127}, {0, 0, 0, 255}},
                       {0x001F, 0xF800, PackPixel(200, 120, 40), PackPixel(100, 60, 20), 0}}),
    [](const testing::TestParamInfo<ColourRuleCase>& param) { return std::string(param.param.name); });

// Files of every kind libjpeg writes decode to the pixels ImageMagick decodes, packed to RGB565, within
// one level per component; grey files give grey pixels equal to its grey levels.
TEST(JpegMadeFiles, MatchAnIndependentDecode) {
    // what names the case in failure messages; grey and progressive go to PhotoJpeg as arguments,
    // which overrides options.progressive.
    struct Case {
        const char* what;
        int width, height;
        bool grey, progressive;
        EncodeOptions options;
    };
    // Each variant starts from the photo defaults and departs from them only in the fields set
    // below, so a failing case points at that feature.
    EncodeOptions full = PhotoOptions(), restarts = PhotoOptions(), rgb = PhotoOptions(), low = PhotoOptions();
    full.subsampled = false;
    restarts.restartRows = 1;
    rgb.stored = JCS_RGB;
    rgb.subsampled = false;
    low.quality = 20;
    // With 2 x 2 chroma sampling a coding unit covers 16 x 16 pixels, so 1 x 1, 7 x 7 and 17 x 17
    // leave units partly outside the picture. At full-size chroma the unit is 8 x 8, and 33 = 4 *
    // 8 + 1 leaves a single column and row over.
    const Case cases[] = {
        {"baseline, 2 x 2 chroma", 128, 96, false, false, PhotoOptions()},
        {"full-size chroma, odd sides", 33, 33, false, false, full},
        {"progressive", 64, 48, false, true, PhotoOptions()},
        {"restart markers", 40, 24, false, false, restarts},
        {"stored as RGB", 24, 16, false, false, rgb},
        {"low quality", 48, 32, false, false, low},
        {"one pixel", 1, 1, false, false, PhotoOptions()},
        {"7 x 7", 7, 7, false, false, PhotoOptions()},
        {"17 x 17, progressive", 17, 17, false, true, PhotoOptions()},
        {"grey", 24, 16, true, false, PhotoOptions()},
        {"grey progressive", 50, 30, true, true, PhotoOptions()},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File("made.jpg");
        // The file goes to disk first because ImageMagick reads it by path; the decoder under test
        // then gets the bytes read back from that same file.
        WriteBytes(path, PhotoJpeg(c.width, c.height, c.grey, c.progressive, c.options));
        const Decoded d = Decode(ReadBytes(path));
        ASSERT_TRUE(d.pixels);
        ASSERT_EQ(d.width, c.width);
        ASSERT_EQ(d.height, c.height);
        const std::size_t count = static_cast<std::size_t>(c.width) * c.height;
        // Grey has no colour conversion in which two decoders could round differently, so here the
        // pixels must match exactly.
        if (c.grey) {
            const std::vector<std::uint8_t> grey = MagickSamples(path, "gray");
            // A command that cannot run gives no samples. The size check turns that into a failure
            // before the loop would index an empty vector.
            ASSERT_EQ(grey.size(), count) << "ImageMagick gave another size";
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(d.pixels[i], PackPixel(grey[i], grey[i], grey[i])) << "pixel " << i;
            continue;
        }
        const std::vector<std::uint8_t> reference = MagickSamples(path, "rgb");
        ASSERT_EQ(reference.size(), count * 3) << "ImageMagick gave another size";
        // The largest difference is gathered over the whole picture, so a failure tells how far
        // off the decode is and not merely where it first strays.
        int worst = 0;
        for (std::size_t i = 0; i < count; ++i)
            worst = std::max(worst, LevelDistance(d.pixels[i], PackPixel(reference[i * 3], reference[i * 3 + 1],
                                                                         reference[i * 3 + 2])));
        EXPECT_LE(worst, 1);
    }
}

// A photo turned into inks by ImageMagick looks as ImageMagick shows it: the colours of the inks on
// white, not their inverse.
TEST(JpegInkFiles, LookAsImageMagickShowsThem) {
    const TempFolder folder;
    struct Case {
        const char* name;
        // Pasted unquoted into the command line, which lets the second case carry a further option
        // along with the colour space.
        const char* colourSpace;
    } const cases[] = {{"cmyk.jpg", "CMYK"}, {"ycck.jpg", "CMYK -set jpeg:colorspace 11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        // Run for the file it writes; its output is ignored. The backslashes keep the parentheses
        // from the shell. Rotating the second gradient makes it 24 x 40, and the exclamation mark
        // forces it back to 40 x 24 whatever its proportions, so that it covers the first.
        CommandOutput(
            "convert -size 40x24 gradient:yellow-navy \\( -size 40x24 gradient:red-white -rotate 90 -resize 40x24! \\)"
            " -compose multiply -composite -colorspace " +
            std::string(c.colourSpace) + " -quality 100 '" + path + "'");
        // Proves that the file was written and holds inks. An RGB file would match the reference
        // too, without testing the ink path.
        ASSERT_EQ(MagickColourSpace(path), "CMYK");
        const Decoded d = Decode(ReadBytes(path));
        ASSERT_TRUE(d.pixels);
        const std::vector<std::uint8_t> reference = MagickSamples(path, "rgb", "-colorspace sRGB");
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(d.width) * d.height * 3);
        int worst = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(d.width) * d.height; ++i)
            worst = std::max(worst, LevelDistance(d.pixels[i], PackPixel(reference[i * 3], reference[i * 3 + 1],
                                                                         reference[i * 3 + 2])));
        EXPECT_LE(worst, 1);
    }
}

// Where a marker's segment starts in a file: the index of its 0xFF; 0 when there is none.
std::size_t MarkerAt(const std::vector<std::uint8_t>& file, std::uint8_t marker, std::size_t from = 2) {
    // Compares byte pairs and does not walk the segments. Inside scan data a literal 0xFF is
    // followed by a stuffed 0x00, so coded data does not look like a marker. Starting at 2 passes
    // over the start-of-image marker and leaves 0 free to mean not found.
    for (std::size_t i = from; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == marker)
            return i;
    return 0;
}
// The length is big-endian and counts its own two bytes but not the two of the marker. Bytes 00 11
// mean 17, so the segment takes 19 bytes in the file; callers that erase one therefore add 2. The
// file must reach at least to at + 3.
std::size_t SegmentLength(const std::vector<std::uint8_t>& file, std::size_t at) {
    return static_cast<std::size_t>(file[at + 2] << 8 | file[at + 3]);
}

// Good files cut, bent and mutated: each either fails cleanly (no pixels, 0 x 0) or decodes to its full
// size, as libjpeg with the end-of-image substitution of a cut-off input allows, and the library's
// warnings and errors are never printed: a damaged picture is not the user's business.
TEST(JpegBadInput, BentFilesFailCleanlyOrDecodeWhole) {
    // How the good file is encoded before it is bent.
    enum Base { Baseline, Progressive, Restarts };
    struct Case {
        const char* what;
        Base base;
        // Changes the file in place. std::function lets lambdas that capture setSize and lambdas
        // that capture nothing share one table.
        std::function<void(std::vector<std::uint8_t>&)> bend;
        bool decodes;  // to the full 40 x 24; otherwise it must fail
    };
    // Rewrites the size in the frame header and leaves the coded data alone. Marker, length and
    // sample precision take five bytes; then come height and width, high byte first. A size of 40
    // x 0 is written as 00 00 00 28.
    const auto setSize = [](std::vector<std::uint8_t>& f, unsigned width, unsigned height) {
        // 0xC0 opens a baseline frame and 0xC2 a progressive one; the second is looked for when
        // the first is absent.
        const std::size_t sof = MarkerAt(f, 0xC0) ? MarkerAt(f, 0xC0) : MarkerAt(f, 0xC2);
        f[sof + 5] = static_cast<std::uint8_t>(height >> 8);
        f[sof + 6] = static_cast<std::uint8_t>(height);
        f[sof + 7] = static_cast<std::uint8_t>(width >> 8);
        f[sof + 8] = static_cast<std::uint8_t>(width);
    };
    const Case cases[] = {
        {"whole", Baseline, [](std::vector<std::uint8_t>&) {}, true},
        {"no byte at all", Baseline, [](std::vector<std::uint8_t>& f) { f.clear(); }, false},
        {"frame header removed", Baseline,
         [](std::vector<std::uint8_t>& f) {
             const std::size_t sof = MarkerAt(f, 0xC0);
             f.erase(f.begin() + static_cast<std::ptrdiff_t>(sof),
                     f.begin() + static_cast<std::ptrdiff_t>(sof + 2 + SegmentLength(f, sof)));
         },
         false},
        {"ends before its scan", Baseline, [](std::vector<std::uint8_t>& f) { f.resize(MarkerAt(f, 0xDA)); }, false},
        {"height 0", Baseline, [&](std::vector<std::uint8_t>& f) { setSize(f, 40, 0); }, false},
        {"width 0", Baseline, [&](std::vector<std::uint8_t>& f) { setSize(f, 0, 24); }, false},
        {"65535 x 65535", Baseline, [&](std::vector<std::uint8_t>& f) { setSize(f, 65535, 65535); }, false},
        {"12-bit samples", Baseline, [](std::vector<std::uint8_t>& f) { f[MarkerAt(f, 0xC0) + 4] = 12; }, false},
        {"lossless frame", Baseline, [](std::vector<std::uint8_t>& f) { f[MarkerAt(f, 0xC0) + 1] = 0xC3; }, false},
        {"Huffman code counts overflow", Baseline,
         [](std::vector<std::uint8_t>& f) {
             // The sixteen code counts follow the marker, the length and one byte of table class
             // and number, hence the offset 5. They now add up to 16 * 255 = 4080 codes, while a
             // table can hold at most 256.
             const std::size_t dht = MarkerAt(f, 0xC4);
             for (std::size_t i = 0; i < 16; ++i)
                 f[dht + 5 + i] = 0xFF;
         },
         false},
        {"no Huffman tables, as in motion JPEG frames", Baseline,
         [](std::vector<std::uint8_t>& f) {
             // Erasing moves the later bytes, so each search starts again from the front; the loop
             // ends when MarkerAt returns 0.
             for (std::size_t dht = MarkerAt(f, 0xC4); dht; dht = MarkerAt(f, 0xC4))
                 f.erase(f.begin() + static_cast<std::ptrdiff_t>(dht),
                         f.begin() + static_cast<std::ptrdiff_t>(dht + 2 + SegmentLength(f, dht)));
         },
         true},
        {"cut in the middle of its scan", Baseline,
         [](std::vector<std::uint8_t>& f) { f.resize(MarkerAt(f, 0xDA) + 60); }, true},
        {"cut before its end marker", Baseline, [](std::vector<std::uint8_t>& f) { f.resize(f.size() - 2); }, true},
        {"junk before a marker", Baseline, [](std::vector<std::uint8_t>& f) { f.insert(f.begin() + 2, 100, 0x55); },
         true},
        {"data after the end", Baseline, [](std::vector<std::uint8_t>& f) { f.insert(f.end(), 500, 0xAB); }, true},
        {"scan data zeroed", Baseline,
         [](std::vector<std::uint8_t>& f) {
             // For three components the scan header takes 14 bytes with its marker: 2 + 2 + 1 + 3
             // * 2 + 3. Zeroing starts at the first coded byte and stops before the end-of-image
             // marker, so the structure of the file stays whole.
             std::fill(f.begin() + static_cast<std::ptrdiff_t>(MarkerAt(f, 0xDA) + 14), f.end() - 2, 0);
         },
         true},
        {"only the first of its scans", Progressive,
         [](std::vector<std::uint8_t>& f) { f.resize(MarkerAt(f, 0xDA, MarkerAt(f, 0xDA) + 2)); }, true},
        {"restart markers out of order", Restarts,
         [](std::vector<std::uint8_t>& f) {
             // The search goes on behind each changed marker. At 24 pixels high with 2 x 2 chroma
             // the picture has two rows of coding units, so one restart marker stands between
             // them, numbered 0; it becomes number 5.
             for (std::size_t at = MarkerAt(f, 0xD0); at; at = MarkerAt(f, 0xD0, at + 2))
                 f[at + 1] = 0xD5;
         },
         true},
    };
    // libjpeg's default handlers print to standard error, so it is captured over the whole loop.
    // The capture must be ended by GetCapturedStderr, which also hands back the text.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncodeOptions options = PhotoOptions();
        options.restartRows = c.base == Restarts ? 1 : 0;
        // Made anew for each case, so one bend does not carry over into the next.
        std::vector<std::uint8_t> file = PhotoJpeg(40, 24, false, c.base == Progressive, options);
        c.bend(file);
        const Decoded d = Decode(file);
        // These checks do not stop the test, so the remaining cases still run and the capture is
        // still ended.
        EXPECT_EQ(d.pixels != nullptr, c.decodes);
        EXPECT_EQ(d.width, c.decodes ? 40 : 0);
        EXPECT_EQ(d.height, c.decodes ? 24 : 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Inputs that hold no picture: nothing, half a marker, a start marker alone, start and end with
// nothing between them, plain text and a PNG.
TEST(JpegBadInput, NotAJpegFails) {
    const std::string text = "this is not a picture at all";
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {0xFF},
        {0xFF, 0xD8},
        {0xFF, 0xD8, 0xFF, 0xD9},
        std::vector<std::uint8_t>(text.begin(), text.end()),
        pngtest::MakePng(pngtest::Spec(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 255})),  // a picture of another kind
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const Decoded d = Decode(inputs[i]);
        EXPECT_FALSE(d.pixels);
        EXPECT_EQ(d.width, 0);
        EXPECT_EQ(d.height, 0);
    }
    // The sizes start at 5 so that the zeros below must come from the call. The length of 100 is
    // not zero, so the null pointer alone has to make it fail.
    std::int32_t width = 5, height = 5;
    EXPECT_FALSE(DecodeJpegMemory(nullptr, 100, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// Cutting a file anywhere never crashes: before the picture data starts it fails, after it the
// missing rest ends as if the file were complete.
TEST(JpegBadInput, EveryCutOfAFileFailsOrDecodesWhole) {
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::vector<std::uint8_t> whole = PhotoJpeg(128, 96, false, progressive);
        const Decoded full = Decode(whole);
        ASSERT_TRUE(full.pixels);
        // Counts the cuts that gave a picture. Without it the loop would pass even if each cut
        // were refused.
        int decoded = 0;
        // Begins with an empty input and stays below the full length. A step of 7 lands in
        // headers, tables and scan data alike without decoding once per byte.
        for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
            const Decoded d =
                Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            if (d.pixels) {
                ASSERT_EQ(d.width, full.width) << "cut at " << cut;
                ASSERT_EQ(d.height, full.height) << "cut at " << cut;
                ++decoded;
            } else {
                // A refused cut must report 0 x 0, even where the frame header with the real size
                // was already read.
                ASSERT_EQ(d.width, 0) << "cut at " << cut;
                ASSERT_EQ(d.height, 0) << "cut at " << cut;
            }
        }
        // Twenty bytes are the start marker and the 18-byte JFIF segment, with no table or frame
        // header yet, so this cut has to fail.
        EXPECT_FALSE(Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + 20)).pixels);
        EXPECT_GT(decoded, 0);
    }
}

// The bound is inclusive: 128 * 128 = 16384 pixels pass a limit of 16384 and are refused at 16383.
TEST(JpegBadInput, PixelCountIsBounded) {
    const std::vector<std::uint8_t> hopper = PhotoJpeg(128, 128);
    EXPECT_TRUE(Decode(hopper, 128 * 128).pixels);
    const Decoded refused = Decode(hopper, 128 * 128 - 1);
    EXPECT_FALSE(refused.pixels);
    EXPECT_EQ(refused.width, 0);

    // The same file claiming sizes around the default bound: a bigger one is refused at the header.
    std::vector<std::uint8_t> patched = hopper;
    std::size_t sof = 0;
    // Stopping nine bytes before the end keeps the size fields, up to sof + 8, inside the file for
    // the writes below.
    for (std::size_t i = 2; i + 9 < patched.size(); ++i)
        if (patched[i] == 0xFF && patched[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u);
    // Works on the one patched copy, so each call replaces the size set by the call before.
    const auto setSize = [&](unsigned width, unsigned height) {
        patched[sof + 5] = static_cast<std::uint8_t>(height >> 8);
        patched[sof + 6] = static_cast<std::uint8_t>(height);
        patched[sof + 7] = static_cast<std::uint8_t>(width >> 8);
        patched[sof + 8] = static_cast<std::uint8_t>(width);
    };
    // One column more than 16384 x 16384, which makes 268,451,840 pixels.
    setSize(16385, 16384);
    EXPECT_FALSE(Decode(patched).pixels);
    // 65000 * 65000 is 4,225,000,000, more than a signed 32-bit integer holds. A product wrapped
    // to 32 bits would be negative and slip under the bound.
    setSize(65000, 65000);
    EXPECT_FALSE(Decode(patched).pixels);
    setSize(256, 64);  // within the bound, the data runs out early: decodes whole
    const Decoded small = Decode(patched);
    EXPECT_TRUE(small.pixels);
    // The size reported is the one claimed by the patched header, not the 128 of the original.
    EXPECT_EQ(small.width, 256);
}

// Markers longer than the 4096-byte transfer buffer are skipped across refills.
TEST(JpegMemorySource, SkipsLongMarkersAcrossRefills) {
    std::vector<std::uint8_t> samples(48 * 24 * 3);
    // A repeatable pattern with values from 0 to 250, so the picture is not flat and a shifted or
    // damaged decode would show.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const std::vector<std::uint8_t> plain = EncodeJpeg(samples, 48, 24, 3, JCS_RGB);
    // The comments are full of end-of-image markers: reading any of them instead of skipping it ends
    // the file before its picture.
    const auto markers = [](std::size_t size) {
        // Pairs of 0xFF 0xD9; an odd size ends on a lone 0xFF.
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = i % 2 == 0 ? 0xFF : 0xD9;
        return bytes;
    };
    EncodeOptions options;
    // 65533 is the longest payload a segment can have, since its 16-bit length counts its own two
    // bytes as well. 4095 is one byte short of the transfer buffer, 9000 spans more than two of
    // them, and 1 is a skip of a single byte.
    options.comments = {markers(65533), markers(4095), markers(1), markers(9000)};
    const std::vector<std::uint8_t> commented = EncodeJpeg(samples, 48, 24, 3, JCS_RGB, options);
    // Makes sure the comments really are in the file; without them the comparison below would
    // prove nothing.
    ASSERT_GT(commented.size(), plain.size() + 65533 + 4095);

    const Decoded a = Decode(plain);
    const Decoded b = Decode(commented);
    ASSERT_TRUE(a.pixels);
    ASSERT_TRUE(b.pixels);
    // Comments do not touch the picture data, so the 48 * 24 pixels must be identical, with no
    // tolerance.
    EXPECT_TRUE(std::equal(a.pixels.get(), a.pixels.get() + 48 * 24, b.pixels.get()));

    // A marker whose length runs past the end of the input ends at the end, without a picture.
    std::vector<std::uint8_t> cut(commented.begin(), commented.begin() + 30000);
    // The first comment alone is 65533 bytes long, so a cut at 30000 falls inside it, before the
    // frame header is reached.
    EXPECT_FALSE(Decode(cut).pixels);
}

// The decode from a path must give the same pixels as the decode of the same bytes from memory.
TEST(JpegFile, ReadsTheWholeFileOrFails) {
    TempFolder folder;
    const std::string path = WritePhoto(folder.File("flower.jpg"), 480, 360);  // larger than one transfer buffer
    std::int32_t width = 0, height = 0;
    const auto fromFile = DecodeJpegFile(path.c_str(), width, height);
    const Decoded fromMemory = Decode(ReadBytes(path));
    ASSERT_TRUE(fromFile);
    ASSERT_EQ(width, 480);
    ASSERT_EQ(height, 360);
    EXPECT_TRUE(std::equal(fromFile.get(), fromFile.get() + 480 * 360, fromMemory.pixels.get()));

    // A missing file, a folder and an empty path.
    for (const std::string& bad : {folder.File("no-such-file.jpg"), folder.Path(), std::string()}) {
        SCOPED_TRACE(bad);
        // Set to 9 before each call, so zeros left by the previous one cannot pass for a fresh
        // result.
        width = height = 9;
        EXPECT_FALSE(DecodeJpegFile(bad.c_str(), width, height));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
    EXPECT_FALSE(DecodeJpegFile(nullptr, width, height));
}

// One object is opened three times, and the order matters: each later open must replace what the
// one before left behind.
TEST(JpegPictureOpen, KeepsPathAndPixelsOfTheLastOpen) {
    TempFolder folder;
    JpegPicture picture;
    const std::string good = WritePhoto(folder.File("seven.jpg"), 7, 7);
    ASSERT_TRUE(picture.Open(good.c_str()));
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(picture.height, 7);
    EXPECT_STREQ(picture.path, good.c_str());
    ASSERT_TRUE(picture.pixels);

    const std::string bad = folder.File("empty.jpg");
    // The file exists but has no bytes, so the failure comes from its content and not from a
    // missing path.
    WriteBytes(bad, {});
    EXPECT_FALSE(picture.Open(bad.c_str()));
    // The pixels and size of the earlier 7 x 7 picture must be gone after a failed open.
    EXPECT_FALSE(picture.pixels);
    EXPECT_EQ(picture.width, 0);
    // The path is kept although the decode failed: it names the last file tried, not the last one
    // shown.
    EXPECT_STREQ(picture.path, bad.c_str());

    // A path that does not fit is refused rather than cut to another file's name.
    const std::string tooLong = "/" + std::string(maxPathBytes - 5, 'x') + ".jpg";
    // The slash, maxPathBytes - 5 letters and the four characters of the ending make exactly
    // maxPathBytes characters, which leaves no room for the closing zero.
    EXPECT_FALSE(picture.Open(tooLong.c_str()));
    // Empty, and not the path of the open before.
    EXPECT_STREQ(picture.path, "");
}

}  // namespace
