// Large still pictures: decoded no larger than the largest picture the field can reach, in little
// memory, and refused with a message when even that would cost more than the game allows.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/PixelFormat.h"
#include "dialogs/NewPuzzleDialog.h"
#include "jpeg_test_support.h"
#include "pictures/JpegPicture.h"
#include "pictures/PictureSource.h"
#include "pictures/PngPicture.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewPuzzle.h"
#include "png_test_support.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

// A picture whose every pixel tells where it is: red and green the low bits of x and y, blue their
// high bits.
std::vector<std::uint8_t> Positions(int width, int height) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(x));
            rgb.push_back(static_cast<std::uint8_t>(y));
            rgb.push_back(static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8)));
        }
    return rgb;
}

std::uint16_t PositionPixel(int x, int y) {
    return PackPixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                     static_cast<std::uint8_t>((x >> 8) << 4 | (y >> 8)));
}

// The JPEG with its frame header claiming another size (the data stays that of the small picture).
std::vector<std::uint8_t> JpegClaiming(std::vector<std::uint8_t> file, int width, int height) {
    for (std::size_t i = 2; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            file[i + 5] = static_cast<std::uint8_t>(height >> 8), file[i + 6] = static_cast<std::uint8_t>(height);
            file[i + 7] = static_cast<std::uint8_t>(width >> 8), file[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return file;
}

// The PNG with its header claiming another size, its checksum made again.
std::vector<std::uint8_t> PngClaiming(std::vector<std::uint8_t> file, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        file[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return file;
}

// A grey PNG of one value, written a row at a time so that no test holds the whole picture.
std::vector<std::uint8_t> FlatPng(int width, int height) {
    const std::vector<std::uint8_t> row(static_cast<std::size_t>(width), 100);
    return pngtest::MakePngRows(pngtest::Spec(width, height, PNG_COLOR_TYPE_GRAY, 8, {}),
                                [&](int) { return row.data(); });
}

// Runs the work in a child process that may map no more than `bytes` beyond what it has at the start;
// true when the work succeeded there.
bool WithinMemory(std::size_t bytes, const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + bytes;
        const rlimit space{limit, limit};
        _exit(pages > 0 && setrlimit(RLIMIT_AS, &space) == 0 && work() ? 0 : 1);
    }
    int status = -1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Decoded {
    std::unique_ptr<std::uint16_t[]> pixels;
    std::int32_t width = -1;
    std::int32_t height = -1;
    bool tooLarge = false;
};

Decoded DecodeJpeg(const std::vector<std::uint8_t>& file, StillSize keep) {
    Decoded d;
    d.pixels = DecodeJpegMemory(file.data(), file.size(), d.width, d.height, MaxJpegPixels, keep, &d.tooLarge);
    return d;
}

Decoded DecodePng(const std::vector<std::uint8_t>& file, StillSize keep) {
    Decoded d;
    d.pixels = DecodePngMemory(file.data(), file.size(), d.width, d.height, MaxPngPixels, keep, &d.tooLarge);
    return d;
}

TEST(StillSizes, TheSmallestOfTheAspectThatKeepsBothSides) {
    struct Case {
        std::int32_t width, height;
        StillSize keep;
        std::int32_t keptWidth, keptHeight;
    } const cases[] = {
        {640, 480, {}, 640, 480},  // nothing asked: native
        {640, 480, {1270, 1000}, 640, 480},  // smaller than the field's largest picture
        {16384, 16384, {1270, 1000}, 1270, 1270},  // the wider need sets the scale
        {4000, 3000, {1270, 1000}, 1334, 1000},  // the taller need does, rounded up
        {4000, 500, {1270, 1000}, 4000, 500},  // all 500 rows are shown: nothing can go
        {3000, 999, {1270, 1000}, 3000, 999},
    };
    for (const Case& c : cases) {
        const StillSize kept = SizeToKeep(c.width, c.height, c.keep);
        EXPECT_EQ(kept.width, c.keptWidth) << c.width << " x " << c.height;
        EXPECT_EQ(kept.height, c.keptHeight) << c.width << " x " << c.height;
    }
}

// libjpeg decodes at k/8 of the size: the smallest k whose output keeps both sides asked for.
TEST(LargeJpeg, IsDecodedAtTheSmallestEighthThatKeepsTheFieldsLargestPicture) {
    const std::vector<std::uint8_t> file =
        jpegtest::EncodeJpeg(std::vector<std::uint8_t>(2400 * 1600 * 3, 150), 2400, 1600, 3, JCS_RGB);
    struct Case {
        StillSize keep;
        std::int32_t width, height;
    } const cases[] = {
        {{}, 2400, 1600},           {{3000, 2000}, 2400, 1600}, {{500, 400}, 600, 400},  // 2/8
        {{310, 10}, 600, 400},  // 1/8 gives 300 columns, one too few
        {{300, 200}, 300, 200},  // 1/8
        {{1270, 1000}, 1500, 1000},  // 5/8
        {{2390, 100}, 2400, 1600},  // only the whole width keeps 2390 columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keep.width) + " x " + std::to_string(c.keep.height));
        const Decoded d = DecodeJpeg(file, c.keep);
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_FALSE(d.tooLarge);
        EXPECT_LE(jpegtest::LevelDistance(d.pixels[0], PackPixel(150, 150, 150)), 1);
        EXPECT_LE(jpegtest::LevelDistance(d.pixels[static_cast<std::size_t>(d.width) * d.height - 1],
                                          PackPixel(150, 150, 150)),
                  1);
    }
}

// The kept picture samples the stored one nearest first, as the drawing of the pieces does.
TEST(LargePng, IsReadRowByRowIntoTheKeptSizeByNearestPixels) {
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "rows in order");
        const std::vector<std::uint8_t> file =
            pngtest::MakePng(pngtest::Spec(1200, 900, PNG_COLOR_TYPE_RGB, 8, Positions(1200, 900), {}, {}, interlaced));
        const Decoded d = DecodePng(file, {500, 300});
        ASSERT_TRUE(d.pixels);
        ASSERT_EQ(d.width, 500);
        ASSERT_EQ(d.height, 375);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                ASSERT_EQ(d.pixels[static_cast<std::size_t>(y) * d.width + x],
                          PositionPixel(x * 1200 / 500, y * 900 / 375))
                    << "at " << x << ", " << y;
        const Decoded whole = DecodePng(file, {});
        ASSERT_TRUE(whole.pixels);
        EXPECT_EQ(whole.width, 1200);
        EXPECT_EQ(whole.pixels[1199 + 899 * 1200], PositionPixel(1199, 899));
    }
}

// A picture claiming 16384 x 16384 pixels in a few hundred bytes (or a PNG of one grey in some
// hundred kilobytes) costs a few megabytes, not the gigabyte its full size would take.
TEST(LargePictures, AreReadInLittleMemory) {
    const std::vector<std::uint8_t> claiming = JpegClaiming(
        jpegtest::EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 90), 16, 16, 3, JCS_RGB), 16384, 16384);
    ASSERT_LT(claiming.size(), 1000u);
    const std::vector<std::uint8_t> flat = FlatPng(16384, 16384);
    ASSERT_LT(flat.size(), 2'000'000u);
    constexpr std::size_t budget = 200u << 20;
    EXPECT_TRUE(WithinMemory(budget, [&] {
        const Decoded d = DecodeJpeg(claiming, {1270, 1000});
        return d.pixels && d.width == 2048 && d.height == 2048;
    }));
    EXPECT_TRUE(WithinMemory(budget, [&] {
        const Decoded d = DecodePng(flat, {1270, 1000});
        return d.pixels && d.width == 1270 && d.height == 1270 && d.pixels[0] == PackPixel(100, 100, 100);
    }));
}

TEST(LargePictures, ThatWouldCostTooMuchAreRefusedAsTooLarge) {
    const std::vector<std::uint8_t> small =
        jpegtest::EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 90), 16, 16, 3, JCS_RGB);
    jpegtest::EncodeOptions progressive;
    progressive.progressive = true;
    const std::vector<std::uint8_t> smallProgressive =
        jpegtest::EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 90), 16, 16, 3, JCS_RGB, progressive);
    const std::vector<std::uint8_t> smallPng =
        pngtest::MakePng(pngtest::Spec(4, 4, PNG_COLOR_TYPE_GRAY, 8, std::vector<std::uint8_t>(16, 9)));
    const std::vector<std::uint8_t> smallInterlaced =
        pngtest::MakePng(pngtest::Spec(4, 4, PNG_COLOR_TYPE_GRAY, 8, std::vector<std::uint8_t>(16, 9), {}, {}, true));
    struct Case {
        const char* what;
        std::function<Decoded()> decode;
        bool tooLarge;
    } const cases[] = {
        {"JPEG wider than 16384 x 16384 pixels",
         [&] {
             return DecodeJpeg(JpegClaiming(small, 16385, 16384), {1270, 1000});
         },
         true},
        // Its coefficients alone, 16000 x 16000 x 3 x 2 bytes, pass 512 MB whatever the scale.
        {"progressive JPEG of 16000 x 16000",
         [&] {
             return DecodeJpeg(JpegClaiming(smallProgressive, 16000, 16000), {1270, 1000});
         },
         true},
        {"progressive JPEG of 4000 x 4000",
         [&] {
             return DecodeJpeg(JpegClaiming(smallProgressive, 4000, 4000), {1270, 1000});
         },
         false},
        {"PNG of more than 16384 x 16384 pixels",
         [&] {
             return DecodePng(PngClaiming(smallPng, 70000, 4000), {1270, 1000});
         },
         true},
        // Every row of an interlaced picture is held: 12000 x 12000 x 4 bytes pass 512 MB.
        {"interlaced PNG of 12000 x 12000",
         [&] {
             return DecodePng(PngClaiming(smallInterlaced, 12000, 12000), {1270, 1000});
         },
         true},
        {"PNG of 12000 x 12000 in rows",
         [&] {
             return DecodePng(PngClaiming(smallPng, 12000, 12000), {1270, 1000});
         },
         false},
    };
    for (const Case& c : cases) {
        const Decoded d = c.decode();
        EXPECT_EQ(d.tooLarge, c.tooLarge) << c.what;
        if (c.tooLarge) {
            EXPECT_FALSE(d.pixels) << c.what;
            EXPECT_EQ(d.width, 0) << c.what;
        }
    }
}

class LargePictureSourceTest : public testing::Test {
protected:
    void SetUp() override {
        host.metrics = {3, 3, 19, 1280, 1024};  // the largest field 1274 x 977, its picture 1264 x 967
    }

    FakeHost host;
    ShellWindow window;
    Game game{host, window};
    TempFolder folder;
};

TEST_F(LargePictureSourceTest, APictureIsKeptAtTheLargestSizeTheFieldCanReach) {
    const StillSize largest = LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight);
    ASSERT_EQ(largest.width, 1264);
    ASSERT_EQ(largest.height, 967);
    const std::string path = folder.File("large.png");
    WriteBytes(path, pngtest::MakePng(pngtest::Spec(2000, 1500, PNG_COLOR_TYPE_RGB, 8, Positions(2000, 1500))));
    PictureSource source;
    ASSERT_TRUE(source.LoadNamedPicture(
        {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight), game.pictureWidth,
         game.pictureHeight},
        path.c_str(), 0, false));
    EXPECT_EQ(source.width, 1290);  // 1500 rows to 967, the columns alike, rounded up
    EXPECT_EQ(source.height, 967);
    EXPECT_FALSE(source.tooLarge);
}

TEST_F(LargePictureSourceTest, ATooLargePictureIsNamedWithTheLimitsInTheMessage) {
    host.SetMessageHandler(HandlerFor(game));
    ASSERT_TRUE(Init(game));
    const std::string path = folder.File("huge.jpg");
    jpegtest::EncodeOptions progressive;
    progressive.progressive = true;
    WriteBytes(path, JpegClaiming(jpegtest::EncodeJpeg(std::vector<std::uint8_t>(16 * 16 * 3, 90), 16, 16, 3, JCS_RGB,
                                                       progressive),
                                  16000, 16000));
    struct Case {
        std::uint32_t language;
        const char* says;
    } const cases[] = {
        {LanguageEnglish,
         "The picture is too large: the game takes pictures of up to 16384 × 16384 pixels that it can read within 512 "
         "MB."},
        {LanguageRussian,
         "Картинка слишком большая: игра берёт картинки до 16384 × 16384 точек, которые можно прочитать в 512 МБ "
         "памяти."},
    };
    for (const Case& c : cases) {
        game.uiLanguage = c.language;
        host.messageBoxes.clear();
        EXPECT_FALSE(LoadNewPuzzlePicture(game, path));
        ASSERT_EQ(host.messageBoxes.size(), 1u);
        EXPECT_NE(host.messageBoxes[0].text.find(path), std::string::npos);
        EXPECT_NE(host.messageBoxes[0].text.find(c.says), std::string::npos) << host.messageBoxes[0].text;
    }
    // A file that is merely broken says nothing of size.
    const std::string broken = folder.File("broken.jpg");
    WriteBytes(broken, {0xFF, 0xD8, 0xFF, 0xD9});
    host.messageBoxes.clear();
    EXPECT_FALSE(LoadNewPuzzlePicture(game, broken));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text.find("16384"), std::string::npos);
    // The New puzzle dialog tells the two apart for its line under the picture.
    NewPuzzleDialog dialog(game);
    EXPECT_FALSE(dialog.ChoosePicture(path));
    EXPECT_TRUE(dialog.ChosenTooLarge());
    EXPECT_FALSE(dialog.ChoosePicture(broken));
    EXPECT_FALSE(dialog.ChosenTooLarge());
    game.uiLanguage = LanguageEnglish;
    Shutdown(game);
}

}  // namespace
