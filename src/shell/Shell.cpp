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
#include "play/Game.h"
#include "play/Layout.h"
#include "play/NewGame.h"
#include "play/NewPuzzle.h"
#include "play/PlayHandler.h"
#include "play/RecordTable.h"
#include "play/SaveRestore.h"
#include "shell/BuiltIns.h"
#include "shell/Commands.h"
#include "shell/Folders.h"
#include "shell/Remembered.h"
#include "shell/Toolbars.h"

namespace tolvi {

namespace {

constexpr int JoinSoundId = 159;  // the "WAVE" resource of the click

void DirectDrawFailed(const Game& game) {
    Host& host = *game.host;
    host.StopFrameTimer();
    host.MessageBox(Text(TextId::DisplayFailed, game.uiLanguage), Text(TextId::MainCaption, game.uiLanguage), true);
    host.DestroyMainWindow();
}

// What the desktop does with a message the procedure leaves alone: the close box destroys the window.
LParam DefaultProcedure(Host& host, WindowId window, std::uint32_t message) {
    if (window == WindowId::Main && message == MsgClose)
        host.DestroyMainWindow();
    return 0;
}

LParam Forward(Game& game, std::uint32_t message, WParam wParam, LParam lParam) {
    ViewMessage(game, message, wParam, lParam);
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

int GameMain(Game& game, std::string_view startFile) {
    Host& host = *game.host;
    host.SetMessageHandler(HandlerFor(game));
    ChooseStartLanguage(game);
    if (!Init(game, startFile))
        return 0;
    return host.RunMessageLoop();
}

void ChooseStartLanguage(Game& game) {
    if (game.host->CodePageAvailable(1251)) {
        UseRussianInterface(game);
        game.russianAvailable = true;
    }
}

MessageHandler HandlerFor(Game& game) {
    return [&game](WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
        return DispatchMessage(game, window, message, wParam, lParam);
    };
}

bool Init(Game& game, std::string_view startFile) {
    Host& host = *game.host;
    game.random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    RecallLanguage(game);

    const ScreenMetrics metrics = host.Metrics();
    const int outerWidth = game.playFieldWidth + 2 * metrics.fixedFrameWidth;
    const int outerHeight = game.playFieldHeight + metrics.fixedFrameHeight +
                            (metrics.fixedFrameHeight + metrics.captionHeight) + ToolbarHeight;
    // Centred on the part of the screen the desktop's panels leave free.
    const int x = metrics.screenLeft + (metrics.screenWidth - game.playFieldWidth) / 2;
    const int y = metrics.screenTop + (metrics.screenHeight - game.playFieldHeight) / 2;
    if (!host.CreateMainWindow(Text(TextId::MainCaption, game.uiLanguage), x, y, outerWidth, outerHeight))
        return false;
    host.CreatePlayField(0, ToolbarHeight, game.playFieldWidth, game.playFieldHeight);

    if (!game.display.Init(*game.host, game.playFieldWidth, game.playFieldHeight)) {
        DirectDrawFailed(game);
        return false;
    }
    game.soundSystem.StartSound(host, WindowId::PlayField);
    game.soundSystem.LoadJoinSound(JoinSoundId);
    game.soundSystem.PlayJoinSound();

    AllocateImage(game.pictureImage, game.pictureWidth, game.pictureHeight, game.pictureWidth * 2, 16);
    AllocateImage(game.shadowMask, game.playFieldWidth + 16, game.playFieldHeight + 16, game.playFieldWidth + 16, 8);

    game.puzzle.FirstTimeInit(game.soundSystem);
    ResetPlayState(game);
    host.StartFrameTimer(FrameTimerMs);
    host.SetCursor(CursorId::Normal);
    game.puzzle.view = Puzzle::View::Idle;

    game.fileBrowser.SetStartFolder(host.Folders().documents);
    CreateToolbars(game);
    SetShortcuts(host);
    if (!SetUpFolders(game) || !ExtractBuiltIns(host, game.programDirectory, game.startupPuzzle))
        return false;
    // A picture named on the command line starts a new puzzle with the default settings instead of the
    // built-in one; a saved puzzle is restored over the built-in one, as the restore command would.
    // Without either, the puzzle the last run was playing is resumed over it.
    const std::string file = startFile.empty() ? std::string() : FullPath(startFile);
    const bool saved = IsSavedPuzzle(file);
    NewPuzzleSettings settings;
    settings.picturePath = file;
    if (file.empty() || saved || !StartPuzzleFromPicture(game, settings))
        NewGame(game, game.startupPuzzle.header);
    RecallSettings(game);
    LoadRecords(game.recordTable, game.userDirectory);
    SetElapsed(game.puzzle, 0, 0);
    SetLastTick(game.puzzle, host.TickCount());
    if (saved)
        RestorePuzzle(game, file);
    else if (file.empty())
        ResumeRunningPuzzle(game);
    host.ShowMainWindow();
    return true;
}

void Shutdown(Game& game) {
    SaveRunningPuzzle(game);  // first, while the picture and the last frame are still there
    RememberSettings(game);
    game.puzzle.view = Puzzle::View::Idle;
    game.host->StopFrameTimer();
    game.puzzle.pictureSource.reset();
    game.soundSystem.RemoveAllSounds();
    FreeImage(game.pictureImage);
    game.puzzle.active = false;
}

LParam DispatchMessage(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (!game.inactive && message == MsgMouseMove) {
        game.mouseX = LowWord(lParam);
        game.mouseY = HighWord(lParam);
    }
    return WindowProcedure(game, window, message, wParam, lParam);
}

LParam WindowProcedure(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    Host& host = *game.host;
    const bool main = window == WindowId::Main;
    switch (message) {
    case MsgDestroy:
        if (main) {
            Shutdown(game);
            host.PostQuit(0);
        }
        break;
    case MsgSetFocus:
        if (main) {
            if (game.display.Initialized()) {
                host.SetCursor(game.savedCursor);
                game.inactive = false;
            }
            SetLastTick(game.puzzle, host.TickCount());  // time without the focus is not counted
        }
        break;
    case MsgKillFocus:
        if (main) {
            if (game.display.Initialized()) {
                game.savedCursor = host.CurrentCursor();
                game.inactive = true;
            }
            UpdateClock(game);
        }
        break;
    case MsgEndSession:
        if (main) {
            // The session may end the program without a stop.
            SaveRunningPuzzle(game);
            RememberSettings(game);
        }
        break;
    case MsgSize:
        if (main && game.display.Initialized())
            FitPlayFieldToClient(game, static_cast<int>(LowWord(lParam)), static_cast<int>(HighWord(lParam)));
        break;
    case MsgEraseBackground:
        if (!main)
            return 0;  // frames cover the whole field
        break;
    case MsgNotify: Tooltip(game, *reinterpret_cast<TooltipRequest*>(lParam)); break;
    case MsgKeyDown:
    case MsgKeyUp:
        Forward(game, message, wParam, lParam);  // also while inactive: toolbar commands arrive as keys
        break;
    case MsgCommand: Command(game, static_cast<int>(wParam & 0xFFFF)); break;
    default:
        if (!main && !game.inactive) {
            Forward(game, message, wParam, lParam);
            if (message == MsgTimer)
                AutosaveTick(game);
        }
        break;
    }
    return DefaultProcedure(*game.host, window, message);
}

}  // namespace tolvi
