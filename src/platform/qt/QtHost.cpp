// The desktop host over Qt Widgets.
#include "platform/qt/QtHost.h"

#include <iconv.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QSocketNotifier>
#include <QSvgRenderer>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <ctime>

#include "platform/Resources.h"
#include "platform/audio/SdlAudio.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtBackgroundDialog.h"
#include "platform/qt/QtFolders.h"
#include "platform/qt/QtNewPuzzleDialog.h"
#include "platform/qt/QtRecordDialogs.h"
#include "platform/qt/QtRestoreDialog.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtToolbar.h"
#include "platform/qt/QtWindows.h"
#include "platform/video/FfmpegVideo.h"

namespace tolvi {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A text label of the toolbar strip, kept 4 pixels off the side it is aligned to.
QLabel* StripLabel(QWidget* window, const QString& text, Qt::Alignment side, const QRect& geometry) {
    auto* label = new QLabel(text, window);
    label->setAlignment(side | Qt::AlignVCenter);
    label->setGeometry(geometry);
    label->setContentsMargins(side == Qt::AlignLeft ? 4 : 0, 0, side == Qt::AlignRight ? 4 : 0, 0);
    label->show();
    return label;
}

constexpr int ProgramIconId = 101;

// The write end of the pipe through which a termination signal reaches the event loop.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// The program's icon (resource 101, an SVG) drawn at the sizes desktops ask for, so that none is scaled.
QIcon ProgramIcon() {
    QIcon icon;
    const std::span<const std::uint8_t> svg = FindResource("ICON", ProgramIconId);
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid())
        return icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QtHost::QtHost() {
    QApplication::setWindowIcon(ProgramIcon());
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { Deliver(WindowId::PlayField, MsgTimer, 1, 0); });
    redrawTimer_.setSingleShot(true);
    redrawTimer_.setTimerType(Qt::PreciseTimer);
    connect(&redrawTimer_, &QTimer::timeout, this, [this] {
        // The refresh is taken also when the game finds nothing to draw.
        lastFrameRefresh_ = refreshClock_.nsecsElapsed() / RefreshPeriodNs();
        Deliver(WindowId::PlayField, MsgRedraw, 0, 0);
    });
    refreshClock_.start();
    // A logout asks the program to keep its data first; the session may then end it without a close.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (window_ && !destroying_)
            Deliver(WindowId::Main, MsgEndSession);
    });
}

QtHost::~QtHost() {
    delete window_;
    // A window destroyed by the game is deleted once control is back in the loop; after the loop that is now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtHost::CloseOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        Terminate();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal or the session it ran in has gone
}

void QtHost::Terminate() {
    terminating_ = true;
    // A modal window lives on the stack of the game code that opened it: the main window, its owner,
    // cannot be destroyed under it. Its caller goes on once it has closed, and the last to return closes
    // the main window.
    if (modalDepth_ > 0)
        CloseModalWindows();
    else
        CloseMainWindow();
}

void QtHost::CloseModalWindows() {
    while (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    // Each window closed hands the top of the modal stack to the one it was opened over; the bound keeps
    // a window that refuses to close from holding the loop.
    for (int left = 32; left > 0; --left) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void QtHost::CloseMainWindow() {
    if (window_ && !destroying_)
        Deliver(WindowId::Main, MsgClose);
}

QtHost::ModalRun::~ModalRun() {
    if (--host_.modalDepth_ == 0 && host_.terminating_)
        QMetaObject::invokeMethod(
            &host_, [host = &host_] { host->CloseMainWindow(); }, Qt::QueuedConnection);
}

QWidget* QtHost::PlayField() const { return playField_; }
QWidget* QtHost::Window() const { return window_; }

LParam QtHost::Deliver(WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    return handler_ ? handler_(window, message, wParam, lParam) : 0;
}

QString QtHost::TooltipFor(int command) {
    TooltipRequest request;
    request.idFrom = command;
    Deliver(WindowId::Main, MsgNotify, 0, reinterpret_cast<LParam>(&request));
    request.text[sizeof request.text - 1] = '\0';
    return QString::fromUtf8(request.text);
}

int QtHost::RunMessageLoop() { return QApplication::exec(); }

void QtHost::PostQuit(int exitCode) {
    // Like a quit message: the loop ends once the messages already waiting are handled.
    QMetaObject::invokeMethod(
        this, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void QtHost::PostMessage(std::uint32_t message, WParam wParam, LParam lParam) {
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { Deliver(WindowId::PlayField, message, wParam, lParam); },
        Qt::QueuedConnection);
}

ScreenMetrics QtHost::Metrics() {
    // The screen less the desktop's panels, and the frame the window manager has put around the window
    // (none known before it is shown): the top border is taken as the caption over a bottom-sized frame.
    ScreenMetrics m;
    const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        m.screenLeft = free.x();
        m.screenTop = free.y();
        m.screenWidth = free.width();
        m.screenHeight = free.height();
    }
    if (window_ && window_->isVisible() && !window_->isFullScreen()) {
        const QRect frame = window_->frameGeometry(), client = window_->geometry();
        m.fixedFrameWidth = std::max(0, client.x() - frame.x());
        m.fixedFrameHeight = std::max(0, frame.bottom() - client.bottom());
        m.captionHeight = std::max(0, client.y() - frame.y() - m.fixedFrameHeight);
    }
    return m;
}

GameFolders QtHost::Folders() { return StandardGameFolders(); }

bool QtHost::CreateMainWindow(std::string_view caption, int x, int y, int outerWidth, int outerHeight) {
    if (window_)
        return false;
    window_ = new MainWindow(*this);
    window_->setWindowTitle(FromUtf8(caption));
    window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // No frame is known yet: the outer size is the client's.
    window_->resize(outerWidth, outerHeight);
    window_->move(x, y);
    return true;
}

bool QtHost::CreatePlayField(int x, int y, int width, int height) {
    if (!window_ || playField_)
        return false;
    playField_ = new PlayFieldWidget(*this, window_);
    playField_->setGeometry(x, y, width, height);
    return true;
}

void QtHost::ShowMainWindow() {
    if (!window_)
        return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtHost::MainWindowPosition(int& x, int& y) {
    x = window_ ? window_->x() : 0;
    y = window_ ? window_->y() : 0;
}

void QtHost::MoveMainWindow(int x, int y, int outerWidth, int outerHeight) {
    if (!window_ || window_->isFullScreen())
        return;  // the field follows the screen until full screen ends
    const ScreenMetrics m = Metrics();
    if (window_->isMaximized())
        window_->showNormal();  // a size of the game's own ends the maximised state
    window_->resize(outerWidth - 2 * m.fixedFrameWidth, outerHeight - 2 * m.fixedFrameHeight - m.captionHeight);
    window_->move(x, y);  // a top-level window is placed by its frame's corner
}

void QtHost::SetPlayFieldLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minField_ = QSize(minWidth, minHeight);
    maxField_ = QSize(maxWidth, maxHeight);
    ApplySizeLimits();
}

void QtHost::ApplySizeLimits() {
    if (!window_ || !playField_ || minField_.isEmpty())
        return;
    const int strip = playField_->y();
    window_->setMinimumSize(minField_.width(), minField_.height() + strip);
    if (window_->isFullScreen())
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        window_->setMaximumSize(maxField_.width(), maxField_.height() + strip);
}

void QtHost::SetFullScreen(bool fullScreen) {
    if (!window_ || fullScreen == window_->isFullScreen())
        return;
    // Only the full-screen state changes: a maximised window is maximised again afterwards.
    if (fullScreen) {
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // the screen may be larger than the limits
        window_->setWindowState(window_->windowState() | Qt::WindowFullScreen);
    } else {
        window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
        ApplySizeLimits();
    }
}

bool QtHost::FullScreen() { return window_ && window_->isFullScreen(); }

void QtHost::SetShortcuts(const std::vector<Shortcut>& shortcuts) {
    for (QShortcut* shortcut : shortcuts_)
        delete shortcut;
    shortcuts_.clear();
    if (!window_)
        return;
    for (const Shortcut& s : shortcuts) {
        const QKeySequence keys(QString::fromLatin1(s.keys));
        auto* shortcut = new QShortcut(keys, window_);
        const int command = s.command;
        const std::uint32_t key =
            VirtualKeyFor(static_cast<int>(keys[0].key()), 0);  // the Latin letter of the combination
        connect(shortcut, &QShortcut::activated, this, [this, command, key] {
            // The combination's letter is the game's key too: its release belongs to the shortcut.
            if (window_)
                window_->SwallowRelease(key);
            Deliver(WindowId::Main, MsgCommand, static_cast<WParam>(command), 0);
        });
        shortcuts_.push_back(shortcut);
    }
}

SettingsStore& QtHost::Settings() {
    if (!settings_)
        settings_ = std::make_unique<QtSettingsStore>(QtSettingsStore::DefaultPath());
    return *settings_;
}

void QtHost::ResizePlayField(int width, int height) {
    if (playField_)
        playField_->resize(width, height);
}

void QtHost::DestroyMainWindow() {
    if (!window_ || destroying_)
        return;
    destroying_ = true;
    Deliver(WindowId::Main, MsgDestroy);
    frameTimer_.stop();
    redrawTimer_.stop();
    window_->hide();
    if (help_)
        help_->close();  // its document is removed with the program's other files
    window_->deleteLater();  // takes the shortcuts with it
    shortcuts_.clear();
    window_ = nullptr;
    // The field, deleted later, must read no frame the game frees meanwhile.
    if (playField_)
        playField_->Release();
    playField_ = nullptr;
    linkLabel_ = nullptr;
    progressLabel_ = nullptr;
    toolbars_.clear();
    buttons_.clear();
    toolbarSpecs_.clear();
}

void QtHost::SetCaption(std::string_view text) {
    // Asked for with every tick: the window system hears of the caption only when it changes.
    if (!window_)
        return;
    const QString title = FromUtf8(text);
    if (title != window_->windowTitle())
        window_->setWindowTitle(title);
}

void QtHost::SetCursor(CursorId cursor) {
    cursor_ = cursor;
    if (!window_)
        return;
    switch (cursor) {
    case CursorId::Normal: window_->setCursor(Qt::ArrowCursor); break;
    case CursorId::Busy: window_->setCursor(Qt::WaitCursor); break;
    case CursorId::Move: window_->setCursor(Qt::SizeAllCursor); break;
    }
}

int QtHost::ScreenDepth() {
    if (!playField_)
        return 0;
    const QScreen* screen = playField_->screen();
    return screen ? screen->depth() : 0;
}

void QtHost::PresentFrame(const std::uint8_t* bits, int width, int height, int pitch, std::span<const Rect> changed) {
    if (!playField_)
        return;
    playField_->Show(bits, width, height, pitch, changed);
    // This frame shows whatever a waiting request was for.
    redrawTimer_.stop();
    lastFrameRefresh_ = refreshClock_.nsecsElapsed() / RefreshPeriodNs();
}

void QtHost::ReleaseFrame() {
    if (playField_)
        playField_->Release();
}

void QtHost::StartFrameTimer(int intervalMs) { frameTimer_.start(intervalMs); }
void QtHost::StopFrameTimer() { frameTimer_.stop(); }

qint64 QtHost::RefreshPeriodNs() const {
    const QScreen* screen = playField_ ? playField_->screen() : nullptr;
    const qreal rate = screen ? screen->refreshRate() : 0;
    // A screen that reports no rate (some virtual ones) is taken as a common 60 Hz one.
    return static_cast<qint64>(1e9 / (rate >= 1 ? rate : 60.0));
}

void QtHost::RequestRedraw() {
    if (!playField_ || redrawTimer_.isActive())
        return;
    const qint64 period = RefreshPeriodNs();
    const qint64 now = refreshClock_.nsecsElapsed();
    // At once when this refresh has shown no frame yet, else when the next one begins; the timer is in
    // whole milliseconds and never early, so rounding up keeps to the later refresh.
    const qint64 waitNs = now / period > lastFrameRefresh_ ? 0 : (lastFrameRefresh_ + 1) * period - now;
    redrawTimer_.start(static_cast<int>((waitNs + 999999) / 1000000));
}

void QtHost::CreateToolbar(const ToolbarSpec& toolbar) {
    if (!window_)
        return;
    auto* bar = new QWidget(window_);
    bar->setGeometry(toolbar.x, 0, toolbar.width, toolbar.height);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ToolbarButton& b : toolbar.buttons) {
        auto* button = new ToolbarButtonWidget(*this, b.command, bar);
        button->setIconSize(QSize(toolbar.imageWidth, toolbar.imageHeight));
        // A button is its image plus a 7-pixel border, as wide as the toolbar widths assume.
        button->setFixedSize(toolbar.imageWidth + 7, toolbar.height);
        button->setEnabled(b.state != ButtonState::Disabled);
        button->setVisible(b.state != ButtonState::Hidden);
        const int command = b.command;
        connect(button, &QToolButton::clicked, this,
                [this, command] { Deliver(WindowId::Main, MsgCommand, static_cast<WParam>(command), 0); });
        layout->addWidget(button);
        buttons_[b.command] = button;
    }
    layout->addStretch(1);
    bar->hide();
    toolbars_[toolbar.controlId] = bar;
    toolbarSpecs_.push_back(toolbar);
    DrawToolbarImages(toolbar);
}

void QtHost::DrawToolbarImages(const ToolbarSpec& toolbar) {
    int images = 0;
    for (const ToolbarButton& b : toolbar.buttons)
        images = std::max(images, b.image + 1);
    // The language's own strip where it has one (its words drawn in it), else the first language's.
    std::string_view type = Text(TextId::ToolbarImages, language_);
    if (FindResource(type, toolbar.bitmap).empty())
        type = Text(TextId::ToolbarImages, LanguageEnglish);
    const std::vector<QIcon> icons =
        ToolbarIcons(toolbar.bitmap, images, toolbar.imageWidth, toolbar.imageHeight, type);
    for (const ToolbarButton& b : toolbar.buttons)
        if (auto it = buttons_.find(b.command); it != buttons_.end())
            it->second->setIcon(icons[static_cast<std::size_t>(b.image)]);
}

void QtHost::ShowToolbar(int controlId, bool shown) {
    if (auto it = toolbars_.find(controlId); it != toolbars_.end())
        it->second->setVisible(shown);
}

void QtHost::EnableButton(int command, bool enabled) {
    if (auto it = buttons_.find(command); it != buttons_.end())
        it->second->setEnabled(enabled);
}

void QtHost::HideButton(int command, bool hidden) {
    if (auto it = buttons_.find(command); it != buttons_.end())
        it->second->setVisible(!hidden);
}

void QtHost::CheckButton(int command, bool checked) {
    if (auto it = buttons_.find(command); it != buttons_.end()) {
        it->second->setCheckable(true);
        it->second->setChecked(checked);
    }
}

void QtHost::CreateLinkLabel(int x, int y, int width, int height, std::string_view text) {
    if (window_)
        linkLabel_ = StripLabel(window_, FromUtf8(text), Qt::AlignRight, QRect(x, y, width, height));
}

void QtHost::SetLinkLabelText(std::string_view text) {
    if (linkLabel_)
        linkLabel_->setText(FromUtf8(text));
}

void QtHost::CreateProgressLabel(int x, int y, int width, int height) {
    if (!window_)
        return;
    progressLabel_ = StripLabel(window_, QString(), Qt::AlignLeft, QRect(x, y, width, height));
    progressLabel_->setObjectName(QStringLiteral("progress"));
}

void QtHost::SetProgressText(std::string_view text) {
    if (progressLabel_)
        progressLabel_->setText(FromUtf8(text));
}

void QtHost::MoveLinkLabel(int x, int y, int width, int height) {
    if (linkLabel_)
        linkLabel_->setGeometry(x, y, width, height);
}

std::uint32_t QtHost::TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps at 2^32 like any tick count
}

LocalTime QtHost::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void QtHost::Sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0))); }

void QtHost::PopupMenu(int x, int y, const std::vector<MenuItem>& items) {
    if (!playField_ || terminating_)
        return;
    const ModalRun run(*this);
    QMenu menu(window_);
    for (const MenuItem& item : items) {
        QAction* action = menu.addAction(FromUtf8(item.text));
        action->setData(item.command);
        action->setCheckable(true);
        action->setChecked(item.checked);
    }
    if (const QAction* chosen = menu.exec(playField_->mapToGlobal(QPoint(x, y))))
        Deliver(WindowId::Main, MsgCommand, static_cast<WParam>(chosen->data().toInt()), 0);
}

void QtHost::MessageBox(std::string_view text, std::string_view caption, bool owned) {
    // Every message the game shows reports a failure, so each gets the desktop's warning sign. The texts
    // carry file paths: shown as they are (a '<' or '&' in a folder name is no markup), and selectable, so
    // that the player can copy the path of a folder that cannot be written.
    if (terminating_)
        return;
    const ModalRun run(*this);
    QMessageBox box(QMessageBox::Warning, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                    owned ? window_ : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool QtHost::Ask(std::string_view question, std::string_view caption) {
    const ModalRun run(*this);
    QWidget* parent = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Question, FromUtf8(caption), FromUtf8(question), QMessageBox::Yes | QMessageBox::No,
                    parent ? parent : window_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);  // Enter alone throws nothing away
    return box.exec() == QMessageBox::Yes;
}

bool QtHost::CodePageAvailable(int codePage) {
    const std::string name = "CP" + std::to_string(codePage);
    const iconv_t cd = iconv_open(name.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

void QtHost::SetLanguage(std::uint32_t language) {
    language_ = language;
    for (const ToolbarSpec& toolbar : toolbarSpecs_)
        DrawToolbarImages(toolbar);
    if (standardTexts_) {
        QCoreApplication::removeTranslator(standardTexts_.get());
        standardTexts_.reset();
    }
    const std::string_view locale = Text(TextId::HostLocale, language);
    if (locale == Text(TextId::HostLocale, LanguageEnglish))
        return;  // Qt's own texts are English already
    // Qt's own translations, where the system keeps them; without them the texts stay English.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(QString::fromUtf8(locale.data(), static_cast<qsizetype>(locale.size()))), "qtbase",
                         "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        standardTexts_ = std::move(translator);
}

void QtHost::OpenAddress(std::string_view url) { QDesktopServices::openUrl(QUrl(FromUtf8(url))); }

QWidget* QtHost::Owner(WindowId owner) const {
    if (owner == WindowId::PlayField && playField_)
        return playField_;
    return window_;
}

void QtHost::ReturnFocus() {
    // Without a window manager nothing gives the keyboard back to the game when a modal window closes.
    if (window_)
        window_->activateWindow();
}

void QtHost::RunNameEntry(NameEntryDialog& dialog, WindowId owner) {
    if (terminating_)
        return;
    const ModalRun run(*this);
    ExecNameEntry(dialog, Owner(owner));
    ReturnFocus();
}

void QtHost::RunTopTen(TopTenDialog& dialog, WindowId owner) {
    if (terminating_)
        return;
    const ModalRun run(*this);
    ExecTopTen(dialog, Owner(owner));
    ReturnFocus();
}

bool QtHost::ChooseSaveFile(std::string& path) {
    if (terminating_)
        return false;
    const ModalRun run(*this);
    const bool chosen = ExecSaveFileChooser(path, Owner(WindowId::PlayField));
    ReturnFocus();
    return chosen;
}

void QtHost::RunRestoreDialog(RestoreDialog& dialog, WindowId owner) {
    if (terminating_)
        return;
    const ModalRun run(*this);
    ExecRestoreDialog(dialog, Owner(owner));
    ReturnFocus();
}

std::unique_ptr<AudioOutput> QtHost::StartAudio() { return OpenSdlAudio(); }

std::unique_ptr<VideoFile> QtHost::OpenVideo(const std::string& path) { return OpenFfmpegVideo(path); }

void QtHost::OpenHelp(std::string_view path) {
    if (!help_)
        help_ = std::make_unique<HelpWindow>();
    help_->Open(FromUtf8(path), window_);
}

int QtHost::RunModalDialog(int templateId, DialogProcedure& procedure) {
    if ((templateId != 150 && templateId != 182) || terminating_)
        return 0;
    const ModalRun run(*this);
    // Owned by the play field while it runs, so a window closed meanwhile takes the dialog with it.
    const QPointer<QtBackgroundDialog> dialog = new QtBackgroundDialog(procedure, language_, playField_);
    const int result = dialog->Run();
    delete dialog.data();
    // Without a window manager nothing gives the focus back, and the field pauses while it lacks it.
    if (window_)
        window_->activateWindow();
    return result;
}

bool QtHost::ChooseColour(ColourRgb& colour, std::array<std::uint32_t, 16>& customColours) {
    if (terminating_)
        return false;
    const ModalRun run(*this);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t c = customColours[static_cast<std::size_t>(i)];
        QColorDialog::setCustomColor(i, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    const QColor chosen = QColorDialog::getColor(QColor(colour.red, colour.green, colour.blue), nullptr);
    for (int i = 0; i < 16; ++i) {
        const QColor c = QColorDialog::customColor(i);
        customColours[static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    if (!chosen.isValid())
        return false;
    colour = {static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
              static_cast<std::uint8_t>(chosen.blue())};
    return true;
}

bool QtHost::ChooseFileToOpen(std::string_view title, std::string_view filterName, std::string_view pattern,
                              std::string_view defaultExtension, std::string& path) {
    if (terminating_)
        return false;
    const ModalRun run(*this);
    const QString filter = FromUtf8(filterName) + " (" + FromUtf8(pattern) + ")";
    QString chosen = QFileDialog::getOpenFileName(playField_, FromUtf8(title), FromUtf8(path), filter);
    if (chosen.isEmpty())
        return false;
    if (!defaultExtension.empty() && QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen))
        chosen += "." + FromUtf8(defaultExtension);
    path = chosen.toStdString();
    return true;
}

bool QtHost::RenderMetafile(MetafileType type, const std::uint8_t* data, std::size_t size, std::uint8_t* bits,
                            int width, int height, int pitch) {
    return PlayMetafile(type, data, size, bits, width, height, pitch);
}

void QtHost::RunNewPuzzle(NewPuzzleDialog& dialog, WindowId owner) {
    if (terminating_)
        return;
    const ModalRun run(*this);
    ExecNewPuzzle(dialog, Owner(owner));
    ReturnFocus();
}

}  // namespace tolvi
