// Scenes built from scripts: track order and drawing, schedules, skipped lines, play commands and
// the sound balances of sound tracks and sound animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/PictureSource.h"
#include "pictures/Scene.h"
#include "pictures/SceneAnimation.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "scene_test_support.h"
#include "sound/SoundSystem.h"
#include "wave_test_support.h"

using namespace tolvi;

using namespace scene_test;

namespace {

// A RIFF WAVE file of 16-bit mono PCM samples.
std::vector<std::uint8_t> Wave(std::size_t samples) {
    // Writes samples with the values 1000, 1001 and so on, low byte first as WAVE files require:
    // 1000 is 0x03E8 and becomes E8 03.
    std::vector<std::uint8_t> pcm;
    for (std::size_t i = 0; i < samples; ++i) {
        pcm.push_back(static_cast<std::uint8_t>(1000 + i));
        pcm.push_back(static_cast<std::uint8_t>((1000 + i) >> 8));
    }
    return PcmWave(1, 44100, 16, pcm);
}

PackEntry Sound(const std::string& name) {
    PackEntry entry;
    std::string error;
    // A function that returns a value cannot use ASSERT_TRUE, so a failed build of the entry marks
    // the test as failed and the function still returns.
    EXPECT_TRUE(SoundEntry(name, Wave(64), PackMethod::Stored, entry, error)) << error;
    return entry;
}

// The scene of `script` over the other entries, whose archive is handed to the scene.
std::unique_ptr<Scene> MakeScene(PackedArchive& packed, SoundSystem& sounds, std::int32_t soundValue = 0) {
    // The archive is moved out of `packed`, so one PackedArchive serves one scene and its archive
    // is reached through scene->archive afterwards. The sound system must outlive the scene, which
    // takes its sounds out of it when destroyed.
    return std::make_unique<Scene>(sounds, "pond.scn", std::move(packed.archive), soundValue);
}

// The entries are taken by value, so a test can add a different script to the same list for each
// case. The script's name must be the one MakeScene opens.
std::vector<PackEntry> With(std::vector<PackEntry> entries, const std::string& script) {
    entries.push_back(ScriptEntry("pond.scn", script, PackMethod::Stored));
    return entries;
}

class SoundScene : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests of this fixture run only with sound
    // started on the fake host.
    void SetUp() override { ASSERT_EQ(sounds.StartSound(host, WindowId::PlayField), 0); }
    void TearDown() override { sounds.RemoveAllSounds(); }
    // Walks the linked list of sounds and answers for the first one with this name. A name not in
    // the list gives false, just like a sound that is stopped.
    bool Playing(const char* name) const {
        for (ArchiveSound* sound = sounds.sounds; sound != nullptr; sound = sound->next) {
            if (std::string(sound->name) == name)
                return sound->buffer->Playing();
        }
        return false;
    }

    FakeHost host;
    SoundSystem sounds;
};

}  // namespace

TEST(SceneScript, EarlierLinesAreDrawnOverLaterOnes) {
    // A red fish over a 2 x 1 background: listed first, the background covers it; listed last, the
    // fish is drawn over the background.
    const std::vector<PackEntry> entries = {
        PictureEntry("back", "fon0", Solid(2, 1, kBlue), {}, PackMethod::Stored),
        PictureEntry("fish", "gla0", Solid(1, 1, kRed), {1, 0, 0, 0}, PackMethod::Stored)};
    struct Case {
        // A header line gives a code, an element name and the length of the schedule; the next
        // line holds the schedule's numbers, as in "gla0 fish 2" and "0 40".
        const char* script;
        std::vector<std::uint16_t> pixels;
    } const cases[] = {
        {"fon0 back 1\n0\ngla0 fish 2\n0 40\n", {kBlue565, kBlue565}},
        {"gla0 fish 2\n0 40\nfon0 back 1\n0\n", {kBlue565, kRed565}},
    };
    for (const Case& c : cases) {
        PackedArchive packed(With(entries, c.script));
        auto scene = MakeScene(packed, packed.sounds);
        ASSERT_EQ(scene->tracks.size(), 2u) << c.script;
        // New tracks go to the front, so the front one comes from the script's last header: the
        // background when the fish is listed first. Drawing in list order then puts the script's
        // first line on top. The fish sits at x 1, so pixel 1 tells which of the two won.
        EXPECT_EQ(scene->tracks.front().kind, c.pixels[1] == kRed565 ? TrackSimp : TrackGlas) << "newest first";
        Image picture = Canvas(2, 1);
        scene->DrawScene(picture);
        EXPECT_EQ(Pixels(picture), c.pixels) << c.script;
    }
}

TEST(SceneScript, LinesThatBuildNoTrackAreSkipped) {
    const std::vector<PackEntry> entries = {PictureEntry("back", "fon0", Solid(2, 2, kBlue), {}, PackMethod::Stored),
                                            PictureEntry("big", "fon0", Solid(3, 1, kRed), {}, PackMethod::Stored),
                                            PictureEntry("fish", "gla0", Solid(1, 1, kRed), {}, PackMethod::Stored)};
    // Where arc0 or xyz0 comes directly before the good header, reading a schedule line for it
    // would swallow that header and leave no track. In the case with "big", the schedule does not
    // start with zero, yet the picture still counts for the frame: 3 x 1 and 2 x 2 give 3 x 2.
    struct Case {
        const char* script;
        std::size_t tracks;
        int width, height;
    } const cases[] = {
        {"arc0 whatever 3\nfon0 back 1\n0\n", 1, 2, 2},  // arc0 reads no schedule line
        {"xyz0 back 1\nfon0 back 1\n0\n", 1, 2, 2},  // unknown code skipped
        {"fo\nfon0 back 1\n0\n", 1, 2, 2},  // too short for a code
        {"fon0 back\nfon0 back 1\n0\n", 1, 2, 2},  // no schedule length
        {"fon0 nosuch 1\n0\nfon0 back 1\n0\n", 1, 2, 2},  // no such element
        {"fon0 back 1\n0\ngla0 fish 1", 1, 2, 2},  // a header as the last line
        {"fon0 back 1\n0\nfon0 big 1\n5\n", 2, 3, 2},  // the frame takes the larger of each side
        {"gla0 fish 1\n0\n", 1, 0, 0},  // no background: no frame
    };
    for (const Case& c : cases) {
        PackedArchive packed(With(entries, c.script));
        auto scene = MakeScene(packed, packed.sounds);
        EXPECT_EQ(scene->tracks.size(), c.tracks) << c.script;
        EXPECT_EQ(scene->FrameWidth(), c.width) << c.script;
        EXPECT_EQ(scene->FrameHeight(), c.height) << c.script;
    }
}

TEST(SceneScript, OnlySchedulesStartingWithZeroStartTheirTrack) {
    // The fish has the schedule 5, and the frog has an empty one, for which the blank line stands.
    // All three tracks are built but only the background starts. Had they started, the fish and
    // frog would show as red and green, since they are listed first and so drawn last.
    PackedArchive packed(With({PictureEntry("back", "fon0", Solid(2, 1, kBlue), {}, PackMethod::Stored),
                               PictureEntry("fish", "gla0", Solid(1, 1, kRed), {}, PackMethod::Stored),
                               PictureEntry("frog", "gla0", Solid(1, 1, kGreen), {1, 0, 0, 0}, PackMethod::Stored)},
                              "gla0 fish 1\n5\ngla0 frog 0\n\nfon0 back 1\n0\n"));
    auto scene = MakeScene(packed, packed.sounds);
    ASSERT_EQ(scene->tracks.size(), 3u);
    Image picture = Canvas(2, 1);
    scene->DrawScene(picture);
    EXPECT_EQ(Pixels(picture), (std::vector<std::uint16_t>{kBlue565, kBlue565})) << "neither fish nor frog is shown";
}

TEST(SceneScript, PlayingAnimationsAdvanceOnePerDrawingUntilStopped) {
    PackedArchive packed(
        With({PictureEntry("back", "fon0", Solid(3, 1, kBlue), {}, PackMethod::Stored), StripAnimation("fish", 3)},
             "anic fish 1\n0\nfon0 back 1\n0\n"));
    auto scene = MakeScene(packed, packed.sounds);
    // The script's first header is the last track in the list.
    auto* fish = dynamic_cast<SceneAnimation*>(scene->tracks.back().element);
    ASSERT_NE(fish, nullptr);
    Image picture = Canvas(3, 1);
    std::vector<std::int32_t> frames;
    const auto draw = [&](int times) {
        for (int i = 0; i < times; ++i) {
            // A drawing shows the current frame and then moves on, so the number recorded is the
            // one the next drawing will show.
            scene->DrawScene(picture);
            frames.push_back(fish->currentFrame);
        }
    };
    draw(2);
    // StSt with 0 holds frame 2 through two drawings, and with 1 it lets the loop go on to 0 and
    // 1. PlFF holds frame 1 for one drawing and PON lets it move to 2. That last drawing still
    // shows frame 1, whose white pixel is at x 1.
    scene->CommandScene(CommandStSt, 0);
    draw(2);
    scene->CommandScene(CommandStSt, 1);
    draw(2);
    scene->CommandScene(CommandPlFF, 0);
    draw(1);
    scene->CommandScene(CommandPON, 0);
    draw(1);
    EXPECT_EQ(frames, (std::vector<std::int32_t>{1, 2, 2, 2, 0, 1, 1, 2})) << "anic loops";
    EXPECT_EQ(Pixels(picture), (std::vector<std::uint16_t>{kBlue565, kWhite565, kBlue565}))
        << "drawn before it moves on";
}

TEST(SceneScript, TheFrameIsScaledIntoThePicture) {
    PackedArchive packed(
        With({PictureEntry("back", "fon0", Drawn({"rg", "bw"}), {}, PackMethod::Stored)}, "fon0 back 1\n0\n"));
    auto scene = MakeScene(packed, packed.sounds);
    Image picture = Canvas(4, 4);
    scene->DrawScene(picture);
    // The 2 x 2 frame fills the 4 x 4 picture, so each source pixel becomes a 2 x 2 block of the
    // same colour, with no blending at the borders.
    EXPECT_EQ(Pixels(picture), (std::vector<std::uint16_t>{kRed565, kRed565, kGreen565, kGreen565, kRed565, kRed565,
                                                           kGreen565, kGreen565, kBlue565, kBlue565, kWhite565,
                                                           kWhite565, kBlue565, kBlue565, kWhite565, kWhite565}));
}

TEST_F(SoundScene, ALoopedTrackStartsOnlyWhenItsBalanceComesBackToZero) {
    struct Case {
        std::int32_t soundValue;
        bool playingAtStart;
    } const cases[] = {{0, true}, {-1, false}};
    for (const Case& c : cases) {
        PackedArchive packed(
            With({PictureEntry("back", "fon0", Solid(1, 1, kBlue), {}, PackMethod::Stored), Sound("rain")},
                 "wavc rain 1\n0\nfon0 back 1\n0\n"));
        // SOFF takes one from the balance and SOON adds one. From 0 it goes to -1, 0 and 1: the
        // sound stops, starts again at 0 and keeps playing at 1. From -1 it goes to -2, -1 and 0,
        // so the first SOON leaves it silent and the second starts it.
        auto scene = MakeScene(packed, sounds, c.soundValue);
        EXPECT_EQ(Playing("rain"), c.playingAtStart) << c.soundValue;
        scene->CommandScene(CommandSOFF, 0);
        EXPECT_FALSE(Playing("rain"));
        scene->CommandScene(CommandSOON, 0);
        EXPECT_EQ(Playing("rain"), c.playingAtStart) << "back at the balance it started with";
        scene->CommandScene(CommandSOON, 0);
        EXPECT_TRUE(Playing("rain")) << "balance " << c.soundValue + 1 << " stops nothing once playing";
        // The scene is destroyed before the list is looked at, since its destruction is what takes
        // the sounds out. The sound system itself is shared by both cases and must be empty for
        // the next one.
        scene.reset();
        EXPECT_EQ(sounds.sounds, nullptr) << "the scene removes its sounds";
    }
}

TEST_F(SoundScene, SoundAnimationsPlayTheirCuesWhileTheirBalanceIsZero) {
    PackedArchive packed(With({PictureEntry("back", "fon0", Solid(3, 1, kBlue), {}, PackMethod::Stored),
                               StripAnimation("frog", 3, {{1, "croak"}}), Sound("croak")},
                              "ancw frog 1\n0\nfon0 back 1\n0\n"));
    auto scene = MakeScene(packed, sounds);
    Image picture = Canvas(3, 1);
    scene->DrawScene(picture);  // frame 0 drawn, on to frame 1 and its cue
    EXPECT_TRUE(Playing("croak"));
    // Stopped by hand so that the later checks see a new start and not the first one still
    // playing. The sound is identified by its name together with its archive.
    sounds.StopSound("croak", scene->archive.get());
    // With the balance at -1 the three drawings go on to frames 2, 0 and 1. Frame 1 is reached
    // again, but its cue stays silent while the animation itself keeps running.
    scene->CommandScene(CommandSOFF, 0);
    scene->DrawScene(picture);
    scene->DrawScene(picture);
    scene->DrawScene(picture);  // frame 1 again, silent
    EXPECT_FALSE(Playing("croak"));
    // The balance is back at 0, so the next time round through 2, 0 and 1 plays the cue on
    // arriving at frame 1.
    scene->CommandScene(CommandSOON, 0);
    scene->DrawScene(picture);
    scene->DrawScene(picture);
    scene->DrawScene(picture);
    EXPECT_TRUE(Playing("croak"));
}

TEST(SceneScript, ZvkFilesOpenAsScenesOrStillPictures) {
    // The two pictures differ in size and colour, so the result shows which one was used: the
    // script's background is 4 x 2 and blue, the "fons" picture 3 x 5 and red.
    const std::vector<PackEntry> pictures = {PictureEntry("back", "fon0", Solid(4, 2, kBlue), {}, PackMethod::Stored),
                                             PictureEntry("still", "fons", Solid(3, 5, kRed), {}, PackMethod::Stored)};
    struct Case {
        // A script makes the file a scene only when its name matches the file's, ignoring case:
        // frog.scn fits Frog.zvk. With toad.scn, or with no script at all, the file opens as a
        // still picture.
        const char* scriptName;
        bool loads;
        std::uint32_t kind;
        int width, height;
    } const cases[] = {
        {"frog.scn", true, KindMOTI, 4, 2}, {"toad.scn", true, KindPICT, 3, 5}, {nullptr, true, KindPICT, 3, 5}};
    for (const Case& c : cases) {
        std::vector<PackEntry> entries = pictures;
        if (c.scriptName != nullptr)
            entries.push_back(ScriptEntry(c.scriptName, "fon0 back 1\n0\n", PackMethod::Stored));
        PackedArchive packed(entries);
        const std::string path = testing::TempDir() + "Frog.zvk";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(packed.bytes.data(), 1, packed.bytes.size(), file);
        // Closing writes out what is still buffered, so the file is complete when LoadPicture
        // opens it by path.
        std::fclose(file);
        FakeHost host;
        Game game;
        game.host = &host;
        PictureSource source;
        EXPECT_EQ(source.LoadPicture(
                      {host, game.soundSystem, LargestPictureSize(host, game.playFieldWidth, game.playFieldHeight),
                       game.pictureWidth, game.pictureHeight},
                      path.c_str(), 0, true),
                  c.loads);
        EXPECT_EQ(source.kind, c.kind);
        EXPECT_EQ(source.width, c.width);
        EXPECT_EQ(source.height, c.height);
        Image picture = Canvas(2, 2);
        source.DrawPicture(&picture);
        EXPECT_EQ(Pixels(picture)[0], c.kind == KindMOTI ? kBlue565 : kRed565);
        // The picture is unloaded before the file is removed, because Windows refuses to delete a
        // file that is still open.
        source.UnloadPicture();
        std::remove(path.c_str());
    }
}

TEST_F(SoundScene, ACueOnTheFirstFramePlaysWhenTheTrackStartsUnlessSoundIsOff) {
    struct Case {
        std::int32_t soundValue;
        bool playingAtStart;
    } const cases[] = {{0, true}, {-1, false}};
    for (const Case& c : cases) {
        PackedArchive packed(With({PictureEntry("back", "fon0", Solid(2, 1, kBlue), {}, PackMethod::Stored),
                                   StripAnimation("frog", 2, {{0, "croak"}}), Sound("croak")},
                                  "aniw frog 1\n0\nfon0 back 1\n0\n"));
        auto scene = MakeScene(packed, sounds, c.soundValue);
        // Starting the track already puts the animation on frame 0, so its cue plays while the
        // scene is being built, with no drawing needed, provided that the balance is 0.
        EXPECT_EQ(Playing("croak"), c.playingAtStart) << c.soundValue;
        sounds.StopSound("croak", scene->archive.get());
        Image picture = Canvas(2, 1);
        // The animation has to leave frame 0 so that the Faze below brings it back there.
        scene->DrawScene(picture);  // on to frame 1
        scene->CommandScene(CommandSOON, 0);
        scene->CommandScene(CommandFaze, 0);
        // A cue needs a balance of exactly 0. Starting from 0, SOON raises it to 1 and the cue
        // stays silent; starting from -1, it comes to 0 and the cue plays. A looped track differs
        // here: once playing, it goes on at 1.
        EXPECT_EQ(Playing("croak"), c.soundValue + 1 == 0) << "frame 0 again with the balance at " << c.soundValue + 1;
        scene.reset();
    }
}
