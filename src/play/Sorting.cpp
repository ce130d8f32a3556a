// The sorting aids: the edge filter, gathering and spreading with their flights, and the progress count.
#include "play/Sorting.h"

#include <algorithm>
#include <vector>

#include "platform/Host.h"
#include "play/FrameChanges.h"
#include "play/FreeField.h"
#include "play/PlayGlobals.h"
#include "puzzle/Piece.h"
#include "shell/Globals.h"
#include "shell/Toolbars.h"

namespace tolvi {

namespace {

// The count the label shows now.
std::string progressShown;

// Room left between the boxes laid out, so that neighbouring knobs never touch.
constexpr int LayoutGap = 2;

bool HoldsEdge(const Piece* group) {
    for (const Piece* p = group; p; p = p->next.get())
        if (IsEdgePiece(p->record->index, puzzle.cols, puzzle.rows))
            return true;
    return false;
}

// The strip a border piece is gathered in: the side of the picture its place lies on, rows first.
Band SideOf(int index) {
    const int row = index / puzzle.cols;
    const int col = index % puzzle.cols;
    if (row == 0)
        return Band::Top;
    if (row == puzzle.rows - 1)
        return Band::Bottom;
    return col == 0 ? Band::Left : Band::Right;
}

// The largest group of two pieces or more, the one the player is building; null when all are single.
const Piece* LargestGroup() {
    const Piece* largest = nullptr;
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (puzzle.groupOrder[i]->groupSize >= 2 && (!largest || puzzle.groupOrder[i]->groupSize > largest->groupSize))
            largest = puzzle.groupOrder[i];
    return largest;
}

FieldRect BoxOf(const Piece* group) {
    return {group->boxX, group->boxY, group->boxX + group->boxWidth, group->boxY + group->boxHeight};
}

// Sends the groups flying to the places the layout gives their boxes; the ones it could not place stay.
void FlyTo(const std::vector<Piece*>& groups, const std::vector<LayoutBox>& boxes) {
    const FieldRect frame{pictureLeft, pictureTop, pictureLeft + pictureWidth, pictureTop + pictureHeight};
    std::vector<FieldRect> obstacles;
    if (const Piece* kept = LargestGroup(); kept && std::find(groups.begin(), groups.end(), kept) == groups.end())
        obstacles.push_back(BoxOf(kept));
    const std::vector<LayoutPlace> places =
        LayOutOnFreeField(playFieldWidth, playFieldHeight, frame, obstacles, boxes, LayoutGap);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!places[i].placed)
            continue;
        Piece* group = groups[i];
        // The flight aims the head piece's position; the layout placed the group's box.
        group->SetCommand(CommandSpread, group->record->x + places[i].x - group->boxX,
                          group->record->y + places[i].y - group->boxY);
        spreading = true;
    }
    // The mouse waits until every group has landed, as during any flight, and lets go of what it held.
    if (spreading) {
        flightActive = true;
        puzzle.dragging = 0;
    }
    TheHost().RequestRedraw();
}

LayoutBox BoxFor(const Piece* group, Band band) { return {group->boxWidth, group->boxHeight, band}; }

bool Busy() { return !puzzle.groupOrder || puzzle.groupCount <= 0 || flightActive || autoAssembling; }

}  // namespace

bool IsEdgePiece(int index, int cols, int rows) {
    const int row = index / cols;
    const int col = index % cols;
    return row == 0 || row == rows - 1 || col == 0 || col == cols - 1;
}

bool GroupShown(const Piece* group) { return !edgesOnly || HoldsEdge(group); }

void ToggleEdgeFilter() {
    if (!edgesOnly && Busy())
        return;
    edgesOnly = !edgesOnly;
    TheHost().CheckButton(EdgesCommand, edgesOnly);
    TheHost().RequestRedraw();
    if (!edgesOnly)
        return;
    puzzle.dragging = 0;  // a hidden group must not go on following the mouse
    // The top group is the one the commands act on: it must be one the player can see.
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (GroupShown(puzzle.groupOrder[i])) {
            puzzle.RaiseGroup(i);
            break;
        }
}

void GatherEdges() {
    if (Busy())
        return;
    // The single border pieces come to the top, in the order they had, over whatever lies along the sides.
    Piece** const end =
        std::stable_partition(puzzle.groupOrder, puzzle.groupOrder + puzzle.groupCount, [](const Piece* group) {
            return group->groupSize == 1 && IsEdgePiece(group->record->index, puzzle.cols, puzzle.rows);
        });
    const std::vector<Piece*> groups(puzzle.groupOrder, end);
    std::vector<LayoutBox> boxes;
    for (const Piece* group : groups)
        boxes.push_back(BoxFor(group, SideOf(group->record->index)));
    FlyTo(groups, boxes);
}

void SpreadOut() {
    if (Busy())
        return;
    const Piece* kept = LargestGroup();
    std::vector<Piece*> groups;
    for (int i = 0; i < puzzle.groupCount; ++i)
        if (puzzle.groupOrder[i] != kept && GroupShown(puzzle.groupOrder[i]))
            groups.push_back(puzzle.groupOrder[i]);
    // Larger groups first, and of those the larger boxes, so that the rows fill tightly.
    std::stable_sort(groups.begin(), groups.end(), [](const Piece* a, const Piece* b) {
        if (a->groupSize != b->groupSize)
            return a->groupSize > b->groupSize;
        return a->boxWidth * a->boxHeight > b->boxWidth * b->boxHeight;
    });
    std::vector<LayoutBox> boxes;
    for (const Piece* group : groups)
        boxes.push_back(BoxFor(group, Band::Any));
    FlyTo(groups, boxes);
}

void StepSpreading() {
    if (!spreading)
        return;
    bool flying = false;
    for (int i = 0; i < puzzle.groupCount; ++i) {
        Piece* group = puzzle.groupOrder[i];
        if (group->command != CommandSpread)
            continue;
        if (group->record->x == group->targetX && group->record->y == group->targetY) {
            group->command = 0;
            continue;
        }
        MarkGroupArea(group);  // where it was
        group->StepTowardsTarget();
        MarkGroupArea(group);
        flying = true;
    }
    if (!flying) {
        spreading = false;
        flightActive = false;
    }
}

void EndSorting() {
    if (spreading)
        flightActive = false;
    spreading = false;
    if (edgesOnly)
        TheHost().CheckButton(EdgesCommand, false);
    edgesOnly = false;
}

int JoinedPieces() {
    int single = 0;
    for (int i = 0; i < puzzle.groupCount; ++i)
        single += puzzle.groupOrder[i]->groupSize == 1 ? 1 : 0;
    for (int k = 0; k < puzzle.selectionCount; ++k)
        single += puzzle.selection[k]->groupSize == 1 ? 1 : 0;
    return puzzle.cols * puzzle.rows - single;
}

std::string ProgressText(int joined, int total, std::uint32_t language) {
    const std::string count = std::to_string(joined) + " / " + std::to_string(total);
    return (language == LanguageRussian ? "Собрано " : "Joined ") + count;
}

void ForgetProgress() { progressShown.clear(); }

void UpdateProgress() {
    const std::string text =
        puzzle.active && puzzle.groupOrder ? ProgressText(JoinedPieces(), puzzle.cols * puzzle.rows, uiLanguage) : "";
    if (text == progressShown)
        return;
    progressShown = text;
    TheHost().SetProgressText(text);
}

}  // namespace tolvi
