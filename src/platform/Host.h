// What the game asks of the desktop: its two windows, toolbars, frames on the screen, the frame timer,
// posted messages, time, message boxes and the shell. The Qt front end and the fake host implement it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/Metafile.h"
#include "platform/Rect.h"
#include "platform/SettingsStore.h"
#include "platform/Video.h"

namespace tolvi {

class NameEntryDialog;
class NewPuzzleDialog;
class RestoreDialog;
class TopTenDialog;

// Cursors by the program's resource ids; the host shows the desktop's own arrow, busy and move cursors.
enum class CursorId { Normal = 105, Busy = 107, Move = 110 };

// Frame and caption sizes the main window adds around its client area, and the part of the screen
// windows may take (the whole screen less the desktop's panels), from (screenLeft, screenTop).
struct ScreenMetrics {
    int fixedFrameWidth = 0;
    int fixedFrameHeight = 0;
    int captionHeight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int screenLeft = 0;
    int screenTop = 0;
};

// A key combination that runs a command wherever the main window has the keyboard, written as the
// desktop writes it ("Ctrl+O", "F11"); the same text is shown to the player.
struct Shortcut {
    const char* keys;
    int command;  // sent as MsgCommand to the main window
};

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

enum class ButtonState { Enabled, Disabled, Hidden };

struct ToolbarButton {
    int image = 0;  // index into the toolbar's image strip
    int command = 0;  // command id sent as MsgCommand when clicked
    ButtonState state = ButtonState::Enabled;
};

// One toolbar of the strip above the play field. `bitmap` names the TOOLBAR resource holding its
// image strip: images of `imageWidth` x `imageHeight` side by side.
struct ToolbarSpec {
    int controlId = 0;
    int bitmap = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int x = 0;
    int width = 0;
    int height = 0;
    std::vector<ToolbarButton> buttons;
};

// Where the game keeps its files; each folder ends in '/'.
struct GameFolders {
    std::string userData;  // the player's own data for the game (Top 10, the running puzzle); may not exist yet
    std::string temporary;  // where this run makes its private folder; exists
    std::string readOnlyData;  // installed data (default background, samples); beside the executable in a build
    std::string executable;  // the executable's folder, where an earlier version kept its Top 10 file
    std::string documents;  // where the player keeps documents: proposed for saves of the built-in puzzle
};

struct MenuItem {
    int command = 0;  // sent as MsgCommand to the main window when chosen
    std::string text;  // UTF-8
    bool checked = false;
};

// The windows: the message loop, the main window and the play field with its frames, the toolbar strip
// and the popup menu.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // The handler receives every message for both windows, from the moment it is set.
    virtual void SetMessageHandler(MessageHandler handler) = 0;
    // Runs the message loop until PostQuit; returns its exit code.
    virtual int RunMessageLoop() = 0;
    virtual void PostQuit(int exitCode) = 0;
    // Queues a message for the play field; it is delivered after the messages already waiting.
    virtual void PostMessage(std::uint32_t message, WParam wParam, LParam lParam) = 0;

    virtual ScreenMetrics Metrics() = 0;
    // The main window at an outer size, hidden until ShowMainWindow. The window manager may resize it
    // within the limits of SetPlayFieldLimits; each new size, and each one the game gives, reaches the
    // main window as MsgSize with the client width and height packed as a mouse position is. False on
    // failure.
    virtual bool CreateMainWindow(std::string_view caption, int x, int y, int outerWidth, int outerHeight) = 0;
    // The play-field child window at (x, y) of the main window's client area.
    virtual bool CreatePlayField(int x, int y, int width, int height) = 0;
    virtual void ShowMainWindow() = 0;
    // Where the main window's outer top-left corner is on the screen.
    virtual void MainWindowPosition(int& x, int& y) = 0;
    // Moves the main window and gives it a new outer size; the play field is resized separately.
    virtual void MoveMainWindow(int x, int y, int outerWidth, int outerHeight) = 0;
    virtual void ResizePlayField(int width, int height) = 0;
    // The smallest and largest play field the window manager may give the window (the toolbar strip is
    // added by the host). A full-screen window takes the whole screen whatever the largest.
    virtual void SetPlayFieldLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) = 0;
    // Full screen: the main window covers the whole screen without a frame, or goes back to its place.
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool FullScreen() = 0;
    // The key combinations of the main window, replacing any set before.
    virtual void SetShortcuts(const std::vector<Shortcut>& shortcuts) = 0;
    // Destroys both windows; the handler gets MsgDestroy for the main window first.
    virtual void DestroyMainWindow() = 0;
    virtual void SetCaption(std::string_view text) = 0;  // UTF-8
    virtual void SetCursor(CursorId cursor) = 0;
    virtual CursorId CurrentCursor() = 0;  // the cursor last set
    // Colour depth of the screen the play field is on, in bits per pixel; 0 when it cannot be shown.
    virtual int ScreenDepth() = 0;
    // Shows the rectangles `changed` of a width x height RGB565 frame in the play field at (0, 0); rows are
    // pitch bytes apart. The rest of the field keeps what earlier frames showed; a frame of another size
    // than the last is shown whole.
    // The host need not copy the pixels: it may read them when the screen asks for them, after the call
    // returns, to show the frame or to show the field again when it is uncovered. So until the game calls
    // ReleaseFrame, the bits stay allocated and every pixel presented at them holds what was presented or
    // what a later frame will present there (a newer frame composed in place). A frame at other bits ends
    // the reading of the earlier ones, which must still be valid during that call.
    virtual void PresentFrame(const std::uint8_t* bits, int width, int height, int pitch,
                              std::span<const Rect> changed) = 0;
    // The bits of the last frame presented are about to be freed or used for something else: the host
    // takes from them what it needs to show the field until the next frame, and reads them no more.
    // Nothing happens when no frame is held.
    virtual void ReleaseFrame() = 0;

    // Frame requests: asks for one MsgRedraw to the play field at the screen's next refresh, so that a
    // change between ticks is shown at once. Requests made before it arrives, and any frame presented
    // meanwhile, are answered together: no more than one redraw comes per refresh, and none after a frame
    // that already showed the change.
    virtual void RequestRedraw() = 0;

    virtual void CreateToolbar(const ToolbarSpec& toolbar) = 0;
    virtual void ShowToolbar(int controlId, bool shown) = 0;
    virtual void EnableButton(int command, bool enabled) = 0;
    virtual void HideButton(int command, bool hidden) = 0;
    virtual void CheckButton(int command, bool checked) = 0;
    // The right-aligned text label beside the toolbars.
    virtual void CreateLinkLabel(int x, int y, int width, int height, std::string_view text) = 0;
    virtual void SetLinkLabelText(std::string_view text) = 0;
    virtual void MoveLinkLabel(int x, int y, int width, int height) = 0;
    // The left-aligned text label of the progress count in the toolbar strip, empty when made.
    virtual void CreateProgressLabel(int x, int y, int width, int height) = 0;
    virtual void SetProgressText(std::string_view text) = 0;  // UTF-8

    // Shows a popup menu with its top-left corner at (x, y) of the play field; the chosen item's command
    // reaches the main window as MsgCommand after the menu closes. Nothing happens when none is chosen.
    virtual void PopupMenu(int x, int y, const std::vector<MenuItem>& items) = 0;
};

// Time: the frame timer, the tick count, the local time and waiting.
class ClockHost {
public:
    virtual ~ClockHost() = default;

    virtual void StartFrameTimer(int intervalMs) = 0;  // MsgTimer (wParam 1) to the play field
    virtual void StopFrameTimer() = 0;

    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual std::uint32_t TickCount() = 0;
    virtual LocalTime Now() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

// The desktop's and the game's modal windows: messages, questions, choosers, the game's dialogs, and
// the help window and the browser.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // A modal message with an OK button. Without an owner it stands on its own.
    virtual void MessageBox(std::string_view text, std::string_view caption, bool owned) = 0;
    // A modal question with Yes and No buttons, No the default, over the window in front (an open
    // dialog of the game's, else the main window). True when the player answered Yes.
    virtual bool Ask(std::string_view question, std::string_view caption) = 0;
    // The interface language (a column of the game's text table, core/Texts.h): the host's own dialogs
    // read their texts in it, and its standard windows (the buttons and labels of the file and colour
    // choosers and of message boxes) speak it where the system has their translation.
    virtual void SetLanguage(std::uint32_t language) = 0;
    // Opens a web address in the desktop's browser.
    virtual void OpenAddress(std::string_view url) = 0;

    // The record dialogs, modal over the owner window. The dialog object holds the state and answers
    // the commands; the host shows widgets bound to it and returns once a command has closed it.
    virtual void RunNameEntry(NameEntryDialog& dialog, WindowId owner) = 0;
    virtual void RunTopTen(TopTenDialog& dialog, WindowId owner) = 0;

    // Saved puzzles. The save-file chooser over the play field for "pzq" files, with the overwrite
    // prompt, opened on the proposed path; true with the chosen path in path, false when cancelled.
    virtual bool ChooseSaveFile(std::string& path) = 0;
    // The "Restore Puzzles" dialog, modal over the owner window, bound to its logic as above.
    virtual void RunRestoreDialog(RestoreDialog& dialog, WindowId owner) = 0;

    // The new-puzzle dialog, modal over the owner window: widgets bound to the dialog object, which
    // holds the settings and loads the pictures. Returns once it has closed, by Start (when the dialog
    // accepted it) or by Cancel.
    virtual void RunNewPuzzle(NewPuzzleDialog& dialog, WindowId owner) = 0;

    // Shows the modal dialog of a template id (150 or 182: "Set Background") over the play field, bound
    // to procedure; returns the result the procedure ended it with (0 when the desktop closed it).
    virtual int RunModalDialog(int templateId, DialogProcedure& procedure) = 0;
    // The desktop's colour chooser, fully open, no owner, started on colour, showing and updating the
    // 16 custom colours (0x00BBGGRR each). True, with colour set, when the player confirmed.
    virtual bool ChooseColour(ColourRgb& colour, std::array<std::uint32_t, 16>& customColours) = 0;
    // The open-file chooser over the play field with a title (the desktop's own when empty), one filter
    // (its name, its patterns such as "*.bmp", space-separated), the default extension added to a name
    // typed without one, and no read-only box. path holds the last choice (or a folder to start in) on
    // entry and the chosen file on return. True when a file was chosen.
    virtual bool ChooseFileToOpen(std::string_view title, std::string_view filterName, std::string_view pattern,
                                  std::string_view defaultExtension, std::string& path) = 0;

    // Shows the help document (HTML) at path in the program's own help window, which stays open beside
    // the game; a later call shows its document in the same window.
    virtual void OpenHelp(std::string_view path) = 0;
};

// Files and media: the game's folders, the settings store, sound output, video files, metafile
// pictures and the code page the texts are kept in.
class MediaHost {
public:
    virtual ~MediaHost() = default;

    virtual GameFolders Folders() = 0;
    // Whether text can be converted to and from the given Windows code page (1251: Cyrillic).
    virtual bool CodePageAvailable(int codePage) = 0;

    // Sound: opens the desktop's default output device. Null when there is none; the game then runs
    // silently. The caller owns the output.
    virtual std::unique_ptr<AudioOutput> StartAudio() = 0;

    // Video: opens the video file at path; null when it is missing, not an AVI file, or its picture
    // cannot be decoded. The caller owns the file.
    virtual std::unique_ptr<VideoFile> OpenVideo(const std::string& path) = 0;

    // The player's settings, kept from one run to the next; owned by the host.
    virtual SettingsStore& Settings() = 0;

    // Plays a whole metafile file into the width x height RGB565 image at bits on white; the pixels the
    // metafile leaves untouched stay white. False, with the image in any state, when it is refused.
    virtual bool RenderMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits,
                                int width, int height, int pitch) = 0;
};

// Everything the game asks of the desktop; each part can also be asked for, and faked, on its own.
class Host : public WindowHost, public ClockHost, public DialogHost, public MediaHost {
public:
    ~Host() override = default;
};

}  // namespace tolvi
