// The game clock: caption formats at their boundaries in both languages, time away not counted, the
// tick counter's wrap, and an untimed puzzle.
#include <gtest/gtest.h>

#include "platform/fake/FakeHost.h"
#include "play/Clock.h"
#include "shell/Shell.h"
#include "started_game.h"

using namespace tolvi;

namespace {

// Checks the caption text directly through ClockCaption, then the running clock in a started game
// whose fake host supplies ticks and focus messages. Results are read back from puzzle.elapsedMs,
// in milliseconds, and from host.caption, in whole seconds.
struct CaptionCase {
    std::uint32_t seconds;
    bool complete;
    const char* english;
    const char* russian;
};

TEST(ClockCaption, FormatsChangeAfterSixtyAndAfterThreeThousandSixHundredSeconds) {
    // Both limits are inclusive: 60 still shows as seconds and 3600 as 60 min, and one second more
    // brings in the next unit. Numbers are padded to two places with a space.
    const CaptionCase cases[] = {
        {0, false, "Tolvi! Jigsaw  time: 0 sek", "Tolvi! Jigsaw  время: 0 сек"},
        {60, false, "Tolvi! Jigsaw  time:60 sek", "Tolvi! Jigsaw  время:60 сек"},
        {61, false, "Tolvi! Jigsaw  time: 1 min  1 sek", "Tolvi! Jigsaw  время: 1 мин  1 сек"},
        {312, false, "Tolvi! Jigsaw  time: 5 min 12 sek", "Tolvi! Jigsaw  время: 5 мин 12 сек"},
        {3600, true, "Tolvi! Jigsaw Total time:60 min  0 sek", "Tolvi! Jigsaw время сбора:60 мин  0 сек"},
        {3601, true, "Tolvi! Jigsaw Total time: 1 hour  0 min  1 sek", "Tolvi! Jigsaw время сбора: 1 ч  0 мин  1 сек"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_EQ(ClockCaption(c.seconds, c.complete, LanguageEnglish), c.english) << c.seconds;
        EXPECT_EQ(ClockCaption(c.seconds, c.complete, LanguageRussian), c.russian) << c.seconds;
    }
}

class ClockTest : public StartedGame {};

TEST_F(ClockTest, RunsWithTheFramesAndNotWhileTheWindowIsAway) {
    host.Tick(1000);
    host.Tick(1000);
    EXPECT_EQ(game.puzzle.elapsedMs, 2000u);
    EXPECT_EQ(host.caption, "Tolvi! Jigsaw  time: 2 sek");

    host.Send(WindowId::Main, MsgKillFocus);
    // Raises the counter without a Tick call. If this minute were counted, the final value would
    // be 62500, not 2500.
    host.tick += 60000;  // a minute elsewhere
    host.Send(WindowId::Main, MsgSetFocus);
    host.Tick(500);
    EXPECT_EQ(game.puzzle.elapsedMs, 2500u);
}

TEST_F(ClockTest, CountsAcrossTheWrapOfTheTickCounter) {
    // In unsigned 32 bits 0x100 - 0xFFFFFF00 is 0x200, the time to be added. SetElapsed takes the
    // low word, then the high, so the sum starts above 32 bits.
    SetLastTick(game.puzzle, 0xFFFFFF00u);
    host.tick = 0xFFFFFF00u;
    SetElapsed(game.puzzle, 5, 1);
    host.Tick(0x200);  // wraps to 0x100
    EXPECT_EQ(game.puzzle.elapsedMs, (1ull << 32) + 5 + 0x200);
}

TEST_F(ClockTest, AnUntimedPuzzleShowsOnlyTheName) {
    game.puzzle.clockShown = false;
    host.Tick(5000);
    EXPECT_EQ(host.caption, "Tolvi! Jigsaw");
}

}  // namespace
