// Join-neighbour: choosing a neighbour group of the top group, turning it to match and aiming its
// flight; and the toolbar while automatic assembly runs.
#include "play/Assembly.h"

#include <bit>

#include "core/Random.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Game.h"
#include "play/Join.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

// With on true the toolbar is in its ordinary state: the listed commands are enabled and the
// assemble button is shown. With on false they are disabled and the stop button takes its place.
void SetToolbarBusy(Host& host, bool on) {
    for (int command :
         {RestoreCommand, SaveCommand, HelpCommand, PictureCommand, RotateCommand, JoinCommand, SoundOnCommand,
          SoundOffCommand, PlayAnimationCommand, StopAnimationCommand, NewPuzzleCommand, EdgesCommand})
        host.EnableButton(command, on);
    host.HideButton(AssembleCommand, !on);
    host.HideButton(StopAssemblyCommand, on);
}

// The flag is tested before it is cleared, so the toolbar is touched only if automatic assembly
// was running; a flight is ended either way.
void CancelAssembly(Game& game) {
    if (game.autoAssembling)
        SetToolbarBusy(*game.host, true);
    game.autoAssembling = false;
    game.flightActive = false;
}

Piece* JoinNeighbour(Game& game) {
    Puzzle& puzzle = game.puzzle;
    std::vector<std::unique_ptr<Piece>>& groupOrder = puzzle.groupOrder;
    const int groupCount = puzzle.groupCount;
    std::vector<std::uint32_t>& neighbourBits = puzzle.neighbourBits;
    if (groupOrder.empty() || groupCount <= 0 || neighbourBits.empty())
        return nullptr;
    Piece* top = groupOrder[0].get();
    puzzle.CollectNeighbours();
    const std::size_t words = puzzle.NeighbourWordCount();
    if (words == 0)
        return nullptr;
    // The top group's own pieces are struck out, or it could be chosen as its own neighbour. Bits
    // go by record index: piece 37 is bit 5 of word 1.
    for (const Piece* p = top; p; p = p->next.get()) {
        const auto k = static_cast<std::uint32_t>(p->record->index);
        if (k < words * 32)
            neighbourBits[k / 32] &= ~(1u << (k % 32));
    }
    // With only the edge pieces shown, the neighbour is one of them.
    if (game.edgesOnly)
        for (int i = 1; i < groupCount; ++i)
            if (!GroupShown(game, groupOrder[i].get()))
                for (const Piece* p = groupOrder[i].get(); p; p = p->next.get()) {
                    const auto k = static_cast<std::uint32_t>(p->record->index);
                    if (k < words * 32)
                        neighbourBits[k / 32] &= ~(1u << (k % 32));
                }
    // Random only at word granularity: within a word the lowest-numbered piece wins.
    std::size_t w = static_cast<std::size_t>(game.random.Next()) % words;
    std::int32_t piece = -1;
    for (std::size_t visited = 0; visited < words; ++visited, w = (w + 1) % words) {
        if (neighbourBits[w] != 0) {
            // The lowest set bit gives the piece: word 2 holding binary 1000 means piece 67.
            piece = static_cast<std::int32_t>(32 * w) + std::countr_zero(neighbourBits[w]);
            break;
        }
    }
    if (piece < 0)
        return nullptr;

    int found = -1;
    for (int i = 1; i < groupCount && found < 0; ++i)
        for (const Piece* p = groupOrder[i].get(); p; p = p->next.get())
            if (p->record->index == piece) {
                found = i;
                break;
            }
    if (found < 0)
        return nullptr;
    // Raising puts the chosen group at index 0, so the old top is reached from here on only
    // through the pointer taken earlier.
    RaiseGroup(game, found);
    Piece* group = groupOrder[0].get();
    const PieceRecord& t = *top->record;
    // These are references, so the loop sees each turn, and the sizes used below are those after
    // turning.
    const PieceRecord& g = *group->record;
    while (g.rotation != t.rotation)
        group->Rotate();  // turns on the way cost nothing

    // The offset between the home positions is turned along with the top group. At rotation 1, dhx
    // 60 and dhy 0 put the group 60 below t.y with right edges aligned: for t.x 100, widths 40 and
    // 50, x is 90.
    const int dhx = g.homeX - t.homeX;
    const int dhy = g.homeY - t.homeY;
    int x = 0, y = 0;
    switch (t.rotation & 3) {
    case 0:
        x = t.x + dhx;
        y = t.y + dhy;
        break;
    case 1:
        x = t.x + t.width - g.width - dhy;
        y = t.y + dhx;
        break;
    case 2:
        x = t.x + t.width - g.width - dhx;
        y = t.y + t.height - g.height - dhy;
        break;
    default:
        x = t.x + dhy;
        y = t.y + t.height - g.height - dhx;
        break;
    }
    group->SetCommand(CommandMove, x, y);
    return group;
}

}  // namespace tolvi
