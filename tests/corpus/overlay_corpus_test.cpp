// The picture overlay's TGA reader on the corpus's real files: read as FFmpeg reads them, or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "corpus.h"
#include "jpeg_test_support.h"
#include "pictures/PictureOverlay.h"

using namespace tolvi;

using namespace jpegtest;

namespace {

class PictureOverlayCorpus : public CorpusTest {};

// Real files of the overlay's layout read to FFmpeg's pixels, packed to RGB565; every other TGA
// variant is refused rather than read as the wrong colours or rows.
TEST_F(PictureOverlayCorpus, MatchAnIndependentDecodeOrAreRefused) {
    const std::vector<std::string> accepted = {"pillow-200x32_p_bl_raw.tga", "pillow-200x32_p_bl_raw_origin.tga"};
    int seen = 0;
    for (const char* folder : {"tga", "tga/bad", "tga/unsupported"}) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus::File(folder))) {
            if (!entry.is_regular_file())
                continue;
            const std::string path = entry.path().string();
            SCOPED_TRACE(path);
            ++seen;
            const std::vector<std::uint8_t> tga = ReadBytes(path);
            PictureOverlay overlay;
            const bool read = ReadOverlay(overlay, tga);
            const bool expected =
                std::string(folder) == "tga" &&
                std::find(accepted.begin(), accepted.end(), entry.path().filename().string()) != accepted.end();
            ASSERT_EQ(read, expected);
            if (!read)
                continue;
            const std::vector<std::uint8_t> rgb = FfmpegRgb(path);
            ASSERT_EQ(rgb.size(), static_cast<std::size_t>(overlay.width) * overlay.height * 3);
            std::vector<std::uint16_t> pixels(static_cast<std::size_t>(overlay.width) * overlay.height);
            Image image;
            image.width = overlay.width;
            image.height = overlay.height;
            image.pitch = overlay.width * 2;
            image.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
            DrawOverlay(overlay, image);
            for (int y = 0; y < overlay.height; ++y)
                for (int x = 0; x < overlay.width; ++x) {
                    const std::uint8_t* s = &rgb[(static_cast<std::size_t>(y) * overlay.width + x) * 3];
                    ASSERT_EQ(pixels[static_cast<std::size_t>(y) * overlay.width + x], PackPixel(s[0], s[1], s[2]))
                        << x << ", " << y;
                }
        }
    }
    EXPECT_GE(seen, 20);
}

}  // namespace
