// Starting a puzzle of the player's own picture through the same new-game path as the built-in one.
#include "play/NewPuzzle.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Texts.h"
#include "pictures/PictureSource.h"
#include "pictures/StillSize.h"
#include "platform/Host.h"
#include "play/Assembly.h"
#include "play/Clock.h"
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "play/PlayGlobals.h"
#include "play/PlayHandler.h"

namespace tolvi {

namespace {

// The longest start of text that fits `bytes` without cutting a UTF-8 character.
std::string_view FitText(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The file name without its folder and its extension.
std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return name;
}

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

PuzzleHeader NewPuzzleHeader(const Game& game, const NewPuzzleSettings& settings, int nativeWidth, int nativeHeight) {
    const Puzzle& puzzle = game.puzzle;
    const StartupPuzzle& startupPuzzle = game.startupPuzzle;
    PuzzleHeader header;
    header.fieldWidth = game.playFieldWidth;
    header.fieldHeight = game.playFieldHeight;
    // The new game fits the picture to its aspect by one side only; sized here, it keeps inside the box.
    int width = game.playFieldWidth * 4 / 5, height = game.playFieldHeight * 4 / 5;
    if (nativeWidth > 0 && nativeHeight > 0) {
        const int boxHeight = height;
        height = static_cast<int>(std::int64_t{width} * nativeHeight / nativeWidth);
        if (height > boxHeight) {
            height = boxHeight;
            width = static_cast<int>(std::int64_t{height} * nativeWidth / nativeHeight);
        }
    }
    header.pictureWidth = std::max(width, 1);
    header.pictureHeight = std::max(height, 1);
    header.cols = std::clamp(settings.cols, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
    header.rows = std::clamp(settings.rows, NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
    header.pieceCount = header.cols * header.rows;
    header.nodeVariation = std::clamp(settings.nodeVariation, 0, NewPuzzleSettings::MaxVariation);
    header.knobVariation = std::clamp(settings.knobVariation, 0, NewPuzzleSettings::MaxVariation);
    header.soundOn = puzzle.soundOn;
    header.rotationAllowed = settings.rotationAllowed ? 1 : 0;
    header.clockShown = settings.clockShown ? 1 : 0;
    // The background stays as the player has it; before any puzzle it is the built-in puzzle's.
    const bool started = puzzle.empty == 0;
    header.backgroundSolid = started ? puzzle.backgroundSolid : startupPuzzle.header.backgroundSolid;
    header.backgroundTiled = started ? puzzle.backgroundTiled : startupPuzzle.header.backgroundTiled;
    header.backgroundColour = started ? puzzle.backgroundColour : startupPuzzle.header.backgroundColour;
    header.SetPictureName(FitText(FileName(settings.picturePath), sizeof header.pictureName - 1));
    header.SetTitle(FitText(BaseName(settings.picturePath), sizeof header.title - 1));
    // The built-in puzzle's background file, the one beside the program.
    header.SetBackgroundName(startupPuzzle.header.BackgroundName());
    header.backgroundLength = PuzzleHeader::NoBackgroundData;
    return header;
}

std::string PictureTooLargeText(std::uint32_t language) {
    const std::string side = std::to_string(MaxStillSide), budget = std::to_string(MaxStillWorkBytes >> 20);
    return TextWith(TextId::PictureTooLarge, language, {side, side, budget});
}

std::string PicturePatterns() {
    std::string patterns;
    for (const std::string_view name : PictureExtensions) {
        const std::string extension(name);
        std::string upper = extension;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        patterns += (patterns.empty() ? "*." : " *.") + extension + " *." + upper;
    }
    return patterns;
}

std::unique_ptr<PictureSource> LoadNewPuzzlePicture(Game& game, const std::string& path) {
    const Puzzle& puzzle = game.puzzle;
    auto picture = std::make_unique<PictureSource>();
    if (picture->LoadNamedPicture(
            {*game.host, game.soundSystem, LargestPictureSize(*game.host, game.playFieldWidth, game.playFieldHeight),
             game.pictureWidth, game.pictureHeight},
            path.c_str(), puzzle.soundCounter, puzzle.animationPlaying != 0))
        return picture;
    std::string text = TextWith(TextId::PictureNotOpened, game.uiLanguage, {path});
    if (picture->tooLarge)
        text.append("\n").append(PictureTooLargeText(game.uiLanguage));
    game.host->MessageBox(text, Text(TextId::GameCaption, game.uiLanguage), true);
    return nullptr;
}

void StartNewPuzzle(Game& game, const NewPuzzleSettings& settings, std::unique_ptr<PictureSource> picture) {
    Puzzle& puzzle = game.puzzle;
    const PuzzleHeader header = NewPuzzleHeader(game, settings, picture->width, picture->height);
    // The bitmap the player has stays, as the colour and the tiling do; before any puzzle it is the
    // built-in puzzle's, which the header names.
    const std::string background = puzzle.empty == 0 ? std::string(puzzle.background.path) : std::string();
    CancelAssembly(game);  // its flight and its posted steps belong to the pieces about to go
    game.finishShown = false;
    puzzle.dragging = false;
    puzzle.previewShown = false;
    ResetPlayState(game);  // the selected groups go back, to be destroyed with the others
    NewGameWithPicture(game, header, std::move(picture), background);
    puzzle.joinTolerance = settings.easyJoining ? EasyJoinTolerance : DefaultJoinTolerance;
    SetElapsed(puzzle, 0, 0);
    SetLastTick(puzzle, game.host->TickCount());
}

bool StartPuzzleFromPicture(Game& game, const NewPuzzleSettings& settings) {
    std::unique_ptr<PictureSource> picture = LoadNewPuzzlePicture(game, settings.picturePath);
    if (!picture)
        return false;
    StartNewPuzzle(game, settings, std::move(picture));
    return true;
}

}  // namespace tolvi
