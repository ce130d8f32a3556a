// A new puzzle of the player's own picture: its settings, the header they make, and starting it
// without touching the current puzzle until its picture has loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "puzzle/PuzzleHeader.h"

namespace tolvi {

struct Game;
class PictureSource;

// What the player chooses for a new puzzle; the defaults are those of a picture given on the command line.
struct NewPuzzleSettings {
    static constexpr int MinGrid = 2;  // the cutter needs two pieces each way
    static constexpr int MaxGrid = 100;
    static constexpr int MaxVariation = 100;

    std::string picturePath;  // full path
    int cols = 10;
    int rows = 8;
    int pieceCount = 0;  // the offered count the grid was worked out for; 0 when set by hand
    int nodeVariation = 100;
    int knobVariation = 100;
    bool rotationAllowed = true;
    bool clockShown = true;
    bool easyJoining = false;  // joins forgive the easy tolerance instead of the game's own
};

// The header of the settings' puzzle of a nativeWidth x nativeHeight picture on the current play field:
// the picture gets the largest size of its aspect inside four fifths of the field each way (as the
// built-in 640 x 480 picture has of 800 x 600); the sound and the background stay as they are (before
// the first puzzle, the background is the built-in puzzle's); the
// title is the picture's file name without its folder and extension. Grid and variations are clamped
// to their ranges.
PuzzleHeader NewPuzzleHeader(const Game& game, const NewPuzzleSettings& settings, int nativeWidth, int nativeHeight);

// What the player is told of a picture refused for its size, in the given interface language: the
// largest picture taken and the memory its reading may use.
std::string PictureTooLargeText(std::uint32_t language);

// The extensions the game opens pictures by, lower case without the dot.
inline constexpr std::string_view PictureExtensions[] = {"jpg", "jpeg", "png", "avi", "zvk", "wmf", "emf"};
// A file chooser's patterns for them, in both cases: "*.jpg *.JPG *.png *.PNG ...".
std::string PicturePatterns();

// Loads the picture at path as a next puzzle's picture, with the puzzle's sound and animation state.
// When it cannot be loaded the player is told which file it was (and when it was refused for its size,
// that), and the result is null.
std::unique_ptr<PictureSource> LoadNewPuzzlePicture(Game& game, const std::string& path);

// Ends what the current puzzle is doing (assembly, a flight, a selection, the finish screen), then
// starts the settings' puzzle on the loaded picture with the clock at zero and the settings' joining.
void StartNewPuzzle(Game& game, const NewPuzzleSettings& settings, std::unique_ptr<PictureSource> picture);

// LoadNewPuzzlePicture, then StartNewPuzzle. False when the picture did not load: nothing has changed.
bool StartPuzzleFromPicture(Game& game, const NewPuzzleSettings& settings);

}  // namespace tolvi
