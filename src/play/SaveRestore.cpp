// Saving and restoring the running puzzle: the chooser, the preview, the file, and installing what a
// file held in place of the current groups.
#include "play/SaveRestore.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/ByteWriter.h"
#include "core/ImageOps.h"
#include "core/Texts.h"
#include "pictures/PictureSource.h"
#include "platform/Commands.h"
#include "platform/Host.h"
#include "play/Assembly.h"
#include "play/Clock.h"
#include "play/Game.h"
#include "play/GameWindow.h"
#include "play/Layout.h"
#include "play/NewPuzzle.h"
#include "play/PlayGlobals.h"
#include "play/PlayHandler.h"
#include "play/Selection.h"
#include "play/Sorting.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"

namespace tolvi {

namespace {

constexpr int PreviewWidth = 200;
constexpr int PreviewHeight = 150;

// Position of a head from its saved fraction of the field, cut toward zero. A fraction written as x
// divided by the field size comes back within float rounding of x, on either side of it; cutting
// 399.99998 down to 399 would move half the pieces a pixel with every save, so such a product is x.
int FromFraction(int fieldSize, float fraction) {
    const double position = static_cast<double>(fieldSize) * static_cast<double>(fraction);
    const double nearest = std::round(position);
    if (std::fabs(position - nearest) < 1e-3)
        return static_cast<int>(nearest);
    return static_cast<int>(position);
}

// The box of a whole chain, grown from its first piece so that no field size limits it.
void SetGroupBox(Piece& head) {
    const PieceRecord& first = *head.record;
    int x0 = first.x, y0 = first.y, x1 = first.x + first.width - 1, y1 = first.y + first.height - 1;
    for (const Piece* p = head.next.get(); p; p = p->next.get()) {
        const PieceRecord& r = *p->record;
        if (r.x < x0)
            x0 = r.x;
        if (r.y < y0)
            y0 = r.y;
        if (r.x + r.width - 1 > x1)
            x1 = r.x + r.width - 1;
        if (r.y + r.height - 1 > y1)
            y1 = r.y + r.height - 1;
    }
    head.boxX = x0;
    head.boxY = y0;
    head.boxWidth = x1 - x0 + 1;
    head.boxHeight = y1 - y0 + 1;
}

void DestroyGroups(Game& game) {
    Puzzle& puzzle = game.puzzle;
    // Selected groups are out of groupOrder: back with the others, so that they go too.
    ReleaseSelection(game);
    CancelAssembly(game);
    EndSorting(game);
    puzzle.dragging = false;
    puzzle.DestroyGroups();
}

// Lays the groups read from a file on the field and makes them the puzzle's.
void InstallGroups(Game& game, SavedPuzzle& saved) {
    Puzzle& puzzle = game.puzzle;
    const int cols = saved.preview.cols, rows = saved.preview.rows;
    const int pieceCount = cols * rows;
    puzzle.rotationAllowed = saved.rotationAllowed;
    puzzle.joinTolerance = saved.joinTolerance;
    // The picture size is not in the file: the masks are made for the picture as it is now.
    puzzle.cutter.MakeMasks(game.pictureWidth, game.pictureHeight, pieceCount, saved.byIndex.data());
    for (SavedGroup& group : saved.groups) {
        Piece& head = *group.head;
        SetGroupBox(head);
        if (puzzle.rotationAllowed)
            while (head.record->rotation != group.rotation)
                head.Rotate();
        head.MoveBy(FromFraction(game.playFieldWidth, group.x) - head.record->x,
                    FromFraction(game.playFieldHeight, group.y) - head.record->y);
    }

    DestroyGroups(game);
    puzzle.cols = cols;
    puzzle.rows = rows;
    puzzle.groupCount = static_cast<std::int32_t>(saved.groups.size());
    puzzle.groupOrder.resize(static_cast<std::size_t>(pieceCount));
    for (std::size_t i = 0; i < saved.groups.size(); ++i)
        puzzle.groupOrder[i] = std::move(saved.groups[i].head);
    puzzle.cutter.count = pieceCount;  // as after a cut
    puzzle.selection.resize(static_cast<std::size_t>(pieceCount));
    puzzle.AllocateNeighbourBits();
}

// The part of a stored path after its last folder separator, either kind: files saved elsewhere used '\\'.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The saved puzzle's picture in a new source: where it was (the built-in picture as this run has it);
// else by its file name beside the saved puzzle; else, when asking is allowed, where the player finds it.
// Null when none loads or the player gives up, so that a puzzle is never restored over another picture.
std::unique_ptr<PictureSource> FindSavedPicture(Game& game, const std::string& picturePath,
                                                const std::string& savedPath, bool ask) {
    const Puzzle& puzzle = game.puzzle;
    auto source = std::make_unique<PictureSource>();
    auto loads = [&](const std::string& path) {
        return source->LoadPicture(
            {*game.host, game.soundSystem, LargestPictureSize(*game.host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), puzzle.soundCounter, puzzle.animationPlaying != 0);
    };
    const std::string name = FileNameOf(picturePath);
    if (loads(PictureFromStoredName(game.startupPuzzle, picturePath)))
        return source;
    const std::string beside = FolderOf(savedPath) + name;
    if (!name.empty() && beside != picturePath && loads(beside))
        return source;
    if (!ask)
        return nullptr;

    Host& host = *game.host;
    host.SetCursor(CursorId::Normal);
    std::string chosen = name.empty() ? FolderOf(savedPath) : beside;
    const bool found =
        host.ChooseFileToOpen(TextWith(TextId::WhereIsPicture, game.uiLanguage, {name}),
                              Text(TextId::NewPuzzlePictureKinds, game.uiLanguage), PicturePatterns(), "", chosen);
    host.SetCursor(CursorId::Busy);
    // A file the player points to is known by its content, as every file the player names is.
    return found && source->LoadNamedPicture({*game.host, game.soundSystem,
                                              LargestPictureSize(*game.host, game.playFieldWidth, game.playFieldHeight),
                                              game.pictureWidth, game.pictureHeight},
                                             chosen.c_str(), puzzle.soundCounter, puzzle.animationPlaying != 0)
               ? std::move(source)
               : nullptr;
}

// Installs the saved picture's source in place of the old one.
void ReplacePicture(Game& game, std::unique_ptr<PictureSource> source) {
    Puzzle& puzzle = game.puzzle;
    puzzle.pictureSource = std::move(source);
    PictureOutdated(game);  // the picture image still holds the old puzzle's frame
    puzzle.pictureSource->ControlPicture(*game.host, puzzle.animationPlaying ? CommandPON : CommandPlFF, 1,
                                         puzzle.animationPlaying != 0);
}

}  // namespace

std::string ProposedSaveName(const std::string& picturePath) {
    const std::size_t nameStart = picturePath.find_last_of('/') + 1;  // 0 without a folder
    const std::size_t dot = picturePath.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        return picturePath + ".pzq";
    return picturePath.substr(0, dot + 1) + "pzq";
}

std::optional<std::vector<std::uint8_t>> RunningPuzzleContent(Game& game, std::size_t& groupsAt) {
    Puzzle& puzzle = game.puzzle;
    if (puzzle.groupOrder.empty())
        return std::nullopt;  // no puzzle to save
    // Selected groups are out of groupOrder; a file without them could never be restored.
    ReleaseSelection(game);
    Image& preview = puzzle.thumbnail;
    if (!AllocateImage(preview, PreviewWidth, PreviewHeight, PreviewWidth * 2, 16))
        return std::nullopt;
    ScaleImage(&preview, game.display.BackBuffer());
    const std::string picturePath = puzzle.pictureSource ? puzzle.pictureSource->fileName : "";
    MemoryWriter writer;
    WriteSavedStart(writer, StoredPictureName(game.startupPuzzle, picturePath), preview, puzzle.cols, puzzle.rows,
                    puzzle.rotationAllowed != 0, puzzle.clockShown != 0, puzzle.elapsedMs, puzzle.groupCount,
                    puzzle.joinTolerance);
    FreeImage(preview);
    groupsAt = writer.content.size();
    for (int i = 0; i < puzzle.groupCount; ++i)
        puzzle.groupOrder[i]->Save(writer, game.playFieldWidth, game.playFieldHeight);
    return std::move(writer.content);
}

bool WritePuzzleFile(const std::string& path, const std::vector<std::uint8_t>& content) {
    PuzzleStream stream(path, true);
    const bool written = stream.WriteBytes(content.data(), content.size());
    return stream.Close() && written;
}

bool SavePuzzle(Game& game) {
    const Puzzle& puzzle = game.puzzle;
    if (puzzle.groupOrder.empty())
        return false;  // no puzzle to save
    Host& host = *game.host;
    const std::string picturePath = puzzle.pictureSource ? puzzle.pictureSource->fileName : "";
    // The built-in picture's file goes with the run: its puzzle is offered among the player's documents.
    std::string path = StoredPictureName(game.startupPuzzle, picturePath) != picturePath
                           ? host.Folders().documents + std::string(game.startupPuzzle.header.Title()) + ".pzq"
                           : ProposedSaveName(picturePath);
    // A folder saved into before is offered again, with the name the puzzle suggests.
    if (!game.saveFolder.empty())
        path = game.saveFolder + path.substr(path.find_last_of('/') + 1);
    if (!host.ChooseSaveFile(path))
        return false;
    game.saveFolder = path.substr(0, path.find_last_of('/') + 1);

    std::size_t groupsAt = 0;
    const std::optional<std::vector<std::uint8_t>> content = RunningPuzzleContent(game, groupsAt);
    if (!content)
        return false;
    host.SetCursor(CursorId::Busy);
    const bool written = WritePuzzleFile(path, *content);
    host.SetCursor(CursorId::Normal);
    // The player must know the game is not on disk; whatever was at the path is left as it was.
    if (!written)
        host.MessageBox(TextWith(TextId::PuzzleNotSaved, game.uiLanguage, {path}),
                        Text(TextId::GameCaption, game.uiLanguage), true);
    return written;
}

bool RestorePuzzle(Game& game, const std::string& path, bool talkToPlayer) {
    Puzzle& puzzle = game.puzzle;
    Host& host = *game.host;
    host.SetCursor(CursorId::Busy);
    std::optional<SavedPuzzle> saved = ReadSavedPuzzle(path);
    std::unique_ptr<PictureSource> picture =
        saved ? FindSavedPicture(game, saved->preview.picturePath, path, talkToPlayer) : nullptr;
    if (!picture) {
        if (talkToPlayer)
            host.MessageBox(Text(TextId::RestoreBroken, game.uiLanguage), Text(TextId::GameCaption, game.uiLanguage),
                            false);
        host.SetCursor(CursorId::Normal);
        return false;
    }

    InstallGroups(game, *saved);
    ReplacePicture(game, std::move(picture));

    puzzle.active = true;
    puzzle.empty = false;
    host.ShowToolbar(SecondToolbar, true);
    host.ShowToolbar(ThirdToolbar, true);
    host.ShowToolbar(FourthToolbar, true);
    ResetPlayState(game);
    host.EnableButton(SaveCommand, true);
    host.SetCursor(CursorId::Normal);

    puzzle.clockShown = saved->clockShown;
    SetElapsed(puzzle, static_cast<std::uint32_t>(saved->elapsedMs),
               static_cast<std::uint32_t>(saved->elapsedMs >> 32));
    SetLastTick(puzzle, host.TickCount());
    game.finishShown = false;
    return true;
}

std::string StoredPictureName(const StartupPuzzle& startup, const std::string& picturePath) {
    if (startup.filesWritten && picturePath == startup.directory + std::string(startup.header.PictureName()))
        return startup.storedName;
    return picturePath;
}

std::string PictureFromStoredName(const StartupPuzzle& startup, const std::string& storedName) {
    if (!startup.filesWritten)
        return storedName;
    const std::string extracted = startup.directory + std::string(startup.header.PictureName());
    if (storedName == startup.storedName)
        return extracted;
    const std::string_view fileName = std::string_view(storedName).substr(storedName.find_last_of('/') + 1);
    std::error_code error;
    if (fileName == startup.header.PictureName() && !std::filesystem::exists(storedName, error))
        return extracted;
    return storedName;
}

}  // namespace tolvi
