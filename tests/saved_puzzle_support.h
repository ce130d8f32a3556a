// A running game through the fake host for save and restore tests, the content offsets of a saved
// puzzle, and a snapshot of every group to compare games by.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/ByteWriter.h"
#include "pictures/PictureSource.h"
#include "platform/fake/FakeHost.h"
#include "play/Game.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

namespace tolvi {

using Bytes = std::vector<std::uint8_t>;

using VectorWriter = MemoryWriter;

// Where the fields lie in a content whose picture path has pathLength characters.
struct ContentLayout {
    std::size_t pathLength;
    std::size_t Width() const { return 5 + pathLength; }
    std::size_t Height() const { return 9 + pathLength; }
    std::size_t Pitch() const { return 13 + pathLength; }
    std::size_t Cols() const { return 60017 + pathLength; }
    std::size_t Rows() const { return 60021 + pathLength; }
    std::size_t RotationFlag() const { return 60025 + pathLength; }
    std::size_t ClockFlag() const { return 60029 + pathLength; }
    std::size_t Elapsed() const { return 60033 + pathLength; }
    std::size_t GroupCount() const { return 60041 + pathLength; }
    std::size_t Groups() const { return 60045 + pathLength; }
};
constexpr std::size_t GroupHeaderSize = 16;
constexpr std::size_t PieceRecordSize = 200;

inline void PutU32(Bytes& content, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        content[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint32_t GetU32(const Bytes& content, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | content[at + i];
    return value;
}
inline void PutF32(Bytes& content, std::size_t at, float value) {
    PutU32(content, at, std::bit_cast<std::uint32_t>(value));
}

// Writes a content through the block stream, as a saved file.
inline bool WriteSavedFile(const std::string& path, const Bytes& content) {
    PuzzleStream stream(path, true);
    return stream.WriteBytes(content.data(), content.size()) && stream.Close();
}

// One piece as it lies, and a whole game's groups in stacking order.
struct PieceState {
    int index, x, y, width, height, rotation;
    bool operator==(const PieceState&) const = default;
};
struct GroupState {
    int size, boxX, boxY, boxWidth, boxHeight;
    std::vector<PieceState> pieces;  // in chain order
    bool operator==(const GroupState&) const = default;
};
inline void PrintTo(const GroupState& group, std::ostream* out) {
    *out << "group of " << group.size << " at (" << group.boxX << ", " << group.boxY << ") " << group.boxWidth << " x "
         << group.boxHeight << ":";
    for (const PieceState& p : group.pieces)
        *out << " #" << p.index << " (" << p.x << ", " << p.y << ") " << p.width << " x " << p.height << " r"
             << p.rotation;
}
inline std::vector<GroupState> Snapshot(const Puzzle& puzzle) {
    std::vector<GroupState> groups;
    for (int i = 0; i < puzzle.groupCount; ++i) {
        const Piece* head = puzzle.groupOrder[i].get();
        GroupState group{head->groupSize, head->boxX, head->boxY, head->boxWidth, head->boxHeight, {}};
        for (const Piece* p = head; p; p = p->next.get()) {
            const PieceRecord& r = *p->record;
            group.pieces.push_back({r.index, r.x, r.y, r.width, r.height, r.rotation});
        }
        groups.push_back(group);
    }
    return groups;
}

// The program started on the fake host, in English, with its built-in 7 x 7 puzzle on the field.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        host.codePage1251 = false;
        ASSERT_TRUE(Init(game));
    }
    void TearDown() override { Shutdown(game); }

    std::vector<GroupState> Snapshot() const { return tolvi::Snapshot(game.puzzle); }

    // The content the game would save now, with the picture path it holds.
    Bytes CurrentContent() const {
        const Puzzle& puzzle = game.puzzle;
        VectorWriter writer;
        Image preview;
        AllocateImage(preview, 200, 150, 400, 16);
        WriteSavedStart(writer, puzzle.pictureSource->fileName, preview, puzzle.cols, puzzle.rows,
                        puzzle.rotationAllowed != 0, puzzle.clockShown != 0, puzzle.elapsedMs, puzzle.groupCount);
        for (int i = 0; i < puzzle.groupCount; ++i)
            puzzle.groupOrder[i]->Save(writer, game.playFieldWidth, game.playFieldHeight);
        return writer.content;
    }
    ContentLayout Layout() const { return {std::strlen(game.puzzle.pictureSource->fileName)}; }

    FakeHost host;  // before the game, which points to it
    ShellWindow window;
    Game game{host, window};
};

}  // namespace tolvi
