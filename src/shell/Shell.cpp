// Entry point, start-up, window procedure and stop of the program.
#include "shell/Shell.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Host.h"
#include "pictures/PictureSource.h"
#include "play/Clock.h"
#include "play/RecordTable.h"
#include "puzzle/NewGame.h"
#include "shell/BuiltIns.h"
#include "shell/Commands.h"
#include "shell/GlobalObjects.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "shell/Toolbars.h"

namespace {

constexpr const char* ProgramCaption = "Tolvi!Jigsaw";
constexpr int JoinSoundId = 159;  // the "WAVE" resource of the click

CursorId savedCursor = CursorId::Normal;

void DirectDrawFailed() {
    Host& host = TheHost();
    host.StopFrameTimer();
    host.MessageBox("DirectDraw Init FAILED", ProgramCaption, true);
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

}  // namespace

void DetermineProgramDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    programDirectory = error || !exe.has_parent_path() ? std::string() : exe.parent_path().string() + "/";
}

int GameMain() {
    Host& host = TheHost();
    host.SetMessageHandler(&DispatchMessage);
    if (host.CodePageAvailable(1251)) {
        UseRussianInterface();
        russianAvailable = 1;
    }
    if (!Init())
        return 0;
    return host.RunMessageLoop();
}

bool Init() {
    Host& host = TheHost();
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));

    const ScreenMetrics metrics = host.Metrics();
    const int outerWidth = playFieldWidth + 2 * metrics.fixedFrameWidth;
    const int outerHeight = playFieldHeight + metrics.fixedFrameHeight + (metrics.fixedFrameHeight + metrics.captionHeight) + toolbarHeight;
    const int x = (metrics.screenWidth - playFieldWidth) / 2;
    const int y = (metrics.screenHeight - playFieldHeight) / 2;
    if (!host.CreateMainWindow(ProgramCaption, x, y, outerWidth, outerHeight))
        return false;
    host.CreatePlayField(0, toolbarHeight, playFieldWidth, playFieldHeight);

    DetermineProgramDirectory();
    if (display.Init(playFieldWidth, playFieldHeight) != 1) {
        DirectDrawFailed();
        return false;
    }
    soundSystem.StartSound(WindowId::PlayField);
    soundSystem.LoadJoinSound(JoinSoundId);
    soundSystem.PlayJoinSound();

    AllocateImage(pictureImage, pictureWidth, pictureHeight, pictureWidth * 2, 16);
    AllocateImage(shadowMask, playFieldWidth + 16, playFieldHeight + 16, playFieldWidth + 16, 8);

    puzzle.FirstTimeInit();
    puzzle.ResetPlayState();
    host.StartFrameTimer(FrameTimerMs);
    host.SetCursor(CursorId::Normal);
    puzzle.ViewHandler = &Puzzle::IdleHandler;

    fileBrowser.SetStartFolder(programDirectory);
    CreateToolbars();
    if (!ExtractBuiltIns(startupPuzzle))
        return false;
    NewGame(startupPuzzle.header);
    LoadRecords();
    SetElapsed(0, 0);
    SetLastTick(host.TickCount());
    host.ShowMainWindow();
    return true;
}

void Shutdown() {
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
                inactive = 0;
            }
            SetLastTick(host.TickCount());  // time without the focus is not counted
        }
        break;
    case MsgKillFocus:
        if (main) {
            if (display.Initialized()) {
                savedCursor = host.CurrentCursor();
                inactive = 1;
            }
            UpdateClock();
        }
        break;
    case MsgEraseBackground:
        if (!main)
            return 0;  // frames cover the whole field
        break;
    case MsgNotify:
        Tooltip(*reinterpret_cast<TooltipRequest*>(lParam));
        break;
    case MsgKeyDown:
    case MsgKeyUp:
        Forward(message, wParam, lParam);  // also while inactive: toolbar commands arrive as keys
        break;
    case MsgCommand:
        Command(static_cast<int>(wParam & 0xFFFF));
        break;
    default:
        if (!main && !inactive)
            Forward(message, wParam, lParam);
        break;
    }
    return DefaultProcedure(window, message);
}
