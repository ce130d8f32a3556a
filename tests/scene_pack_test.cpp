// The packer's scene content read back by the game: PNG pictures, animations and cut-outs through
// their palettes, WAV samples, scripts, manifest errors, and the embedded finish archive.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "archive/EntryLineReader.h"
#include "packing/Pack.h"
#include "pictures/SceneAnimation.h"
#include "pictures/SceneCodes.h"
#include "pictures/SceneCutout.h"
#include "scene_test_support.h"
#include "sound/SoundSystem.h"
#include "temp_folder.h"
#include "wave_test_support.h"

using namespace tolvi;

using namespace scene_test;

namespace {

// Binary mode keeps "\r\n" and "\n" as written on every platform. The temporary stream closes at
// the end of the statement, so the file is complete before the packer opens it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A picture of `colours` different colours (a ramp over red and blue), with a clear column on its left.
QImage Ramp(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Numbers the pixels row by row and starts again after `colours`, so the picture uses
            // at most that many colours besides the clear one.
            const int i = (y * width + x) % colours;
            // Steps of 8 in red and blue and of 4 in green are one step each in RGB565, so
            // different numbers stay different after conversion. Number 1 gives (8, 0, 247) and
            // number 33 gives (8, 4, 247). Column 0 gets alpha 0, while qRgb makes opaque pixels.
            image.setPixel(x, y, x == 0 ? 0u : qRgb((i * 8) % 256, (i / 32) * 4, 255 - (i * 8) % 256));
        }
    }
    return image;
}

// The source colour is brought to 16 bits before comparing, so the loss from 8 bits to 5 or 6 a
// channel is not counted as a palette error.
std::uint16_t Expected(QRgb pixel) { return NearestRgb565(pixel); }

int ChannelError(std::uint16_t a, std::uint16_t b) {
    // Takes red, green and blue out of the 5-6-5 bits and scales the differences back to the 0 to
    // 255 range. The largest channel difference counts, not the sum: the limit of 40 allows five
    // steps of red or blue, or ten of green.
    const int dr = std::abs((a >> 11) - (b >> 11)) * 8, dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63)) * 4,
              db = std::abs((a & 31) - (b & 31)) * 8;
    return std::max({dr, dg, db});
}

}  // namespace

TEST(ScenePack, PngPicturesComeBackThroughTheirPalette) {
    // Up to 255 colours are kept exactly; more are reduced to 255 (index 0 stays see-through) with
    // every pixel near its original.
    struct Case {
        int colours;
        int worstError;
    } const cases[] = {{40, 0}, {255, 0}, {2000, 40}};
    for (const Case& c : cases) {
        TempFolder folder;
        const QImage source = Ramp(64, 40, c.colours);
        ASSERT_TRUE(source.save(QString::fromStdString(folder.File("glass.png"))));
        // The position and the offset cancel out, 3 - 3 and 4 - 4, so the picture is drawn at (0,
        // 0) and canvas pixels can be compared with source pixels at the same coordinates.
        WriteText(folder.File("m.txt"), "picture glass gla0 glass.png at=3,4 offset=-3,-4\n");
        std::string error;
        ASSERT_TRUE(PackManifest(folder.File("m.txt"), folder.File("out.zvk"), error)) << error;
        auto archive = Archive::OpenArchiveFile(folder.File("out.zvk"), 0);
        SoundSystem sounds;
        // The elements are built over the archive and the sound system, so both are declared
        // before them and are destroyed after them.
        SceneElements elements(*archive, sounds);
        SceneElement* glass = elements.Get("glass");
        glass->Load();
        ASSERT_TRUE(glass->Loaded()) << c.colours;
        Image canvas = Canvas(64, 40);
        // A fill other than 0 shows whether a clear pixel was skipped or written as colour 0.
        FillImage(&canvas, 0x1234);
        glass->Draw(canvas);
        int worst = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 64; ++x) {
                const std::uint16_t got = canvas.Row16(y)[x];
                if (x == 0) {
                    ASSERT_EQ(got, 0x1234) << "clear pixels are not drawn";
                    continue;
                }
                worst = std::max(worst, ChannelError(got, Expected(source.pixel(x, y))));
            }
        }
        EXPECT_LE(worst, c.worstError) << c.colours << " colours";
        if (c.worstError == 0) {
            EXPECT_EQ(worst, 0) << c.colours << " colours are kept exactly";
        }
    }
}

TEST(ScenePack, AnimationsCutoutsSoundsAndScriptsRoundTrip) {
    TempFolder folder;
    QImage a(3, 2, QImage::Format_ARGB32), b(2, 2, QImage::Format_ARGB32), mask(3, 1, QImage::Format_ARGB32);
    a.fill(qRgb(255, 0, 0));
    b.fill(qRgb(0, 0, 255));
    b.setPixel(0, 0, 0u);
    mask.fill(0u);
    // The mask pixel is opaque black on a clear ground, so opacity decides what the cut-out shows,
    // not brightness.
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    ASSERT_TRUE(a.save(QString::fromStdString(folder.File("a.png"))) &&
                b.save(QString::fromStdString(folder.File("b.png"))) &&
                mask.save(QString::fromStdString(folder.File("mask.png"))) &&
                Ramp(3, 1, 3).save(QString::fromStdString(folder.File("back.png"))));
    // The chunk announces 3 bytes and is padded to an even length, as RIFF requires. Passing over
    // it means skipping 4 bytes; skipping 3 would put the reader one byte off for whatever
    // follows.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3,   0,
                                            0,   0,   'a', 'b', 'c', 0};  // a chunk the packer passes over
    WriteBytes(folder.File("s.wav"), PcmWave(1, 8000, 8, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, list));
    // Mixes the line forms the reader must handle: "\r\n" and "\n" endings, an empty line, which
    // is kept as a line, and a last line with no ending, which must not be lost.
    WriteText(folder.File("script.txt"), "fon0 back 1\r\n0\n\nanic fish 1\n0");
    // The animation names the sound "splash", and the cut-out the picture "back", by entry name.
    // The sound line comes later in the manifest, so a cue may refer to an entry that has not been
    // listed yet.
    WriteText(folder.File("m.txt"),
              "archive sample\n"
              "animation fish a.png b.png@2,1 at=10,20 cue=1:splash huffman\n"
              "picture back fon0 back.png\n"
              "cutout hole back mask.png at=1,0 lzss\n"
              "sound splash s.wav\n"
              "script sample.scn script.txt stored\n");
    std::string error;
    ASSERT_TRUE(PackManifest(folder.File("m.txt"), folder.File("out.zvk"), error)) << error;
    auto archive = Archive::OpenArchiveFile(folder.File("out.zvk"), 0);
    SoundSystem sounds;
    SceneElements elements(*archive, sounds);
    ASSERT_TRUE(archive->directory);
    EXPECT_EQ(std::string(archive->header.name, 6), "sample");

    auto* fish = dynamic_cast<SceneAnimation*>(elements.Get("fish"));
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(archive->EntryType("fish"), EntryTag("aniW")) << "a cue makes it a sound animation";
    fish->Load();
    ASSERT_TRUE(fish->Loaded());
    EXPECT_EQ(fish->frameCount, 2);
    // The animation's at=10,20 becomes the position of frame 0, whose width is that of a.png.
    EXPECT_EQ((std::vector<std::int32_t>{fish->frameHeader.x, fish->frameHeader.y, fish->frameHeader.width}),
              (std::vector<std::int32_t>{10, 20, 3}));
    // frameHeader follows the current frame, so after Faze it holds b.png's width and the
    // displacement 2,1 given after the @.
    fish->Command(CommandFaze, 1);
    EXPECT_EQ((std::vector<std::int32_t>{fish->frameHeader.dx, fish->frameHeader.dy, fish->frameHeader.width}),
              (std::vector<std::int32_t>{2, 1, 2}));
    // Frame 1 starts at (10 + 2, 20 + 1) = (12, 21). That is b.png's clear corner, and the blue
    // pixel beside it at x 13 is hit.
    EXPECT_EQ(fish->HitTest(12, 21), nullptr) << "the clear pixel of frame 1";
    EXPECT_EQ(fish->HitTest(13, 21), fish);

    auto* hole = dynamic_cast<SceneCutout*>(elements.Get("hole"));
    hole->Load();
    ASSERT_TRUE(hole->Loaded());
    Image canvas = Canvas(4, 1);
    hole->Draw(canvas);  // mask pixel 1 shows back's pixel 2 at x 2
    EXPECT_EQ(Pixels(canvas), (std::vector<std::uint16_t>{0, 0, Expected(Ramp(3, 1, 3).pixel(2, 0)), 0}));

    // The loaded entry is a 30-byte record without the samples. They are read from the archive
    // stream at the header's data offset plus the 32-bit number at byte 18 of the record, and come
    // back as the same 8-bit values that went in.
    const LoadedEntry sound = archive->LoadEntry("splash");
    ASSERT_EQ(sound.size, 30u);
    std::uint8_t samples[6] = {};
    ASSERT_EQ(archive->stream->ReadBlockAt(archive->header.dataOffset + ReadLe32(sound.data + 18), samples,
                                           ReadLe32(sound.data + 22), ReadLe32(sound.data + 26)),
              6u);
    EXPECT_EQ(std::vector<std::uint8_t>(samples, samples + 6),
              (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
    EXPECT_EQ(ReadLe32(sound.data + 4), 8000u) << "samples per second";

    EntryLineReader reader(*archive);
    std::vector<std::string> lines;
    // NextLine gives an empty optional at the end of the entry. The line is copied into a string
    // before the next call.
    while (const auto line = reader.NextLine("sample.scn"))
        lines.emplace_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"fon0 back 1", "0", "", "anic fish 1", "0"}));
}

TEST(ScenePack, BadManifestLinesAndFilesAreReportedWithTheirLine) {
    TempFolder folder;
    ASSERT_TRUE(Ramp(2, 2, 2).save(QString::fromStdString(folder.File("p.png"))));
    // The length is passed because the text contains zero bytes; as a plain literal it would end
    // at the first one. The file has a valid RIFF WAVE header and no chunks, so it gets past the
    // header check and fails at the search for chunks.
    WriteText(folder.File("bad.wav"), std::string("RIFF\x04\0\0\0WAVE", 12));
    WriteText(folder.File("noise.png"), "not a picture");
    struct Case {
        const char* manifest;
        const char* reason;
    } const cases[] = {
        {"picture a gla1 p.png\n", "line 1: a picture's type"},
        {"picture a gla0\n", "line 1: expected: picture"},
        {"\nanimation a at=1,2\n", "line 2: an animation needs frame files"},
        {"animation a p.png@1\n", "expected FILE@DX,DY"},
        {"animation a p.png cue=x:s\n", "expected cue=FRAME:SOUND"},
        {"picture a fon0 p.png at=1\n", "expected at=X,Y"},
        {"sound a bad.wav\n", "no fmt or data chunk"},
        {"sound a p.png\n", "not a RIFF WAVE file"},
        {"picture a fon0 noise.png\n", "cannot read the image"},
        {"cutout a p p.png zip\n", "unexpected word \"zip\""},
        {"script a missing.txt\n", "cannot read"},
    };
    for (const Case& c : cases) {
        WriteText(folder.File("m.txt"), c.manifest);
        // Declared inside the loop, so a message left by an earlier manifest cannot satisfy a
        // later case.
        std::string error;
        EXPECT_FALSE(PackManifest(folder.File("m.txt"), folder.File("out.zvk"), error)) << c.manifest;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.manifest << " gave: " << error;
    }
}

TEST(ScenePack, TheFinishArchiveHoldsItsCaptionAndTwoThreeFrameLogos) {
    auto archive = Archive::OpenArchiveResource("FINITA", 195);
    SoundSystem sounds;
    SceneElements elements(*archive, sounds);
    ASSERT_TRUE(archive->directory);
    EXPECT_EQ(std::string(archive->header.name), "finita");
    SceneElement* make = elements.Get("make");
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(archive->EntryType("make"), EntryTag("gla0"));
    make->Load();
    ASSERT_TRUE(make->Loaded());
    for (const char* name : {"tolvi", "brunvel"}) {
        auto* logo = dynamic_cast<SceneAnimation*>(elements.Get(name));
        ASSERT_NE(logo, nullptr) << name;
        logo->Load();
        ASSERT_TRUE(logo->Loaded()) << name;
        EXPECT_EQ(logo->frameCount, 3) << name;
        std::vector<std::vector<std::uint16_t>> drawn;
        for (int frame = 0; frame < 3; ++frame) {
            logo->Command(CommandFaze, frame);
            // Faze limits its value to the frames there are, so reading the number back proves
            // that the frame exists. If one were missing, the number would come out lower.
            ASSERT_EQ(logo->Command(CommandFGet, 0), frame) << name;
            // The canvas is sized after Faze, when frameHeader describes the chosen frame. DrawAt
            // at (0, 0) leaves out the frame's own position, so the picture is not moved off the
            // canvas by it.
            Image canvas = Canvas(logo->frameHeader.width, logo->frameHeader.height);
            logo->DrawAt(canvas, 0, 0);
            drawn.push_back(Pixels(canvas));
        }
        EXPECT_NE(drawn[0], drawn[1]) << name << ": frame 1 is the highlighted logo";
        if (std::string(name) == "tolvi") {
            // The logo's frameHeader now describes frame 2, so the width of frame 0 is taken from
            // its slot.
            EXPECT_GT(logo->frameSlots[0].picture.header.width, make->frameHeader.width) << "logo wider than caption";
        }
    }
}
