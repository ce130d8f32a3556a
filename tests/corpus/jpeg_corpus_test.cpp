// JPEG decoding of the corpus's real files: against an independent decoder, and damaged or unsupported files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "corpus/corpus.h"
#include "jpeg_test_support.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

class JpegRealFiles : public CorpusTest {};

// Every good file decodes to the pixels ImageMagick decodes, packed to RGB565, within one level per
// component; CMYK files against ImageMagick's own conversion of their inks to red, green and blue.
TEST_F(JpegRealFiles, MatchAnIndependentDecode) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus::File("jpeg"))) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const Decoded d = Decode(ReadBytes(path));
        ASSERT_TRUE(d.pixels);
        const bool cmyk = MagickColourSpace(path) == "CMYK";
        const std::vector<std::uint8_t> reference = MagickSamples(path, "rgb", cmyk ? "-colorspace sRGB" : "");
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(d.width) * d.height * 3)
            << "ImageMagick gave another size";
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

TEST_F(JpegRealFiles, GreyFilesGiveGreyPixels) {
    for (const char* name : {"jpeg/pillow-hopper_gray.jpg", "jpeg/dotnet-nature-greyscale.jpg",
                             "jpeg/jdec-grayscale_24x16_sampling2x2.jpg"}) {
        SCOPED_TRACE(name);
        const Decoded d = Decode(ReadBytes(corpus::File(name)));
        ASSERT_TRUE(d.pixels);
        const std::vector<std::uint8_t> grey = MagickSamples(corpus::File(name), "gray");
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

class JpegBadFiles : public CorpusParamTest<BadFileCase> {};

TEST_P(JpegBadFiles, FailCleanlyOrDecodeWhole) {
    const BadFileCase& c = GetParam();
    const Decoded d = Decode(ReadBytes(corpus::File(c.name)));
    EXPECT_EQ(d.pixels != nullptr, c.width != 0);
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegBadFiles,
    testing::Values(BadFileCase{"jpeg/bad/jdec-empty.jpg", 0, 0},  // no byte at all
                    BadFileCase{"jpeg/bad/jdec-missing-sof.jpg", 0, 0},
                    BadFileCase{"jpeg/bad/jdec-missing-sos.jpg", 0, 0},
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
                    BadFileCase{"jpeg/bad/jdec-extraneous-data.jpg", 16, 16},
                    BadFileCase{"jpeg/bad/jdec-mjpeg.jpg", 960, 720},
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
TEST_F(JpegRealFiles, DamagedFilesDecodeSayingNothing) {
    testing::internal::CaptureStderr();
    for (const char* name :
         {"jpeg/bad/pillow-truncated_jpeg.jpg", "jpeg/bad/jdec-mjpeg.jpg", "jpeg/bad/jdec-missing-sos.jpg",
          "jpeg/bad/pillow-junk_jpeg_header.jpg", "jpeg/unsupported/ljt-monkey12.jpg"})
        Decode(ReadBytes(corpus::File(name)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
