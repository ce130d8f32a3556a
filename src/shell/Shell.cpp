// Entry point, start-up, window procedure and stop of the program.
#include "shell/Shell.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/Random.h"
#include "core/Texts.h"
#include "pictures/PictureFileType.h"
#include "pictures/PictureSource.h"
#include "platform/Host.h"
#include "play/Autosave.h"
#include "play/Clock.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "play/NewPuzzle.h"
#include "play/PlayHandler.h"
#include "play/RecordTable.h"
#include "play/SaveRestore.h"
#include "shell/BuiltIns.h"
#include "shell/Commands.h"
#include "shell/Folders.h"
#include "shell/Globals.h"
#include "shell/Remembered.h"
#include "shell/Toolbars.h"

namespace tolvi {

namespace {

constexpr int JoinSoundId = 159;  // the "WAVE" resource of the click

CursorId savedCursor = CursorId::Normal;

void DirectDrawFailed() {
    Host& host = TheHost();
    host.StopFrameTimer();
    host.MessageBox(Text(TextId::DisplayFailed, uiLanguage), Text(TextId::MainCaption, uiLanguage), true);
    host.DestroyMainWindow();
}

// What the desktop does with a message the procedure leaves alone: the close box destroys the window.
LParam DefaultProcedure(WindowId window, std::uint32_t message) {
    if (window == WindowId::Main && message == MsgClose)
        TheHost().DestroyMainWindow();
    return 0;
}

LParam Forward(std::uint32_t message, WParam wParam, LParam lParam) {
    (puzzle.*puzzle.ViewHandler)(message, wParam, lParam);
    return 0;
}

// A file named on the command line, by its full path.
std::string FullPath(std::string_view file) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(file), error);
    return error ? std::string(file) : path.lexically_normal().string();
}

// A saved puzzle is told by its name's last three characters, as pictures are.
bool IsSavedPuzzle(std::string_view path) { return EndsInExtension(path, "pzq"); }

}  // namespace

int GameMain(std::string_view startFile) {
    Host& host = TheHost();
    host.SetMessageHandler(&DispatchMessage);
    if (host.CodePageAvailable(1251)) {
        UseRussianInterface();
        russianAvailable = true;
    }
    if (!Init(startFile))
        return 0;
    return host.RunMessageLoop();
}

bool Init(std::string_view startFile) {
    Host& host = TheHost();
    random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    RecallLanguage();

    const ScreenMetrics metrics = host.Metrics();
    const int outerWidth = playFieldWidth + 2 * metrics.fixedFrameWidth;
    const int outerHeight =
        playFieldHeight + metrics.fixedFrameHeight + (metrics.fixedFrameHeight + metrics.captionHeight) + toolbarHeight;
    // Centred on the part of the screen the desktop's panels leave free.
    const int x = metrics.screenLeft + (metrics.screenWidth - playFieldWidth) / 2;
    const int y = metrics.screenTop + (metrics.screenHeight - playFieldHeight) / 2;
    if (!host.CreateMainWindow(Text(TextId::MainCaption, uiLanguage), x, y, outerWidth, outerHeight))
        return false;
    host.CreatePlayField(0, toolbarHeight, playFieldWidth, playFieldHeight);

    if (display.Init(playFieldWidth, playFieldHeight) != 1) {
        DirectDrawFailed();
        return false;
    }
    soundSystem.StartSound(TheHost(), WindowId::PlayField);
    soundSystem.LoadJoinSound(JoinSoundId);
    soundSystem.PlayJoinSound();

    AllocateImage(pictureImage, pictureWidth, pictureHeight, pictureWidth * 2, 16);
    AllocateImage(shadowMask, playFieldWidth + 16, playFieldHeight + 16, playFieldWidth + 16, 8);

    puzzle.FirstTimeInit();
    ResetPlayState(theGame);
    host.StartFrameTimer(FrameTimerMs);
    host.SetCursor(CursorId::Normal);
    puzzle.ViewHandler = &Puzzle::IdleHandler;

    fileBrowser.SetStartFolder(host.Folders().documents);
    CreateToolbars();
    SetShortcuts();
    if (!SetUpFolders() || !ExtractBuiltIns(startupPuzzle))
        return false;
    // A picture named on the command line starts a new puzzle with the default settings instead of the
    // built-in one; a saved puzzle is restored over the built-in one, as the restore command would.
    // Without either, the puzzle the last run was playing is resumed over it.
    const std::string file = startFile.empty() ? std::string() : FullPath(startFile);
    const bool saved = IsSavedPuzzle(file);
    NewPuzzleSettings settings;
    settings.picturePath = file;
    if (file.empty() || saved || !StartPuzzleFromPicture(settings))
        NewGame(startupPuzzle.header);
    RecallSettings();
    LoadRecords();
    SetElapsed(puzzle, 0, 0);
    SetLastTick(puzzle, host.TickCount());
    if (saved)
        RestorePuzzle(file);
    else if (file.empty())
        ResumeRunningPuzzle();
    host.ShowMainWindow();
    return true;
}

void Shutdown() {
    SaveRunningPuzzle();  // first, while the picture and the last frame are still there
    RememberSettings();
    puzzle.ViewHandler = &Puzzle::IdleHandler;
    TheHost().StopFrameTimer();
    delete puzzle.pictureSource;
    puzzle.pictureSource = nullptr;
    soundSystem.RemoveAllSounds();
    FreeImage(pictureImage);
    puzzle.active = 0;
}

LParam DispatchMessage(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (!inactive && message == MsgMouseMove) {
        mouseX = LowWord(lParam);
        mouseY = HighWord(lParam);
    }
    return WindowProcedure(window, message, wParam, lParam);
}

LParam WindowProcedure(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    Host& host = TheHost();
    const bool main = window == WindowId::Main;
    switch (message) {
    case MsgDestroy:
        if (main) {
            Shutdown();
            host.PostQuit(0);
        }
        break;
    case MsgSetFocus:
        if (main) {
            if (display.Initialized()) {
                host.SetCursor(savedCursor);
                inactive = false;
            }
            SetLastTick(puzzle, host.TickCount());  // time without the focus is not counted
        }
        break;
    case MsgKillFocus:
        if (main) {
            if (display.Initialized()) {
                savedCursor = host.CurrentCursor();
                inactive = true;
            }
            UpdateClock(theGame);
        }
        break;
    case MsgEndSession:
        if (main) {
            // The session may end the program without a stop.
            SaveRunningPuzzle();
            RememberSettings();
        }
        break;
    case MsgSize:
        if (main && display.Initialized())
            FitPlayFieldToClient(static_cast<int>(LowWord(lParam)), static_cast<int>(HighWord(lParam)));
        break;
    case MsgEraseBackground:
        if (!main)
            return 0;  // frames cover the whole field
        break;
    case MsgNotify: Tooltip(*reinterpret_cast<TooltipRequest*>(lParam)); break;
    case MsgKeyDown:
    case MsgKeyUp:
        Forward(message, wParam, lParam);  // also while inactive: toolbar commands arrive as keys
        break;
    case MsgCommand: Command(static_cast<int>(wParam & 0xFFFF)); break;
    default:
        if (!main && !inactive) {
            Forward(message, wParam, lParam);
            if (message == MsgTimer)
                AutosaveTick();
        }
        break;
    }
    return DefaultProcedure(window, message);
}

}  // namespace tolvi
