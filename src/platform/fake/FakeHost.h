// A headless host for tests: a manual tick count, recorded calls, scripted answers, and posted
// messages and timer ticks delivered on demand.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "platform/Host.h"
#include "platform/audio/Mixer.h"

namespace tolvi {

// The settings store of the fake host: values in memory, kept as long as the test keeps the store, so
// that a second start can be given the values a first one left.
class MemorySettings : public SettingsStore {
public:
    std::map<std::string, std::string, std::less<>> values;
    bool unreadable = false;  // the store as a damaged file leaves it: nothing can be read
    int saves = 0;  // how often the values were made to last

    std::optional<std::string> Value(std::string_view key) override;
    void SetValue(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    bool Save() override {
        ++saves;
        return true;
    }
};

class FakeHost : public Host {
public:
    // Makes the host's own folder tree under the system's temporary folder; removed with the host.
    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    struct Posted {
        std::uint32_t message;
        WParam wParam;
        LParam lParam;
    };
    struct Box {
        std::string text;
        std::string caption;
        bool owned;
    };
    struct Button {
        int toolbar = 0;
        bool enabled = true;
        bool hidden = false;
        bool checked = false;
    };

    // Scripted answers.
    // The folders it names, all inside root: the temporary and executable folders exist, the data and
    // documents folders not yet; read-only data is the test program's own folder (the build's data).
    std::string root;
    GameFolders folders;
    ScreenMetrics metrics{3, 3, 19, 1280, 1024};
    int screenDepth = 16;
    bool createMainWindowFails = false;
    bool codePage1251 = true;
    std::uint32_t language = LanguageEnglish;  // what the game last told the host
    bool standardTextsRussian = false;  // whether that was Russian
    LocalTime now{2026, 12, 18, 12, 0, 0};
    std::uint32_t tick = 1000;  // advanced by Sleep and by tests

    // Recorded state.
    MessageHandler handler = nullptr;
    bool mainWindowCreated = false;
    bool mainWindowShown = false;
    bool mainWindowDestroyed = false;
    int mainX = 0, mainY = 0, mainWidth = 0, mainHeight = 0;
    // The window manager's part: the play-field limits last given, and the full-screen state.
    int minFieldWidth = 0, minFieldHeight = 0, maxFieldWidth = 0, maxFieldHeight = 0;
    bool fullScreen = false;
    int wholeScreenWidth = 1280, wholeScreenHeight = 1024;  // what a full-screen window covers
    int savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;  // the place kept while full screen
    std::vector<Shortcut> shortcuts;
    MemorySettings settings;
    bool playFieldCreated = false;
    int fieldX = 0, fieldY = 0, fieldWidth = 0, fieldHeight = 0;
    std::string caption;
    std::vector<std::string> captions;  // every caption set, in order
    CursorId cursor = CursorId::Normal;
    std::vector<CursorId> cursorsSet;  // every cursor set, in order
    int timerInterval = 0;  // 0 while the frame timer is stopped
    std::deque<Posted> posted;
    bool quitPosted = false;
    int exitCode = -1;
    std::vector<ToolbarSpec> toolbars;
    std::map<int, bool> toolbarShown;
    std::map<int, Button> buttons;  // by command id
    bool linkLabelCreated = false;
    int linkX = 0, linkY = 0, linkWidth = 0, linkHeight = 0;
    std::string linkText;
    bool progressLabelCreated = false;
    int progressX = 0, progressY = 0, progressWidth = 0, progressHeight = 0;
    std::string progressText;
    std::vector<std::string> progressTexts;  // every count shown, in order
    std::vector<Box> messageBoxes;
    std::vector<Box> questions;  // every question asked (owned: always true)
    bool answerYes = true;  // what the scripted player answers every question
    std::vector<std::string> openedAddresses;
    std::vector<std::string> openedHelp;  // every help document shown, by path
    struct Menu {
        int x, y;
        std::vector<MenuItem> items;
    };
    std::vector<Menu> menus;  // every popup menu shown
    int menuChoice = 0;  // command the scripted user picks from the next menu; 0 picks nothing
    std::vector<int> sleeps;
    int framesPresented = 0;
    std::vector<std::uint8_t> lastFrame;  // the field as the presented frames left it, rows packed (width x 2 bytes)
    std::vector<Rect> lastChanged;  // the rectangles the last frame presented
    int lastFrameWidth = 0, lastFrameHeight = 0;
    // The frame held as a window host holds it, read again on Expose and at ReleaseFrame: its bits (null
    // once released), its pitch and what was presented at them, the whole frame or some rectangles.
    const std::uint8_t* heldBits = nullptr;
    int heldPitch = 0;
    bool heldWhole = false;
    std::vector<Rect> heldPresented;
    int framesReleased = 0;
    // Shows the field again from the held frame, as a window host does when the field is uncovered: the
    // pixels presented at its bits are read anew into lastFrame.
    void Expose();

    // The record dialogs. Each name entry takes the next scripted answer: the whole text of the edit
    // line and the command that closes the dialog; with none left the user presses Escape at once.
    struct NameAnswer {
        std::string typed;
        int command = 1;  // 1 Enter, 2 Escape or the close box
    };
    std::deque<NameAnswer> nameAnswers;
    struct NameEntryShown {
        std::string title;
        std::string offered;  // what the edit line showed on opening
        WindowId owner;
    };
    std::vector<NameEntryShown> nameEntries;
    // Each Top 10 shown, with its list on opening; when topTenPressClear is set the user presses Clear
    // once before closing, and the list after that is kept too.
    bool topTenPressClear = false;
    struct TopTenShown {
        std::string title;
        std::string clearText;
        WindowId owner;
        std::vector<std::string> lines;
        std::vector<std::string> linesAfterClear;
    };
    std::vector<TopTenShown> topTens;

    // Background dialog, choosers and metafiles.
    // The widgets of a running modal dialog as recorded; Click drives its procedure as a player would.
    struct Dialog : DialogControls {
        struct Picture {
            int width = 0, height = 0;
            std::vector<std::uint16_t> pixels;  // rows packed
            int updates = 0;  // how often the control got a picture
        };
        int templateId = 0;
        DialogProcedure* procedure = nullptr;
        std::map<int, int> checkedRadio;  // by the first button of a group: the one checked
        std::map<int, Picture> pictures;  // by control id
        bool ended = false;
        int result = 0;

        void Click(int id) { procedure->Command(*this, id); }
        void CheckRadioButton(int first, int last, int checked) override;
        void SetControlBitmap(int control, const std::uint8_t* bits, int width, int height, int pitch) override;
        void EndDialog(int code) override {
            ended = true;
            result = code;
        }
    };
    // Plays the player's part while a modal dialog runs; a dialog left open afterwards gets Escape.
    std::function<void(Dialog&)> onDialog;
    std::vector<int> dialogsRun;  // template ids, in order
    std::optional<ColourRgb> colourAnswer;  // what the player confirms in the colour chooser; none cancels
    ColourRgb colourOffered;  // the colour the last chooser started on
    int colourChoosers = 0;
    std::optional<std::string> fileAnswer;  // what the player picks in the open-file chooser; none cancels
    std::string fileOffered;  // the last choice the chooser started on
    std::string fileTitle;
    std::string fileFilterName;
    std::string filePattern;
    int fileChoosers = 0;

    // Saved puzzles. The save chooser records the name it offered and answers with saveAnswer (the
    // offered name when empty), or cancels when saveCancels is set. The restore dialog is opened and
    // then driven by restoreScript, which closes it with a command; without a script it is cancelled.
    std::vector<std::string> saveOffers;
    std::string saveAnswer;
    bool saveCancels = false;
    std::function<void(RestoreDialog&)> restoreScript;
    int restoreDialogsShown = 0;

    // Delivering messages, as the desktop would.
    LParam Send(WindowId window, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);
    void Tick(std::uint32_t elapsedMs = 66);  // advances the tick count and delivers one timer message
    int RunPosted();  // delivers the posted messages, including those posted meanwhile; returns how many
    void Close();  // the close box: MsgClose to the main window
    // The window manager gives the main window a new client size (toolbar strip and play field): the
    // outer size is recorded and MsgSize delivered, as a resize with the mouse or a maximise does.
    void ResizeClient(int clientWidth, int clientHeight);
    // The combination's command delivered as the desktop does when the keys are pressed; false when no
    // shortcut has those keys.
    bool PressShortcut(std::string_view keys);

    void SetMessageHandler(MessageHandler h) override { handler = h; }
    int RunMessageLoop() override;
    void PostQuit(int code) override;
    void PostMessage(std::uint32_t message, WParam wParam, LParam lParam) override;
    ScreenMetrics Metrics() override { return metrics; }
    GameFolders Folders() override { return folders; }
    bool CreateMainWindow(std::string_view text, int x, int y, int outerWidth, int outerHeight) override;
    bool CreatePlayField(int x, int y, int width, int height) override;
    void ShowMainWindow() override { mainWindowShown = true; }
    void MainWindowPosition(int& x, int& y) override {
        x = mainX;
        y = mainY;
    }
    void MoveMainWindow(int x, int y, int outerWidth, int outerHeight) override;
    void ResizePlayField(int width, int height) override;
    void SetPlayFieldLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override;
    void SetFullScreen(bool on) override;
    bool FullScreen() override { return fullScreen; }
    void SetShortcuts(const std::vector<Shortcut>& list) override { shortcuts = list; }
    SettingsStore& Settings() override { return settings; }
    void DestroyMainWindow() override;
    void SetCaption(std::string_view text) override;
    void SetCursor(CursorId c) override {
        cursor = c;
        cursorsSet.push_back(c);
    }
    CursorId CurrentCursor() override { return cursor; }
    int ScreenDepth() override { return playFieldCreated ? screenDepth : 0; }
    void PresentFrame(const std::uint8_t* bits, int width, int height, int pitch,
                      std::span<const Rect> changed) override;
    // Takes the held pixels into lastFrame (the game may have composed newer ones in place) and drops them.
    void ReleaseFrame() override;
    void StartFrameTimer(int intervalMs) override { timerInterval = intervalMs; }
    void StopFrameTimer() override { timerInterval = 0; }
    // Frame requests wait for Refresh, the screen's next refresh.
    bool redrawPending = false;  // asked for, not yet delivered nor answered by a presented frame
    void RequestRedraw() override;
    // One refresh of the screen: delivers MsgRedraw to the play field when one is pending; true if it did.
    bool Refresh();
    void CreateToolbar(const ToolbarSpec& toolbar) override;
    void ShowToolbar(int controlId, bool shown) override { toolbarShown[controlId] = shown; }
    void EnableButton(int command, bool enabled) override { buttons[command].enabled = enabled; }
    void HideButton(int command, bool hidden) override { buttons[command].hidden = hidden; }
    void CheckButton(int command, bool checked) override { buttons[command].checked = checked; }
    void CreateLinkLabel(int x, int y, int width, int height, std::string_view text) override;
    void SetLinkLabelText(std::string_view text) override { linkText = text; }
    void MoveLinkLabel(int x, int y, int width, int height) override;
    void CreateProgressLabel(int x, int y, int width, int height) override;
    void SetProgressText(std::string_view text) override {
        progressText = text;
        progressTexts.push_back(progressText);
    }
    std::uint32_t TickCount() override { return tick; }
    LocalTime Now() override { return now; }
    void Sleep(int milliseconds) override;
    void PopupMenu(int x, int y, const std::vector<MenuItem>& items) override;
    void MessageBox(std::string_view text, std::string_view boxCaption, bool owned) override;
    bool Ask(std::string_view question, std::string_view boxCaption) override;
    bool CodePageAvailable(int codePage) override { return codePage == 1251 && codePage1251; }
    void SetLanguage(std::uint32_t chosen) override {
        language = chosen;
        standardTextsRussian = chosen == LanguageRussian;
    }
    void OpenAddress(std::string_view url) override { openedAddresses.emplace_back(url); }
    void RunNameEntry(NameEntryDialog& dialog, WindowId owner) override;
    void RunTopTen(TopTenDialog& dialog, WindowId owner) override;
    bool ChooseSaveFile(std::string& path) override;
    void RunRestoreDialog(RestoreDialog& dialog, WindowId owner) override;

    // Sound: a real mixer without a device. Every output handed out shares `audio`, so tests pull
    // the mixed samples from it (audio.Mix); with `audioDeviceMissing` there is no output.
    Mixer audio{44100};
    bool audioDeviceMissing = false;
    int audioStarts = 0;  // outputs handed out
    std::unique_ptr<AudioOutput> StartAudio() override;

    // Video: the real FFmpeg reader; every path asked for is recorded.
    std::vector<std::string> openedVideos;
    std::unique_ptr<VideoFile> OpenVideo(const std::string& path) override;
    void OpenHelp(std::string_view path) override { openedHelp.emplace_back(path); }

    // The new-puzzle dialog: each one shown runs the next scripted player, who works the dialog's
    // commands (choosing, setting, Start) as the widgets would; it closes when a Start is accepted or
    // the script ends (Cancel). With no script left the player cancels at once.
    std::deque<std::function<void(NewPuzzleDialog&)>> newPuzzlePlayers;
    struct NewPuzzleShown {
        std::string title;
        WindowId owner;
    };
    std::vector<NewPuzzleShown> newPuzzleDialogs;
    void RunNewPuzzle(NewPuzzleDialog& dialog, WindowId owner) override;

    int RunModalDialog(int templateId, DialogProcedure& procedure) override;
    bool ChooseColour(ColourRgb& colour, std::array<std::uint32_t, 16>& customColours) override;
    bool ChooseFileToOpen(std::string_view title, std::string_view filterName, std::string_view pattern,
                          std::string_view defaultExtension, std::string& path) override;
    bool RenderMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width,
                        int height, int pitch) override;

private:
    // The pixels of r (cut to the field) from the frame at bits into lastFrame.
    void CopyShown(const std::uint8_t* bits, int pitch, const Rect& r);
};

}  // namespace tolvi
