// One game: the play field and its picture, the puzzle, the sound, the background, the records, the
// language, the focus and the state of the dialogs, owned together so that a program (or a test) can
// hold as many games as it needs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FileBrowser.h"
#include "core/Image.h"
#include "core/Random.h"
#include "core/RunFolder.h"
#include "core/Stripes.h"
#include "core/Texts.h"
#include "display/Display.h"
#include "pictures/PictureChanges.h"
#include "platform/Host.h"
#include "play/Autosave.h"
#include "play/FrameChanges.h"
#include "play/NewPuzzle.h"
#include "play/RecordTable.h"
#include "puzzle/Background.h"
#include "puzzle/Puzzle.h"
#include "puzzle/StartupPuzzle.h"
#include "sound/SoundSystem.h"

namespace tolvi {

constexpr std::int32_t ToolbarHeight = 22;

class GameWindow;

struct Game {
    Game() = default;
    // A game on the given desktop whose dialogs the given window runs (the shell's, for the program's game).
    Game(Host& desktop, const GameWindow& gameWindow) : host(&desktop), window(&gameWindow) {}

    // The objects in their order of construction: destroyed in reverse, so the dialog's background goes
    // first, then the startup files, the run's folder that held them, the puzzle and the display last.
    Display display;
    SoundSystem soundSystem;
    FileBrowser fileBrowser;
    Puzzle puzzle;
    RunFolder runFolder;  // goes after the startup files it holds
    StartupPuzzle startupPuzzle;
    Background dialogBackground;  // the background the background dialog edits
    Random random;  // every cut and deal draws from it; seeded with the time at start

    std::int32_t playFieldWidth = 800;  // client size of the play field (800 x 600 at start)
    std::int32_t playFieldHeight = 600;
    std::int32_t pictureWidth = 640;  // size of the assembled picture (640 x 480 at start)
    std::int32_t pictureHeight = 480;
    std::int32_t pictureLeft = (800 - 640) / 2;  // always (playFieldWidth - pictureWidth) / 2
    std::int32_t pictureTop = (600 - 480) / 2;  // always (playFieldHeight - pictureHeight) / 2

    Image pictureImage;  // the picture's current frame at picture size; pitch exactly width x 2
    Image shadowMask;  // 8-bit scratch mask, (playFieldWidth + 16) x (playFieldHeight + 16)

    // Folders, each with a trailing '/'. The built-in puzzle's files and the help files are written into
    // the private folder of this run, and a puzzle package's file names are taken relative to it.
    std::string programDirectory;
    std::string dataDirectory;  // read-only data: the default background, the samples
    std::string userDirectory;  // the player's data: the Top 10 table, the running puzzle
    std::string saveFolder;  // where the save chooser opens
    std::uint32_t mouseX = 0;  // low and high 16 bits of the last mouse move's lParam
    std::uint32_t mouseY = 0;
    bool inactive = false;  // the main window has lost the focus
    std::uint32_t uiLanguage = LanguageEnglish;
    bool russianAvailable = false;
    std::uint32_t dialogIds[5] = {150, 152, 176, 148, 177};  // background, shape settings, name entry, browser, Top 10

    bool autoAssembling = false;  // automatic assembly runs
    bool flightActive = false;  // a group is flying towards its neighbour; the mouse is ignored meanwhile
    bool finishShown = false;  // the puzzle is complete and the finish screen is up
    std::uint32_t blinkPhase = 0;  // 0 or 1: phase of the blinking selection frame
    // pictureImage holds the picture's current frame. Cleared when the picture or its image is made anew;
    // the next frame, tick or not, then draws the picture and the whole field.
    bool pictureCurrent = false;
    bool edgesOnly = false;  // only the groups holding a border piece are shown, hit and joined
    bool spreading = false;  // groups are flying to the places a spread or a gathering gave them

    RecordTable recordTable;
    // The name typed last, offered again the next time one is asked for; at most 259 bytes.
    std::string playerNameBuffer;

    // What the background dialog shows when it opens.
    std::uint16_t dialogColour = 0;  // RGB565
    std::uint32_t dialogSolid = 0;
    std::uint32_t dialogTiled = 0;
    std::array<std::uint32_t, 16> customColours{};  // the colour chooser's, 0x00BBGGRR, zero at start
    std::string bitmapFileName;  // the bitmap chooser's last choice

    int linkLabelLeft = 440;  // where the link label starts in the toolbar strip

    // What the play remembers from one message or frame to the next.
    int wheelRest = 0;  // wheel distance short of a notch, kept for the next turn of the wheel
    std::string progressShown;  // the count the progress label shows now
    ShownPlay lastShown;  // what the last composed frame showed; compared with the play at every frame
    PictureChanges pictureChanges;  // the squares of the moving picture its last draw changed
    std::vector<const Piece*> shownGroups;  // the groups drawn under the edge filter; its memory serves every frame

    // The shell's and the dialogs' memory of the run.
    CursorId savedCursor = CursorId::Normal;  // the cursor to put back when the focus returns
    bool languageChosen = false;  // the player switched the language: only a choice is remembered
    bool settingsRecalled = false;  // the settings were read back, so they may be written at the stop
    NewPuzzleSettings lastNewPuzzleSettings;  // what the last new-puzzle dialog closed with

    // The cores that share the drawing of a large frame; after the fields the frames touch, which keep
    // their places.
    StripeWorkers stripeWorkers;

    // The desktop the game is shown on, asked for windows, frames, time, dialogs and media.
    Host* host = nullptr;
    // The dialogs play opens, run by the shell's window; the shell gives it when it makes the game.
    const GameWindow* window = nullptr;
    // Last: a write still running ends before anything else of the game goes.
    AutosaveState autosave;
};

}  // namespace tolvi
