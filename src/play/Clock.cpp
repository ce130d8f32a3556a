// The clock and its caption.
#include "play/Clock.h"

#include <cstdio>

#include "core/Texts.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/Records.h"
#include "puzzle/Piece.h"

namespace tolvi {

std::string ClockCaption(std::uint32_t s, bool complete, std::uint32_t language) {
    const int hours = static_cast<int>(s / 3600), minutes = static_cast<int>(s % 3600 / 60),
              seconds = static_cast<int>(s % 60);
    char time[64];
    if (s > 3600)
        std::snprintf(time, sizeof time, Text(TextId::ClockHours, language).data(), hours, minutes, seconds);
    else if (s > 60)
        std::snprintf(time, sizeof time, Text(TextId::ClockMinutes, language).data(), static_cast<int>(s / 60),
                      seconds);
    else
        std::snprintf(time, sizeof time, Text(TextId::ClockSeconds, language).data(), static_cast<int>(s));
    return std::string(Text(complete ? TextId::ClockComplete : TextId::ClockRunning, language)) + time;
}

void UpdateClock(Game& game) {
    Host& host = *game.host;
    Puzzle& puzzle = game.puzzle;
    if (!puzzle.clockShown) {
        host.SetCaption(Text(TextId::GameCaption, game.uiLanguage));
        return;
    }
    const Piece* top = !puzzle.groupOrder.empty() ? puzzle.groupOrder[0].get() : nullptr;
    const int pieces = puzzle.cols * puzzle.rows;
    const bool complete = top && top->groupSize == pieces;
    if (!complete) {
        // Unsigned subtraction also counts the interval across a wrap of the tick counter.
        const std::uint32_t now = host.TickCount();
        puzzle.elapsedMs += static_cast<std::uint32_t>(now - puzzle.lastTick);
        puzzle.lastTick = now;
    }
    const auto seconds = static_cast<std::uint32_t>(puzzle.elapsedMs / 1000);
    host.SetCaption(ClockCaption(seconds, complete, game.uiLanguage));
    // The finish starts once, when the complete picture is upright; the flag goes first, so the frames
    // that arrive while the record dialogs are open already see a finished puzzle.
    if (!game.finishShown && complete && top->record->rotation == 0) {
        game.finishShown = true;
        RecordResult(game, WindowId::Main, seconds, static_cast<std::uint32_t>(pieces));
        ShowTopTen(game, WindowId::Main);
    }
}

void AddElapsed(Puzzle& puzzle, std::uint32_t milliseconds) { puzzle.elapsedMs += milliseconds; }

void SetElapsed(Puzzle& puzzle, std::uint32_t low, std::uint32_t high) {
    puzzle.elapsedMs = (static_cast<std::uint64_t>(high) << 32) | low;
}

void SetLastTick(Puzzle& puzzle, std::uint32_t tick) { puzzle.lastTick = tick; }

}  // namespace tolvi
