// The sorting aids: the edge filter, gathering and spreading with their flights, and the progress count.
#include "play/Sorting.h"

#include <algorithm>
#include <vector>

#include "core/Texts.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/FrameChanges.h"
#include "play/FreeField.h"
#include "play/Game.h"
#include "play/Join.h"
#include "puzzle/Piece.h"

namespace tolvi {

namespace {

// Room left between the boxes laid out, so that neighbouring knobs never touch.
constexpr int LayoutGap = 2;

bool HoldsEdge(const Puzzle& puzzle, const Piece* group) {
    for (const Piece* p = group; p; p = p->next.get())
        if (IsEdgePiece(p->record->index, puzzle.cols, puzzle.rows))
            return true;
    return false;
}

// The strip a border piece is gathered in: the side of the picture its place lies on, rows first.
Band SideOf(const Puzzle& puzzle, int index) {
    const int row = index / puzzle.cols;
    const int col = index % puzzle.cols;
    if (row == 0)
        return Band::Top;
    if (row == puzzle.rows - 1)
        return Band::Bottom;
    return col == 0 ? Band::Left : Band::Right;
}

// The largest group of two pieces or more, the one the player is building; null when all are single.
const Piece* LargestGroup(const Puzzle& puzzle) {
    const Piece* largest = nullptr;
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (puzzle.groupOrder[i]->groupSize >= 2 && (!largest || puzzle.groupOrder[i]->groupSize > largest->groupSize))
            largest = puzzle.groupOrder[i].get();
    return largest;
}

FieldRect BoxOf(const Piece* group) {
    return {group->boxX, group->boxY, group->boxX + group->boxWidth, group->boxY + group->boxHeight};
}

FieldRect FrameOf(const Game& game) {
    return {game.pictureLeft, game.pictureTop, game.pictureLeft + game.pictureWidth,
            game.pictureTop + game.pictureHeight};
}

std::vector<LayoutPlace> PlacesFor(const Game& game, const std::vector<FieldRect>& obstacles,
                                   const std::vector<LayoutBox>& boxes, Overflow overflow = Overflow::Stack) {
    return LayOutOnFreeField(game.playFieldWidth, game.playFieldHeight, FrameOf(game), obstacles, boxes, LayoutGap,
                             overflow);
}

// Sends the groups flying to the places the layout gave their boxes; the ones it could not place stay.
void FlyTo(Game& game, const std::vector<Piece*>& groups, const std::vector<LayoutPlace>& places) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!places[i].placed)
            continue;
        Piece* group = groups[i];
        // The flight aims the head piece's position; the layout placed the group's box.
        group->SetCommand(CommandSpread, group->record->x + places[i].x - group->boxX,
                          group->record->y + places[i].y - group->boxY);
        game.spreading = true;
    }
    // The mouse waits until every group has landed, as during any flight, and lets go of what it held.
    if (game.spreading) {
        game.flightActive = true;
        game.puzzle.dragging = false;
    }
    game.host->RequestRedraw();
}

LayoutBox BoxFor(const Piece* group, Band band) { return {group->boxWidth, group->boxHeight, band}; }

bool Busy(const Game& game) {
    return game.puzzle.groupOrder.empty() || game.puzzle.groupCount <= 0 || game.flightActive || game.autoAssembling;
}

}  // namespace

bool IsEdgePiece(int index, int cols, int rows) {
    const int row = index / cols;
    const int col = index % cols;
    return row == 0 || row == rows - 1 || col == 0 || col == cols - 1;
}

bool GroupShown(const Game& game, const Piece* group) { return !game.edgesOnly || HoldsEdge(game.puzzle, group); }

void ToggleEdgeFilter(Game& game) {
    if (!game.edgesOnly && Busy(game))
        return;
    game.edgesOnly = !game.edgesOnly;
    game.host->CheckButton(EdgesCommand, game.edgesOnly);
    game.host->RequestRedraw();
    if (!game.edgesOnly)
        return;
    Puzzle& puzzle = game.puzzle;
    puzzle.dragging = false;  // a hidden group must not go on following the mouse
    // The top group is the one the commands act on: it must be one the player can see.
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (GroupShown(game, puzzle.groupOrder[i].get())) {
            RaiseGroup(game, i);
            break;
        }
}

void GatherEdges(Game& game) {
    if (Busy(game))
        return;
    Puzzle& puzzle = game.puzzle;
    const auto gathered = [&](const Piece* group) {
        return group->groupSize == 1 && IsEdgePiece(group->record->index, puzzle.cols, puzzle.rows);
    };
    // The single border pieces come to the top, in the order they had.
    const auto end = std::stable_partition(puzzle.groupOrder.begin(), puzzle.groupOrder.begin() + puzzle.groupCount,
                                           [&](const std::unique_ptr<Piece>& group) { return gathered(group.get()); });
    std::vector<Piece*> groups;
    for (auto group = puzzle.groupOrder.begin(); group != end; ++group)
        groups.push_back(group->get());
    std::vector<LayoutBox> boxes;
    for (const Piece* group : groups)
        boxes.push_back(BoxFor(group, SideOf(puzzle, group->record->index)));
    // The groups the player has joined stay where they lie, and the rows go round them.
    std::vector<FieldRect> obstacles;
    for (auto group = end; group != puzzle.groupOrder.begin() + puzzle.groupCount; ++group)
        if ((*group)->groupSize >= 2)
            obstacles.push_back(BoxOf(group->get()));
    std::vector<LayoutPlace> places = PlacesFor(game, obstacles, boxes);

    // The single inner pieces the rows would hide move aside: to free room clear of the rows, one over
    // each other there when it is short, and beyond that into the picture's place, where they belong.
    std::vector<FieldRect> rows;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (places[i].placed)
            rows.push_back({places[i].x, places[i].y, places[i].x + boxes[i].width, places[i].y + boxes[i].height});
    std::vector<Piece*> aside;
    std::vector<LayoutBox> asideBoxes;
    for (auto group = end; group != puzzle.groupOrder.begin() + puzzle.groupCount; ++group) {
        const FieldRect box = BoxOf(group->get());
        if ((*group)->groupSize == 1 &&
            std::any_of(rows.begin(), rows.end(), [&](const FieldRect& r) { return r.Overlaps(box); })) {
            aside.push_back(group->get());
            asideBoxes.push_back(BoxFor(group->get(), Band::Any));
        }
    }
    obstacles.insert(obstacles.end(), rows.begin(), rows.end());
    const std::vector<LayoutPlace> asidePlaces = PlacesFor(game, obstacles, asideBoxes, Overflow::FrameWhenFull);
    groups.insert(groups.end(), aside.begin(), aside.end());
    places.insert(places.end(), asidePlaces.begin(), asidePlaces.end());
    FlyTo(game, groups, places);
}

void SpreadOut(Game& game) {
    if (Busy(game))
        return;
    const Puzzle& puzzle = game.puzzle;
    const Piece* kept = LargestGroup(puzzle);
    std::vector<Piece*> groups;
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (puzzle.groupOrder[i].get() != kept && GroupShown(game, puzzle.groupOrder[i].get()))
            groups.push_back(puzzle.groupOrder[i].get());
    // Larger groups first, and of those the larger boxes, so that the rows fill tightly.
    std::stable_sort(groups.begin(), groups.end(), [](const Piece* a, const Piece* b) {
        if (a->groupSize != b->groupSize)
            return a->groupSize > b->groupSize;
        return a->boxWidth * a->boxHeight > b->boxWidth * b->boxHeight;
    });
    std::vector<LayoutBox> boxes;
    for (const Piece* group : groups)
        boxes.push_back(BoxFor(group, Band::Any));
    std::vector<FieldRect> obstacles;
    if (kept)
        obstacles.push_back(BoxOf(kept));
    FlyTo(game, groups, PlacesFor(game, obstacles, boxes));
}

void StepSpreading(Game& game) {
    if (!game.spreading)
        return;
    const Puzzle& puzzle = game.puzzle;
    bool flying = false;
    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* group = puzzle.groupOrder[i].get();
        if (group->command != CommandSpread)
            continue;
        if (group->record->x == group->targetX && group->record->y == group->targetY) {
            group->command = 0;
            continue;
        }
        MarkGroupArea(game, group);  // where it was
        group->StepTowardsTarget();
        MarkGroupArea(game, group);
        flying = true;
    }
    if (!flying) {
        game.spreading = false;
        game.flightActive = false;
    }
}

void EndSorting(Game& game) {
    if (game.spreading)
        game.flightActive = false;
    game.spreading = false;
    if (game.edgesOnly)
        game.host->CheckButton(EdgesCommand, false);
    game.edgesOnly = false;
}

int JoinedPieces(const Puzzle& puzzle) {
    int single = 0;
    for (int i = 0; i < puzzle.groupCount; ++i)
        single += puzzle.groupOrder[i]->groupSize == 1 ? 1 : 0;
    for (int k = 0; k < puzzle.selectionCount; ++k)
        single += puzzle.selection[k]->groupSize == 1 ? 1 : 0;
    return puzzle.cols * puzzle.rows - single;
}

std::string ProgressText(int joined, int total, std::uint32_t language) {
    return TextWith(TextId::Progress, language, {std::to_string(joined), std::to_string(total)});
}

void ForgetProgress(Game& game) { game.progressShown.clear(); }

void UpdateProgress(Game& game) {
    const Puzzle& puzzle = game.puzzle;
    const std::string text = puzzle.active && !puzzle.groupOrder.empty()
                                 ? ProgressText(JoinedPieces(puzzle), puzzle.cols * puzzle.rows, game.uiLanguage)
                                 : "";
    if (text == game.progressShown)
        return;
    game.progressShown = text;
    game.host->SetProgressText(text);
}

}  // namespace tolvi
