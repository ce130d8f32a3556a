// Joining: the check after every move or turn of the top group, the neighbour bit set and the merged
// group's box.
#include "play/Join.h"

#include <algorithm>
#include <cstdlib>

#include "play/FrameChanges.h"
#include "play/Game.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/Puzzle.h"

namespace tolvi {

namespace {

// Groups lie in memory in the order they were cut, not as they are stacked: their heads are asked for
// this many groups ahead of the test.
constexpr int PrefetchAhead = 16;

// How far the top group t must move to lie exactly right against g when both are turned `rotation`
// quarter turns: x and y are measured from the box edges that correspond to the upright top-left.
void Misalignment(const PieceRecord& t, const PieceRecord& g, int rotation, int& ex, int& ey) {
    const int dhx = g.homeX - t.homeX;
    const int dhy = g.homeY - t.homeY;
    const int tR = t.x + t.width - 1;
    const int tB = t.y + t.height - 1;
    const int gR = g.x + g.width - 1;
    const int gB = g.y + g.height - 1;
    switch (rotation & 3) {
    case 0:
        ex = (g.x - t.x) - dhx;
        ey = (g.y - t.y) - dhy;
        break;
    case 1:
        ex = (gR - tR) + dhy;
        ey = (g.y - t.y) - dhx;
        break;
    case 2:
        ex = (gR - tR) + dhx;
        ey = (gB - tB) + dhy;
        break;
    default:
        ex = (g.x - t.x) - dhy;
        ey = (gB - tB) + dhx;
        break;
    }
}

}  // namespace

void Puzzle::CollectNeighbours() {
    const std::size_t words = NeighbourWordCount();
    if (neighbourBits.empty() || groupOrder.empty() || groupCount <= 0)
        return;
    for (std::size_t w = 0; w < words; ++w)
        neighbourBits[w] = 0;
    const std::uint32_t total = static_cast<std::uint32_t>(words * 32);
    for (const Piece* p = groupOrder[0].get(); p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        for (const SideRecord& side : r.sides) {
            const auto n = static_cast<std::uint32_t>(side.neighbour);
            // A border side names the piece itself; a damaged index outside the set is no neighbour.
            if (side.neighbour != r.index && n < total)
                neighbourBits[n / 32] |= 1u << (n % 32);
        }
    }
}

void Puzzle::RecomputeGroupBox() {
    Piece* top = groupOrder[0].get();
    // Start from the first piece, not from fixed limits, so that a field of any size gives the right box.
    int minX = top->record->x, minY = top->record->y;
    int maxX = minX + top->record->width - 1, maxY = minY + top->record->height - 1;
    for (const Piece* p = top->next.get(); p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.width - 1);
        maxY = std::max(maxY, r.y + r.height - 1);
    }
    top->boxX = minX;
    top->boxY = minY;
    top->boxWidth = maxX - minX + 1;
    top->boxHeight = maxY - minY + 1;
}

void JoinCheck(Game& game) {
    Puzzle& puzzle = game.puzzle;
    std::vector<std::unique_ptr<Piece>>& groupOrder = puzzle.groupOrder;
    const int joinTolerance = puzzle.joinTolerance;
    if (groupOrder.empty() || puzzle.groupCount < 2 || puzzle.neighbourBits.empty())
        return;
    Piece* top = groupOrder[0].get();
    const PieceRecord& t = *top->record;
    const int rotation = t.rotation;
    bool collected = false;
    // Snapped into place, the top group lies against the group it joins: their boxes meet, for every
    // piece of the picture borders on its neighbours. Before the snap it lies at most the tolerance
    // off, so a group whose box is farther away (by more than a pixel to spare) is passed over on its
    // box alone, without reading its records: with thousands of groups, those reads are the cost.
    const int reach = joinTolerance + 2;
    const int left = top->boxX - reach, right = top->boxX + top->boxWidth - 1 + reach;
    const int upper = top->boxY - reach, lower = top->boxY + top->boxHeight - 1 + reach;
    const int count = puzzle.groupCount;  // changes only with the join, which ends the check
    for (int i = 1; i < count; ++i) {
        if (i + PrefetchAhead < count)
            __builtin_prefetch(groupOrder[i + PrefetchAhead].get());
        Piece* group = groupOrder[i].get();
        if (group->boxX > right || group->boxX + group->boxWidth - 1 < left || group->boxY > lower ||
            group->boxY + group->boxHeight - 1 < upper)
            continue;
        const PieceRecord& g = *group->record;
        if (g.rotation != rotation)
            continue;
        int ex = 0, ey = 0;
        Misalignment(t, g, rotation, ex, ey);
        if (std::abs(ex) > joinTolerance || std::abs(ey) > joinTolerance)
            continue;
        if (!GroupShown(game, group))
            continue;  // a hidden group joins nothing
        // The neighbour set depends on the top group alone: one pass serves every candidate.
        if (!collected) {
            puzzle.CollectNeighbours();
            collected = true;
        }
        bool touches = false;
        for (const Piece* p = group; p && !touches; p = p->next.get()) {
            const auto k = static_cast<std::uint32_t>(p->record->index);
            touches = k < puzzle.NeighbourWordCount() * 32 && (puzzle.neighbourBits[k / 32] >> (k % 32) & 1u) != 0;
        }
        if (!touches)
            continue;

        if (ex != 0 || ey != 0)
            top->MoveBy(ex, ey);
        game.soundSystem.PlayJoinSound();  // heard whatever the sound switch says
        puzzle.joinFlash.ArmJoinFlash(game.playFieldWidth, game.playFieldHeight, top, group);
        top->groupSize += group->groupSize;
        Piece* last = top;
        while (last->next)
            last = last->next.get();
        last->next = std::move(groupOrder[i]);  // the chain owns the joined group from now on
        for (int j = i; j < count - 1; ++j)
            groupOrder[j] = std::move(groupOrder[j + 1]);
        puzzle.groupCount = count - 1;
        groupOrder[count - 1] = nullptr;
        puzzle.RecomputeGroupBox();
        return;  // one join per check; the next move may bring the next
    }
}

void RaiseGroup(Game& game, int index) {
    std::vector<std::unique_ptr<Piece>>& groupOrder = game.puzzle.groupOrder;
    std::unique_ptr<Piece> group = std::move(groupOrder[index]);
    MarkGroupArea(game, group.get());
    for (int j = index; j > 0; --j)
        groupOrder[j] = std::move(groupOrder[j - 1]);
    groupOrder[0] = std::move(group);
}

}  // namespace tolvi
