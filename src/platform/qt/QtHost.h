// The desktop host: the main window with its toolbar strip and play field, drawn with Qt Widgets.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "core/Texts.h"
#include "platform/Host.h"

class QLabel;
class QShortcut;
class QTranslator;
class QToolButton;
class QWidget;

namespace tolvi {

class QtSettingsStore;

class MainWindow;
class PlayFieldWidget;
class HelpWindow;

class QtHost : public QObject, public Host {
public:
    QtHost();
    ~QtHost() override;

    // Closes the main window as its close box does when the process is asked to stop (SIGTERM, SIGINT).
    // Modal windows open then are closed first, the innermost first, as Escape would close them, and no
    // new one opens; the main window closes once the last of them has returned.
    void CloseOnTerminationSignals();
    // The play field's widget, once created (for tests).
    QWidget* PlayField() const;
    QWidget* Window() const;

    // Delivers a message to the game, as the desktop would.
    LParam Deliver(WindowId window, std::uint32_t message, WParam wParam = 0, LParam lParam = 0);
    // The text the game gives for a button's tooltip, asked each time it is shown.
    QString TooltipFor(int command);

    void SetMessageHandler(MessageHandler handler) override { handler_ = handler; }
    int RunMessageLoop() override;
    void PostQuit(int exitCode) override;
    void PostMessage(std::uint32_t message, WParam wParam, LParam lParam) override;
    ScreenMetrics Metrics() override;
    GameFolders Folders() override;
    bool CreateMainWindow(std::string_view caption, int x, int y, int outerWidth, int outerHeight) override;
    bool CreatePlayField(int x, int y, int width, int height) override;
    void ShowMainWindow() override;
    void MainWindowPosition(int& x, int& y) override;
    void MoveMainWindow(int x, int y, int outerWidth, int outerHeight) override;
    void ResizePlayField(int width, int height) override;
    void SetPlayFieldLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override;
    void SetFullScreen(bool fullScreen) override;
    bool FullScreen() override;
    void SetShortcuts(const std::vector<Shortcut>& shortcuts) override;
    SettingsStore& Settings() override;
    void DestroyMainWindow() override;
    void SetCaption(std::string_view text) override;
    void SetCursor(CursorId cursor) override;
    CursorId CurrentCursor() override { return cursor_; }
    int ScreenDepth() override;
    void PresentFrame(const std::uint8_t* bits, int width, int height, int pitch,
                      std::span<const Rect> changed) override;
    void ReleaseFrame() override;
    void StartFrameTimer(int intervalMs) override;
    void StopFrameTimer() override;
    void RequestRedraw() override;
    void CreateToolbar(const ToolbarSpec& toolbar) override;
    void ShowToolbar(int controlId, bool shown) override;
    void EnableButton(int command, bool enabled) override;
    void HideButton(int command, bool hidden) override;
    void CheckButton(int command, bool checked) override;
    void CreateLinkLabel(int x, int y, int width, int height, std::string_view text) override;
    void SetLinkLabelText(std::string_view text) override;
    void MoveLinkLabel(int x, int y, int width, int height) override;
    void CreateProgressLabel(int x, int y, int width, int height) override;
    void SetProgressText(std::string_view text) override;
    std::uint32_t TickCount() override;
    LocalTime Now() override;
    void Sleep(int milliseconds) override;
    void PopupMenu(int x, int y, const std::vector<MenuItem>& items) override;
    void MessageBox(std::string_view text, std::string_view caption, bool owned) override;
    bool Ask(std::string_view question, std::string_view caption) override;
    bool CodePageAvailable(int codePage) override;
    void SetLanguage(std::uint32_t language) override;
    void OpenAddress(std::string_view url) override;
    void RunNameEntry(NameEntryDialog& dialog, WindowId owner) override;
    void RunTopTen(TopTenDialog& dialog, WindowId owner) override;
    bool ChooseSaveFile(std::string& path) override;
    void RunRestoreDialog(RestoreDialog& dialog, WindowId owner) override;

    std::unique_ptr<AudioOutput> StartAudio() override;
    void OpenHelp(std::string_view path) override;

    std::unique_ptr<VideoFile> OpenVideo(const std::string& path) override;

    void RunNewPuzzle(NewPuzzleDialog& dialog, WindowId owner) override;

    int RunModalDialog(int templateId, DialogProcedure& procedure) override;
    bool ChooseColour(ColourRgb& colour, std::array<std::uint32_t, 16>& customColours) override;
    bool ChooseFileToOpen(std::string_view title, std::string_view filterName, std::string_view pattern,
                          std::string_view defaultExtension, std::string& path) override;
    bool RenderMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits, int width,
                        int height, int pitch) override;

private:
    // Gives a toolbar's buttons their images in the interface language.
    void DrawToolbarImages(const ToolbarSpec& toolbar);
    // Counts a modal window (or menu) of the game's while it runs.
    class ModalRun {
    public:
        explicit ModalRun(QtHost& host) : host_(host) { ++host_.modalDepth_; }
        ~ModalRun();
        ModalRun(const ModalRun&) = delete;
        ModalRun& operator=(const ModalRun&) = delete;

    private:
        QtHost& host_;
    };

    // What a termination signal does, once it has reached the event loop.
    void Terminate();
    // Closes every open menu and modal window, the innermost first.
    static void CloseModalWindows();
    // The close box of the main window, while there is one.
    void CloseMainWindow();
    // Gives the main window the keyboard back after a modal window of the game's.
    void ReturnFocus();
    // The window manager's limits for the main window from the play field's, the toolbar strip added;
    // none above while the window is full screen.
    void ApplySizeLimits();

    QWidget* Owner(WindowId owner) const;

    MessageHandler handler_ = nullptr;
    MainWindow* window_ = nullptr;  // owned; deleted when destroyed
    PlayFieldWidget* playField_ = nullptr;  // child of window_
    QLabel* linkLabel_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    std::uint32_t language_ = LanguageEnglish;
    std::unique_ptr<QTranslator> standardTexts_;  // Qt's own texts in the language while installed
    std::map<int, QWidget*> toolbars_;  // by control id, children of window_
    std::map<int, QToolButton*> buttons_;  // by command id
    std::vector<ToolbarSpec> toolbarSpecs_;  // as made, to draw their images again in another language
    QTimer frameTimer_;
    // Frame requests. The screen's refreshes are counted as periods of its refresh rate on refreshClock_;
    // a redraw goes out in the first refresh that has not shown a frame yet.
    qint64 RefreshPeriodNs() const;
    QTimer redrawTimer_;  // single shot, running while a redraw is asked for
    QElapsedTimer refreshClock_;
    qint64 lastFrameRefresh_ = -1;  // the refresh of the last frame presented or redraw delivered
    CursorId cursor_ = CursorId::Normal;
    bool destroying_ = false;
    bool terminating_ = false;  // asked to stop: no modal window opens any more
    int modalDepth_ = 0;  // modal windows and menus running, one inside the other
    std::unique_ptr<HelpWindow> help_;  // made when the help is first opened
    QSize minField_, maxField_;  // the play-field limits the game gave; empty before
    std::vector<QShortcut*> shortcuts_;  // children of window_
    std::unique_ptr<QtSettingsStore> settings_;  // read when first asked for
};

}  // namespace tolvi
