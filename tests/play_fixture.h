// A started program on the fake host, in a folder of its own, with helpers to lay out pieces and play as
// a player would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "jpeg_test_support.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "play/Join.h"
#include "play/NewGame.h"
#include "play/PlayFrame.h"
#include "play/PlayGlobals.h"
#include "play/RecordTable.h"
#include "puzzle/Piece.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

namespace tolvi {

class PlayFixture : public ::testing::Test {
protected:
    using Point = std::pair<int, int>;

    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        host.metrics = {3, 3, 19, 1280, 1024};
        ASSERT_TRUE(Init(game));
        // A still picture beside the program, so that frames differ only by what the play did.
        WriteStillPicture(game.programDirectory + StillPicture);
    }
    // Writes the JPEG the puzzles are cut from, a 640 x 480 photo; a fixture may make its own instead.
    virtual void WriteStillPicture(const std::string& path) { jpegtest::WritePhoto(path, 640, 480); }

    static constexpr const char* StillPicture = "~~play~still.jpg";

    // The built-in puzzle's settings on a still 640 x 480 photo, cut cols x rows with a fixed seed. It is
    // untimed, so that elapsedMs holds the help commands' penalties alone.
    void Start(int cols, int rows, bool turning = true, std::uint32_t seed = 7) {
        PuzzleHeader header = game.startupPuzzle.header;
        header.SetPictureName(StillPicture);
        header.cols = cols;
        header.rows = rows;
        header.rotationAllowed = turning ? 1 : 0;
        header.clockShown = 0;
        game.random.Seed(seed);
        NewGame(game, header);
        game.puzzle.elapsedMs = 0;
    }

    int OrderOf(const Piece* group) {
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            if (game.puzzle.groupOrder[i].get() == group)
                return i;
        return -1;
    }
    // The head of the group in groupOrder holding piece `index`.
    Piece* GroupOf(int index) {
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            for (const Piece* p = game.puzzle.groupOrder[i].get(); p; p = p->next.get())
                if (p->record->index == index)
                    return game.puzzle.groupOrder[i].get();
        return nullptr;
    }
    std::vector<Piece*> Order() {
        std::vector<Piece*> order;
        for (int i = 0; i < game.puzzle.groupCount; ++i)
            order.push_back(game.puzzle.groupOrder[i].get());
        return order;
    }
    void Raise(Piece* group) { RaiseGroup(game, OrderOf(group)); }
    static void TurnTo(Piece* group, int rotation) {
        while (group->record->rotation != rotation)
            group->Rotate();
    }
    static void PlaceAt(Piece* group, int x, int y) { group->MoveBy(x - group->record->x, y - group->record->y); }
    static Point Position(const Piece* group) { return {group->record->x, group->record->y}; }
    // Moves every group but the given ones far off the field, so only these are hit, drawn and joined.
    void Isolate(const std::vector<Piece*>& kept) {
        for (int i = 0; i < game.puzzle.groupCount; ++i) {
            Piece* g = game.puzzle.groupOrder[i].get();
            bool keep = false;
            for (const Piece* k : kept)
                keep |= k == g;
            if (!keep)
                PlaceAt(g, 5000 + 200 * i, 5000);
        }
    }
    // A field point on the group's head piece (inside its mask), as near its box centre as there is one.
    static Point InsidePoint(Piece* group) {
        const PieceRecord& r = *group->record;
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        for (int d = 0; d < r.width + r.height; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx)
                    if (group->HitTest(cx + dx, cy + dy))
                        return {cx + dx, cy + dy};
        ADD_FAILURE() << "no inside point";
        return {0, 0};
    }
    // A point inside the head piece's box where its mask is empty.
    static Point TransparentPoint(Piece* group) {
        const PieceRecord& r = *group->record;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (!group->HitTest(x, y))
                    return {x, y};
        ADD_FAILURE() << "no transparent point";
        return {0, 0};
    }

    // What the player does. Presses and releases read the position of the last move, as the game does.
    void Move(int x, int y) { host.Send(WindowId::PlayField, MsgMouseMove, 0, PackPoint(x, y)); }
    void Press(std::uint32_t message, int x, int y) {
        Move(x, y);
        host.Send(WindowId::PlayField, message, 0, PackPoint(x, y));
    }
    void LeftDown(int x, int y) { Press(MsgLeftButtonDown, x, y); }
    void LeftUp(int x, int y) { Press(MsgLeftButtonUp, x, y); }
    void RightDown(int x, int y) { Press(MsgRightButtonDown, x, y); }
    void RightUp(int x, int y) { Press(MsgRightButtonUp, x, y); }
    void KeyUp(std::uint32_t key) { host.Send(WindowId::Main, MsgKeyUp, key); }
    void KeyDown(std::uint32_t key) { host.Send(WindowId::Main, MsgKeyDown, key); }
    std::uint16_t FramePixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * host.lastFrameWidth + x) * 2;
        return static_cast<std::uint16_t>(host.lastFrame[at] | host.lastFrame[at + 1] << 8);
    }
    std::uint64_t Seconds() { return game.puzzle.elapsedMs / 1000; }
    // An image's pixels with the rows packed, as the fake host keeps the screen.
    static std::vector<std::uint8_t> Packed(const Image& image) {
        std::vector<std::uint8_t> packed(static_cast<std::size_t>(image.width) * image.height * 2);
        for (int y = 0; y < image.height; ++y)
            std::copy_n(image.Row8(y), static_cast<std::size_t>(image.width) * 2,
                        packed.data() + static_cast<std::size_t>(y) * image.width * 2);
        return packed;
    }
    // The frame of the play as it is now composed whole into an image of its own, packed: what the kept
    // back buffer and the screen must equal.
    std::vector<std::uint8_t> WholeFrame() {
        const Image* back = game.display.BackBuffer();
        Image whole;
        if (!AllocateImage(whole, back->width, back->height, back->pitch, 16))
            return {};
        const Rect all = WholeOf(back->width, back->height);
        ComposeFrame(game, &whole, {&all, 1});
        return Packed(whole);
    }

    FakeHost host;  // declared before the game, so that it outlives it
    ShellWindow window;
    Game game{host, window};
};

}  // namespace tolvi
