// The finish through the fake host: started once when the complete picture is upright, the record and
// Top 10 dialogs, the finish screen's logos lit under the pointer and their links, an untimed puzzle.
#include <gtest/gtest.h>

#include "pictures/SceneCodes.h"
#include "pictures/SceneElement.h"
#include "play/RecordTable.h"
#include "play_fixture.h"
#include "shell/Settings.h"

using namespace tolvi;

namespace {

class FinishTest : public PlayFixture {
protected:
    // Automatic assembly to the end, as the message loop would run it.
    void AssembleAll() {
        KeyUp('A');
        for (int frame = 0; frame < 5000 && (game.flightActive || !host.posted.empty()); ++frame) {
            host.RunPosted();
            host.Tick();
        }
        ASSERT_EQ(game.puzzle.groupCount, 1);
    }
    static int Centre(int start, int size) { return start + size / 2; }
};

TEST_F(FinishTest, ATimedPuzzleAsksForTheNameAndShowsTheTopTenOnce) {
    Start(3, 2);
    game.puzzle.clockShown = true;
    host.nameAnswers.push_back({"Ann", 1});
    AssembleAll();
    for (int i = 0; i < 5; ++i)
        host.Tick();
    EXPECT_EQ(game.finishShown, 1);
    ASSERT_EQ(host.nameEntries.size(), 1u);
    ASSERT_EQ(host.topTens.size(), 1u);
    EXPECT_EQ(host.nameEntries[0].owner, WindowId::Main);
    ASSERT_GE(game.recordTable.count, 1);
    bool found = false;
    for (int i = 0; i < game.recordTable.count; ++i)
        found |= game.recordTable.entries[i].PlayerName() == "Ann" && game.recordTable.entries[i].pieces == 6u &&
                 game.recordTable.entries[i].seconds == static_cast<std::uint32_t>(game.puzzle.elapsedMs / 1000);
    EXPECT_TRUE(found);
    EXPECT_EQ(host.caption.rfind("Tolvi! Jigsaw Total time:", 0), 0u) << host.caption;
}

TEST_F(FinishTest, AFinishedPictureStillTurnedStartsTheFinishOneFrameLater) {
    Start(3, 2);  // untimed: assembling leaves the finish for later
    AssembleAll();
    host.Tick();
    EXPECT_EQ(game.finishShown, 0);
    EXPECT_TRUE(host.nameEntries.empty());

    game.puzzle.groupOrder[0]->Rotate();
    game.puzzle.clockShown = true;
    host.Tick();  // the caption shows the total; the group turns upright and lands on its outline
    EXPECT_EQ(game.finishShown, 0);
    EXPECT_EQ(game.puzzle.groupOrder[0]->record->rotation, 0);
    host.Tick();
    EXPECT_EQ(game.finishShown, 1);
    EXPECT_EQ(host.nameEntries.size(), 1u);
}

TEST_F(FinishTest, AnUntimedPuzzleSnapsIntoPlaceButOpensNoFinish) {
    Start(3, 2);
    AssembleAll();
    for (int i = 0; i < 5; ++i)
        host.Tick();
    EXPECT_EQ(game.finishShown, 0);
    EXPECT_TRUE(host.nameEntries.empty());
    EXPECT_TRUE(host.topTens.empty());
    EXPECT_EQ(host.caption, "Tolvi! Jigsaw");
    const PieceRecord& r = *game.puzzle.groupOrder[0]->record;
    EXPECT_EQ(r.x, game.pictureLeft + r.homeX);
}

TEST_F(FinishTest, TheLogosLightUnderThePointerAndOpenTheirPages) {
    Start(3, 2);
    game.puzzle.clockShown = true;
    AssembleAll();
    host.Tick();
    ASSERT_EQ(game.finishShown, 1);
    SceneElement* title = game.puzzle.finishTitle;
    SceneElement* maker = game.puzzle.finishMaker;
    ASSERT_NE(title, nullptr);
    ASSERT_NE(maker, nullptr);
    const int logoX = (game.playFieldWidth - title->PictureWidth()) / 2;
    const int logoY = game.puzzle.finishMake->PictureHeight() + 20;
    const int makerX = game.playFieldWidth - 10 - maker->PictureWidth();
    const int makerY = game.playFieldHeight - 10 - maker->PictureHeight();
    const int frames = host.framesPresented;
    host.Tick();
    EXPECT_EQ(host.framesPresented, frames + 1);  // the finish screen draws every tick

    Move(Centre(logoX, title->PictureWidth()), Centre(logoY, title->PictureHeight()));
    EXPECT_EQ(title->Command(CommandFGet, 0), 1);
    EXPECT_EQ(maker->Command(CommandFGet, 0), 0);
    LeftDown(Centre(logoX, title->PictureWidth()), Centre(logoY, title->PictureHeight()));
    ASSERT_EQ(host.openedAddresses.size(), 1u);
    EXPECT_EQ(host.openedAddresses[0], ProductAddress);

    Move(Centre(makerX, maker->PictureWidth()), Centre(makerY, maker->PictureHeight()));
    EXPECT_EQ(title->Command(CommandFGet, 0), 0);
    EXPECT_EQ(maker->Command(CommandFGet, 0), 1);
    LeftDown(Centre(makerX, maker->PictureWidth()), Centre(makerY, maker->PictureHeight()));
    ASSERT_EQ(host.openedAddresses.size(), 2u);
    EXPECT_EQ(host.openedAddresses[1], MakerHomeAddress);

    // The edge of a logo is not inside it; nor is the field elsewhere.
    Move(logoX, logoY);
    EXPECT_EQ(title->Command(CommandFGet, 0), 0);
    LeftDown(logoX, logoY);
    LeftDown(5, game.playFieldHeight / 2);
    EXPECT_EQ(host.openedAddresses.size(), 2u);
}

TEST_F(FinishTest, PreviewAnimationAndSoundKeysStillWorkOnTheFinishScreen) {
    Start(3, 2);
    game.puzzle.clockShown = true;
    AssembleAll();
    host.Tick();
    ASSERT_EQ(game.finishShown, 1);
    const std::uint64_t before = game.puzzle.elapsedMs;
    KeyDown('V');
    EXPECT_EQ(game.puzzle.previewShown, 1);
    EXPECT_EQ(game.puzzle.elapsedMs, before + 2000);  // the preview's penalty still lands
    KeyUp('P');
    EXPECT_EQ(game.puzzle.animationPlaying, 0);
    KeyUp('S');
    EXPECT_EQ(game.puzzle.soundCounter, 0);  // stopping the animation took one step, the switch gave it back
    KeyUp('A');  // everything else is ignored
    EXPECT_EQ(game.autoAssembling, 0);
}

}  // namespace
