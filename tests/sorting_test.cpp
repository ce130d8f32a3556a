// The sorting aids through the game: which pieces are edges, the edge filter (shown, hit, joined, its
// button), gathering and spreading with their flights, the count of joined pieces, and turning both ways
// with Shift + right click and the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jpeg_test_support.h"
#include "play/Assembly.h"
#include "play/FreeField.h"
#include "play/Join.h"
#include "play/Layout.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "play_fixture.h"
#include "shell/Commands.h"
#include "shell/Toolbars.h"
#include "started_game.h"

using namespace tolvi;

namespace {

class SortingTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Start(7, 7);
    }
    // A smooth 640 x 480 picture made here, so that no piece looks like the ground.
    void WriteStillPicture(const std::string& path) override {
        std::vector<std::uint8_t> rgb(640 * 480 * 3);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
                p[0] = static_cast<std::uint8_t>(x * 255 / 639);
                p[1] = static_cast<std::uint8_t>(y * 255 / 479);
                p[2] = 200;
            }
        const std::vector<std::uint8_t> jpeg = jpegtest::EncodeJpeg(rgb, 640, 480, 3, JCS_RGB);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }

    static FieldRect Box(const Piece* g) { return {g->boxX, g->boxY, g->boxX + g->boxWidth, g->boxY + g->boxHeight}; }
    FieldRect Frame() {
        return {game.pictureLeft, game.pictureTop, game.pictureLeft + game.pictureWidth,
                game.pictureTop + game.pictureHeight};
    }
    // Ticks until every flight of a spread or a gathering has landed; how many it took.
    int Land() {
        int ticks = 0;
        while (game.spreading && ticks < 200) {
            host.Tick();
            ++ticks;
        }
        return ticks;
    }
    // Lays the group holding b exactly against the group holding a, both upright, and joins them.
    void Join(int a, int b) {
        Piece* ga = GroupOf(a);
        Piece* gb = GroupOf(b);
        TurnTo(ga, 0);
        TurnTo(gb, 0);
        const PieceRecord* ra = nullptr;
        for (const Piece* p = ga; p; p = p->next.get())
            if (p->record->index == a)
                ra = p->record.get();
        const PieceRecord* rb = nullptr;
        for (const Piece* p = gb; p; p = p->next.get())
            if (p->record->index == b)
                rb = p->record.get();
        gb->MoveBy(ra->x + rb->homeX - ra->homeX - rb->x, ra->y + rb->homeY - ra->homeY - rb->y);
        Raise(gb);
        const int before = game.puzzle.groupCount;
        JoinCheck(game);
        ASSERT_EQ(game.puzzle.groupCount, before - 1) << a << " and " << b;
    }
    // How deep the groups' boxes lie over the field, looked at every other pixel: the most over any spot,
    // and the mean over the spots they cover.
    struct Cover {
        int deepest = 0;
        double mean = 0;
    };
    Cover CoverOf(const std::vector<Piece*>& groups) {
        Cover cover;
        long spots = 0, total = 0;
        for (int y = 0; y < game.playFieldHeight; y += 2)
            for (int x = 0; x < game.playFieldWidth; x += 2) {
                int over = 0;
                for (const Piece* g : groups) {
                    const FieldRect r = Box(g);
                    over += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1 ? 1 : 0;
                }
                cover.deepest = std::max(cover.deepest, over);
                spots += over > 0 ? 1 : 0;
                total += over;
            }
        cover.mean = spots ? static_cast<double>(total) / static_cast<double>(spots) : 0;
        return cover;
    }
    static int CountOverlaps(const std::vector<Piece*>& groups, int& worst) {
        int pairs = 0;
        worst = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            int mine = 0;
            for (std::size_t j = 0; j < groups.size(); ++j)
                if (i != j && Box(groups[i]).Overlaps(Box(groups[j])))
                    ++mine;
            pairs += mine;
            worst = std::max(worst, mine);
        }
        return pairs / 2;
    }
};

TEST_F(SortingTest, EdgePiecesAreThoseOfTheFirstAndLastRowsAndColumns) {
    const struct {
        int index, cols, rows;
        bool edge;
    } cases[] = {
        {0, 7, 7, true},        {6, 7, 7, true},       {3, 7, 7, true},        {7, 7, 7, true},
        {13, 7, 7, true},       {8, 7, 7, false},      {24, 7, 7, false},      {40, 7, 7, false},
        {42, 7, 7, true},       {48, 7, 7, true},      {0, 2, 2, true},        {3, 2, 2, true},
        {5, 4, 3, false},       {6, 4, 3, false},      {7, 4, 3, true},        {4, 4, 3, true},
        {101, 100, 100, false}, {199, 100, 100, true}, {9900, 100, 100, true}, {9898, 100, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEdgePiece(c.index, c.cols, c.rows), c.edge) << c.index << " of " << c.cols << " x " << c.rows;
}

TEST_F(SortingTest, WithTheEdgeFilterInnerPiecesAreNeitherDrawnNorTakenNorJoined) {
    Piece* inner = GroupOf(8);
    Piece* edge = GroupOf(1);
    Isolate({inner, edge});
    TurnTo(inner, 0);
    PlaceAt(inner, 300, 250);
    const Point at = InsidePoint(inner);
    host.Tick();
    const std::uint16_t withPiece = FramePixel(at.first, at.second);

    KeyUp('E');
    EXPECT_EQ(game.edgesOnly, 1);
    EXPECT_TRUE(host.buttons[EdgesCommand].checked);
    EXPECT_TRUE(host.redrawPending);  // what the field shows has changed
    EXPECT_NE(game.puzzle.groupOrder[0].get(), inner);  // the top group is one the player sees
    host.Tick();
    const std::uint16_t filtered = FramePixel(at.first, at.second);
    LeftDown(at.first, at.second);
    EXPECT_EQ(game.puzzle.dragging, 0);
    LeftUp(at.first, at.second);
    // An edge piece laid exactly against the hidden one does not join it.
    TurnTo(edge, 0);
    PlaceAt(edge, inner->record->x + edge->record->homeX - inner->record->homeX,
            inner->record->y + edge->record->homeY - inner->record->homeY);
    Raise(edge);
    const int groups = game.puzzle.groupCount;
    JoinCheck(game);
    EXPECT_EQ(game.puzzle.groupCount, groups);

    // The button does what the key does: everything comes back.
    host.Send(WindowId::Main, MsgCommand, EdgesCommand);
    EXPECT_EQ(game.edgesOnly, 0);
    EXPECT_FALSE(host.buttons[EdgesCommand].checked);
    JoinCheck(game);
    EXPECT_EQ(game.puzzle.groupCount, groups - 1);
    PlaceAt(GroupOf(8), 5000, 5000);
    host.Tick();
    const std::uint16_t ground = FramePixel(at.first, at.second);
    EXPECT_NE(withPiece, ground);
    EXPECT_EQ(filtered, ground);
}

TEST_F(SortingTest, JoinNeighbourWithTheEdgeFilterFetchesOnlyEdgePiecesAndAssemblyShowsAllFirst) {
    // Piece 43 of the bottom row has the inner 36 above it and the edge pieces 42 and 44 beside it; with
    // one word of neighbours the lowest is fetched: 36 of all pieces, 42 of the edges.
    for (const bool filter : {false, true}) {
        SCOPED_TRACE(filter ? "edges only" : "all pieces");
        Start(7, 7);
        if (filter)
            KeyUp('E');
        Raise(GroupOf(43));
        const Piece* fetched = JoinNeighbour(game);
        ASSERT_NE(fetched, nullptr);
        EXPECT_EQ(fetched->record->index, filter ? 42 : 36);
    }
    game.puzzle.groupOrder[0]->command = 0;
    KeyUp('A');
    EXPECT_EQ(game.autoAssembling, 1);
    EXPECT_EQ(game.edgesOnly, 0);
    EXPECT_FALSE(host.buttons[EdgesCommand].checked);
}

TEST_F(SortingTest, GatheringSendsEachSingleEdgePieceToTheStripOfItsSide) {
    Start(16, 12);
    ShrinkPicture(game);  // room for a row along every side
    ShrinkPicture(game);
    Join(20, 21);  // inner pieces, and a group: neither is gathered
    Join(0, 1);  // a group of edge pieces stays where it is
    const Point kept = Position(GroupOf(0));
    const Point innerAt = Position(GroupOf(20));
    KeyUp('G');
    EXPECT_EQ(game.flightActive, 1);
    // Mid-flight the mouse is ignored.
    const Point top = InsidePoint(game.puzzle.groupOrder[0].get());
    LeftDown(top.first, top.second);
    EXPECT_EQ(game.puzzle.dragging, 0);
    const int ticks = Land();
    EXPECT_GT(ticks, 1);
    EXPECT_LE(ticks, 12);  // a short flight: at most 100 pixels a frame along each axis
    EXPECT_EQ(game.flightActive, 0);
    EXPECT_EQ(Position(GroupOf(0)), kept);
    EXPECT_EQ(Position(GroupOf(20)), innerAt);
    std::vector<Piece*> gathered;
    for (int i = 0; i < game.puzzle.groupCount; ++i) {
        Piece* g = game.puzzle.groupOrder[i].get();
        const int index = g->record->index;
        if (g->groupSize != 1 || !IsEdgePiece(index, 16, 12))
            continue;
        gathered.push_back(g);
        EXPECT_EQ(i, static_cast<int>(gathered.size()) - 1) << "gathered pieces lie on top";
        const FieldRect r = Box(g);
        const FieldRect f = Frame();
        const int row = index / 16, col = index % 16;
        const bool onItsSide = row == 0    ? r.y1 <= f.y0
                               : row == 11 ? r.y0 >= f.y1
                               : col == 0  ? r.x1 <= f.x0
                                           : r.x0 >= f.x1;
        EXPECT_TRUE(onItsSide) << index;
    }
    EXPECT_EQ(gathered.size(), 2u * 16 + 2 * 10 - 2);
    int worst = 0;
    EXPECT_EQ(CountOverlaps(gathered, worst), 0);
}

TEST_F(SortingTest, GatheredEdgePiecesCoverNoOtherPieceAndTheInnerOnesInTheirWayMoveAside) {
    const struct {
        const char* name;
        int cols, rows;
        int shrinks;  // of the picture, for room around it
        bool room;  // whether the free field has room left for the inner pieces after the rows
    } cases[] = {
        {"room around the picture", 16, 12, 2, true},
        {"a free field the rows fill", 10, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.cols, c.rows);
        for (int i = 0; i < c.shrinks; ++i)
            ShrinkPicture(game);
        Join(c.cols + 1, c.cols + 2);  // an inner group, which stays
        const Point groupAt = Position(GroupOf(c.cols + 1));
        // Single inner pieces lying where the rows may run: in the corners and midway along each side.
        const int w = game.playFieldWidth, h = game.playFieldHeight;
        const Point spots[] = {{0, 0}, {w / 2, 0}, {0, h / 2}, {w, h / 2}, {w / 2, h}, {w, h}};
        std::vector<Piece*> inWay;
        for (int k = 0; k < 6; ++k) {
            Piece* g = GroupOf((2 + k / 3) * c.cols + 2 + k % 3);
            g->MoveBy(std::clamp(spots[k].first, 0, w - g->boxWidth) - g->boxX,
                      std::clamp(spots[k].second, 0, h - g->boxHeight) - g->boxY);
            inWay.push_back(g);
        }
        std::vector<Point> inWayAt;
        for (const Piece* g : inWay)
            inWayAt.push_back(Position(g));
        KeyUp('G');
        Land();
        EXPECT_EQ(Position(GroupOf(c.cols + 1)), groupAt);
        std::vector<Piece*> gathered, others;
        for (Piece* g : Order())
            (g->groupSize == 1 && IsEdgePiece(g->record->index, c.cols, c.rows) ? gathered : others).push_back(g);
        ASSERT_EQ(gathered.size(), static_cast<std::size_t>(2 * c.cols + 2 * c.rows - 4));
        for (const Piece* e : gathered)
            for (const Piece* o : others)
                EXPECT_FALSE(Box(e).Overlaps(Box(o))) << "edge " << e->record->index << " over " << o->record->index;
        // Those the rows would have covered moved; with room left they stay off the picture's place,
        // without, that is where they go.
        int moved = 0, inFrame = 0;
        for (std::size_t k = 0; k < inWay.size(); ++k) {
            if (Position(inWay[k]) == inWayAt[k])
                continue;
            ++moved;
            inFrame += Box(inWay[k]).Overlaps(Frame()) ? 1 : 0;
        }
        EXPECT_GE(moved, 4);
        if (c.room)
            EXPECT_EQ(inFrame, 0);
        else
            EXPECT_GT(inFrame, 0);
        int worst = 0;
        EXPECT_EQ(CountOverlaps(inWay, worst), 0);
    }
}

TEST_F(SortingTest, SpreadingLaysEveryGroupButTheLargestApartAroundTheFrameLargestFirst) {
    Start(14, 10);
    ShrinkPicture(game);
    ShrinkPicture(game);
    Join(30, 31);  // the largest group, three pieces, stays
    Join(30, 44);
    Join(60, 61);  // the next largest is laid first: at the top left corner
    const Point kept = Position(GroupOf(30));
    KeyUp('D');
    Land();
    EXPECT_EQ(Position(GroupOf(30)), kept);
    EXPECT_EQ(GroupOf(60)->boxX, 0);
    EXPECT_EQ(GroupOf(60)->boxY, 0);
    const std::vector<Piece*> groups = Order();
    int worst = 0;
    EXPECT_EQ(CountOverlaps(groups, worst), 0);
    for (const Piece* g : groups) {
        if (g == GroupOf(30))
            continue;
        EXPECT_FALSE(Box(g).Overlaps(Frame())) << g->record->index;
        EXPECT_GE(g->boxX, 0);
        EXPECT_GE(g->boxY, 0);
        EXPECT_LE(g->boxX + g->boxWidth, game.playFieldWidth);
        EXPECT_LE(g->boxY + g->boxHeight, game.playFieldHeight);
    }
}

TEST_F(SortingTest, SpreadingMoreThanTheFieldHoldsStacksThePiecesEvenlyAroundTheFrameNeverOnIt) {
    // On the 800 x 600 field the pieces of the 640 x 480 picture are far too many for the free field
    // around it, and some too deep for its strips.
    const std::pair<int, int> grids[] = {{7, 7}, {10, 10}, {16, 12}};
    for (const auto& [cols, rows] : grids) {
        SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
        Start(cols, rows);
        ASSERT_EQ(game.playFieldWidth, 800);
        KeyUp('D');
        Land();
        const std::vector<Piece*> groups = Order();
        const FieldRect f = Frame();
        for (const Piece* g : groups) {
            const FieldRect r = Box(g);
            const int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
            EXPECT_FALSE(cx >= f.x0 && cx < f.x1 && cy >= f.y0 && cy < f.y1) << g->record->index;
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= game.playFieldWidth && r.y1 <= game.playFieldHeight)
                << g->record->index;
        }
        int worst = 0;
        EXPECT_GT(CountOverlaps(groups, worst), 0);
        // The pieces lie as deep as their area over the ground they cover makes them, give or take a piece
        // where stacks of unlike sizes meet.
        const Cover cover = CoverOf(groups);
        EXPECT_LE(cover.deepest, static_cast<int>(cover.mean) + 2) << cover.mean;
    }
}

TEST_F(SortingTest, SortingKeysWaitWhileAFlightOrASelectionIsOn) {
    const Point before = Position(game.puzzle.groupOrder[5].get());
    game.flightActive = true;
    KeyUp('D');
    KeyUp('G');
    KeyUp('E');
    EXPECT_EQ(game.spreading, 0);
    EXPECT_EQ(game.edgesOnly, 0);
    game.flightActive = false;
    game.puzzle.rubberBand = true;  // a rectangle being drawn
    KeyUp('D');
    KeyUp('E');
    EXPECT_EQ(game.spreading, 0);
    EXPECT_EQ(game.edgesOnly, 0);
    EXPECT_EQ(Position(game.puzzle.groupOrder[5].get()), before);
}

TEST_F(SortingTest, TheCountRisesWithEveryJoinInBothLanguagesAndStartsAgainWithANewPuzzle) {
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 0 / 49");
    Join(8, 9);
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 2 / 49");
    Join(8, 15);
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 3 / 49");
    Join(30, 31);  // a second group counts as well
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 5 / 49");
    Join(15, 22);
    Join(22, 23);
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 7 / 49");
    Join(23, 30);  // two groups become one: no piece is newly joined
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 7 / 49");
    // A held selection keeps its groups counted.
    SelectEverything(game);
    ASSERT_GT(game.puzzle.selectionCount, 0);
    host.Tick();
    EXPECT_EQ(host.progressText, "Joined 7 / 49");
    ReleaseSelection(game);
    host.Send(WindowId::Main, MsgCommand, 31);
    host.Tick();
    EXPECT_EQ(host.progressText, "Собрано 7 / 49");
    Start(4, 3);
    host.Tick();
    EXPECT_EQ(host.progressText, "Собрано 0 / 12");
    // A flight's join shows in the frame of its arrival.
    KeyUp('J');
    for (int ticks = 0; game.flightActive && ticks < 50; ++ticks)
        host.Tick();
    EXPECT_EQ(host.progressText, "Собрано 2 / 12");
    EXPECT_EQ(ProgressText(312, 1000, LanguageEnglish), "Joined 312 / 1000");
    EXPECT_EQ(ProgressText(10000, 10000, LanguageRussian), "Собрано 10000 / 10000");
}

TEST_F(SortingTest, TheWheelTurnsClockwiseUpAndBackDownAndShiftRightClickTurnsBack) {
    const struct {
        const char* how;
        std::vector<std::pair<std::uint32_t, WParam>> messages;
        int rotation;  // quarter turns clockwise from upright
        bool raised = true;  // short of a notch nothing happens at all
    } cases[] = {
        {"right click", {{MsgRightButtonDown, 0}}, 1},
        {"Shift + right click", {{MsgRightButtonDown, MouseKeyShift}}, 3},
        {"a notch up", {{MsgMouseWheel, PackWheel(WheelNotch, 0)}}, 1},
        {"a notch down", {{MsgMouseWheel, PackWheel(-WheelNotch, 0)}}, 3},
        {"two notches down at once", {{MsgMouseWheel, PackWheel(-2 * WheelNotch, 0)}}, 2},
        {"half notches add up", {{MsgMouseWheel, PackWheel(60, 0)}, {MsgMouseWheel, PackWheel(60, 0)}}, 1},
        {"up and down", {{MsgMouseWheel, PackWheel(WheelNotch, 0)}, {MsgMouseWheel, PackWheel(-WheelNotch, 0)}}, 0},
        {"half a notch up, then a notch down",
         {{MsgMouseWheel, PackWheel(60, 0)}, {MsgMouseWheel, PackWheel(-WheelNotch, 0)}},
         3},
        {"a half notch alone", {{MsgMouseWheel, PackWheel(60, 0)}}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Start(7, 7);
        Piece* group = game.puzzle.groupOrder[6].get();
        Isolate({group});
        TurnTo(group, 0);
        PlaceAt(group, 300, 250);
        const Point at = InsidePoint(group);
        Move(at.first, at.second);
        for (const auto& [message, wParam] : c.messages)
            host.Send(WindowId::PlayField, message, wParam, PackPoint(at.first, at.second));
        EXPECT_EQ(game.puzzle.groupOrder[0].get() == group, c.raised);
        EXPECT_EQ(group->record->rotation, c.rotation);
        if (c.rotation == 0) {
            EXPECT_EQ(Position(group), Point(300, 250));  // back where it was: the turns undo each other
        }
    }
}

TEST_F(SortingTest, AWheelTurnJoinsAsARightClickDoesAndIsIgnoredWhereTurningIsNot) {
    Piece* a = GroupOf(8);
    Piece* b = GroupOf(9);
    Isolate({a, b});
    TurnTo(a, 0);
    TurnTo(b, 0);
    PlaceAt(a, 300, 250);
    PlaceAt(b, 300 + b->record->homeX - a->record->homeX, 250 + b->record->homeY - a->record->homeY);
    // One quarter clockwise about the pointer, then the wheel turns it back down into its place.
    const Point at = InsidePoint(b);
    Move(at.first, at.second);
    host.Send(WindowId::PlayField, MsgRightButtonDown, 0, PackPoint(at.first, at.second));
    host.Send(WindowId::PlayField, MsgRightButtonUp, 0, PackPoint(at.first, at.second));
    ASSERT_EQ(game.puzzle.groupCount, 49);
    host.Send(WindowId::PlayField, MsgMouseWheel, PackWheel(-WheelNotch, 0), PackPoint(at.first, at.second));
    EXPECT_EQ(game.puzzle.groupCount, 48);

    // Without turning, the wheel only raises; during a flight it does nothing at all.
    Start(7, 7, false);
    Piece* still = game.puzzle.groupOrder[3].get();
    Isolate({still});
    PlaceAt(still, 300, 250);
    const Point on = InsidePoint(still);
    Move(on.first, on.second);
    host.Send(WindowId::PlayField, MsgMouseWheel, PackWheel(WheelNotch, 0), PackPoint(on.first, on.second));
    EXPECT_EQ(game.puzzle.groupOrder[0].get(), still);
    EXPECT_EQ(still->record->rotation, 0);
    Start(7, 7);
    Piece* flying = game.puzzle.groupOrder[3].get();
    Isolate({flying});
    PlaceAt(flying, 300, 250);
    const int rotation = flying->record->rotation;
    const Point here = InsidePoint(flying);
    Move(here.first, here.second);
    game.flightActive = true;
    host.Send(WindowId::PlayField, MsgMouseWheel, PackWheel(WheelNotch, 0), PackPoint(here.first, here.second));
    game.flightActive = false;
    EXPECT_EQ(flying->record->rotation, rotation);
    EXPECT_EQ(game.puzzle.groupOrder[3].get(), flying);
}

}  // namespace
