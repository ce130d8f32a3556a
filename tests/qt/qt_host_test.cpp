// The desktop host on Qt's offscreen platform: the windows the game asks for, timer ticks delivered to
// the play field, focus changes reaching the game, and keys by their place under any layout.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <vector>

#include "core/Texts.h"
#include "platform/Commands.h"
#include "platform/Resources.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtToolbar.h"
#include "platform/qt/QtWindows.h"
#include "play/Game.h"
#include "puzzle_probe.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

int timerMessages = 0;
std::vector<std::pair<std::uint32_t, WParam>> keyMessages;
struct Delivered {
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
};
std::vector<Delivered> mouseMessages;  // the play field's button and wheel messages

LParam CountingDispatch(Game& game, WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (window == WindowId::PlayField && message == MsgTimer)
        ++timerMessages;
    if (message == MsgKeyDown || message == MsgKeyUp)
        keyMessages.emplace_back(message, wParam);
    if (window == WindowId::PlayField && (message == MsgRightButtonDown || message == MsgMouseWheel))
        mouseMessages.push_back({message, wParam, lParam});
    return DispatchMessage(game, window, message, wParam, lParam);
}

void SpinFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler([this](WindowId window, std::uint32_t message, WParam wParam, LParam lParam) {
            return CountingDispatch(game, window, message, wParam, lParam);
        });
        timerMessages = 0;
        keyMessages.clear();
    }

    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
};

// The folders follow the desktop's standard places (the test's own home, see TestApplication); in the
// build tree the read-only data lies beside the executable.
TEST_F(QtHostTest, FoldersAreTheDesktopsStandardPlaces) {
    const std::string home = application.home.Path();
    const GameFolders folders = host.Folders();
    EXPECT_EQ(folders.userData, home + "data/tolvi-jigsaw/");
    EXPECT_EQ(folders.temporary, home + "tmp/");
    EXPECT_EQ(folders.documents, home);  // the home has no documents folder
    const std::string executable = QCoreApplication::applicationDirPath().toStdString() + "/";
    EXPECT_EQ(folders.executable, executable);
    EXPECT_EQ(folders.readOnlyData, executable);
    ASSERT_TRUE(Init(game));
    EXPECT_EQ(game.programDirectory.rfind(home + "tmp/tolvi-jigsaw-run-", 0), 0u);
    EXPECT_EQ(game.userDirectory, folders.userData);
}

TEST_F(QtHostTest, StartUpMakesTheResizableWindowWithThePlayFieldBelowTheStrip) {
    ASSERT_TRUE(Init(game));
    QWidget* window = host.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Tolvi!Jigsaw");
    EXPECT_EQ(window->size(), QSize(800, 622));
    // The window manager may shrink it to the picture with its margin, and grow it at least as far.
    EXPECT_EQ(window->minimumSize(), QSize(640 + 10, 480 + 10 + 22));
    EXPECT_GE(window->maximumSize().width(), 800);
    EXPECT_GE(window->maximumSize().height(), 622);
    ASSERT_NE(host.PlayField(), nullptr);
    EXPECT_EQ(host.PlayField()->geometry(), QRect(0, 22, 800, 600));
    // The built-in puzzle is up: four toolbars (no language toolbar without the Cyrillic check of the
    // entry point) with their visible buttons, one of each pair, and the new-puzzle and edge-pieces buttons.
    int visible = 0;
    for (QToolButton* button : window->findChildren<QToolButton*>())
        visible += button->isVisibleTo(window) ? 1 : 0;
    EXPECT_EQ(visible, 2 + 4 + 2 + 8 + 2);
}

// The buttons whose images are words show the words of the interface language, switched both ways; the
// other strips have one set of images for every language.
TEST_F(QtHostTest, ToolbarWordsAreDrawnInTheInterfaceLanguage) {
    ASSERT_TRUE(Init(game));
    const auto image = [](const QIcon& icon) { return icon.pixmap(QSize(28, 12)).toImage(); };
    const QImage load = image(ToolbarIcons(136, 1, 28, 12)[0]);
    const QImage russianLoad = image(ToolbarIcons(136, 1, 28, 12, Text(TextId::ToolbarImages, LanguageRussian))[0]);
    ASSERT_FALSE(load.isNull());
    ASSERT_NE(load, russianLoad);
    QToolButton* restore = nullptr;
    for (QToolButton* button : host.Window()->findChildren<QToolButton*>())
        if (image(button->icon()) == load)
            restore = button;
    ASSERT_NE(restore, nullptr);
    const struct {
        std::uint32_t language;
        QImage shown;
    } cases[] = {{LanguageRussian, russianLoad}, {LanguageEnglish, load}, {LanguageRussian, russianLoad}};
    for (const auto& c : cases) {
        host.SetLanguage(c.language);
        EXPECT_EQ(image(restore->icon()), c.shown) << std::hex << c.language;
    }
    EXPECT_TRUE(FindResource(Text(TextId::ToolbarImages, LanguageRussian), 144).empty());  // the sound strip
}

TEST_F(QtHostTest, TicksArriveNoFasterThanEverySixtySixMillisecondsUntilTheTimerStops) {
    ASSERT_TRUE(Init(game));
    SpinFor(660);
    // A busy machine may deliver fewer ticks, never more than the interval allows.
    EXPECT_GE(timerMessages, 1);
    EXPECT_LE(timerMessages, 660 / 66 + 1);
    host.StopFrameTimer();
    const int stopped = timerMessages;
    SpinFor(200);
    EXPECT_EQ(timerMessages, stopped);
}

TEST_F(QtHostTest, LosingTheFocusMakesTheGameInactiveAndRegainingItActive) {
    ASSERT_TRUE(Init(game));
    SpinFor(50);
    QWidget other;
    other.show();
    other.activateWindow();
    SpinFor(100);
    EXPECT_EQ(game.inactive, 1);
    host.Window()->activateWindow();
    SpinFor(100);
    EXPECT_EQ(game.inactive, 0);
}

TEST_F(QtHostTest, ClosingTheWindowDestroysItAndEndsTheLoopWithZero) {
    ASSERT_TRUE(Init(game));
    QMetaObject::invokeMethod(
        &host, [this] { host.Window()->close(); }, Qt::QueuedConnection);
    EXPECT_EQ(host.RunMessageLoop(), 0);
    EXPECT_EQ(host.Window(), nullptr);
}

TEST_F(QtHostTest, TooltipsAreAskedOfTheGameInItsLanguage) {
    ASSERT_TRUE(Init(game));
    game.uiLanguage = LanguageEnglish;
    EXPECT_EQ(host.TooltipFor(RestoreCommand), "Restore puzzle (Ctrl+O)");
    game.uiLanguage = LanguageRussian;
    EXPECT_EQ(host.TooltipFor(RestoreCommand), QString::fromUtf8("Загрузить пазлу (Ctrl+O)"));
    EXPECT_TRUE(host.TooltipFor(14).isEmpty());
}

TEST_F(QtHostTest, MovesInsideThePlayFieldReachTheGameAndEndTheMoveCursor) {
    ASSERT_TRUE(Init(game));
    QWidget* field = host.PlayField();
    auto move = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, field->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
    };
    move(QPointF(120, 80));
    EXPECT_EQ(game.mouseX, 120u);
    EXPECT_EQ(game.mouseY, 80u);
    host.SetCursor(CursorId::Move);
    move(QPointF(900, 80));  // outside: not the game's, as without a capture
    EXPECT_EQ(game.mouseX, 120u);
    EXPECT_EQ(host.CurrentCursor(), CursorId::Move);
    move(QPointF(121, 80));
    EXPECT_EQ(game.mouseX, 121u);
    EXPECT_EQ(host.CurrentCursor(), CursorId::Normal);
}

// The X key codes of the keys marked V, R, J, A, S, P and 1 on a US keyboard.
constexpr std::uint32_t keyV = 55, keyR = 27, keyJ = 44, keyA = 38, keyS = 39, keyP = 33, key1 = 10;

TEST(VirtualKeys, LettersFollowTheLatinLayoutOrElseTheKeysPlace) {
    struct Case {
        const char* what;
        int qtKey;
        std::uint32_t scanCode;
        std::uint32_t expected;
    } const cases[] = {
        {"US layout", Qt::Key_V, keyV, 'V'},
        {"no key code (a synthetic key)", Qt::Key_J, 0, 'J'},
        {"French layout: A where the US has Q", Qt::Key_A, 24, 'A'},
        {"Russian layout: the key of V gives М", 0x41C, keyV, 'V'},
        {"Russian layout: К on R", 0x41A, keyR, 'R'},
        {"Russian layout: О on J", 0x41E, keyJ, 'J'},
        {"Russian layout: Ф on A", 0x424, keyA, 'A'},
        {"Russian layout: Ы on S", 0x42B, keyS, 'S'},
        {"Russian layout: З on P", 0x417, keyP, 'P'},
        {"French layout: & over 1", Qt::Key_Ampersand, key1, '1'},
        {"digit", Qt::Key_7, 16, '7'},
        {"keypad digit", Qt::Key_7, 79, '7'},
        {"escape", Qt::Key_Escape, 9, VkEscape},
        {"arrow", Qt::Key_Left, 113, VkLeft},
        {"a key the game never reads", Qt::Key_F5, 71, 0},
        {"a Cyrillic key off the letter block", 0x416, 47, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFor(c.qtKey, c.scanCode), c.expected) << c.what;
}

TEST_F(QtHostTest, KeysOfACyrillicLayoutReachTheGameAsTheLettersOfTheirPlace) {
    ASSERT_TRUE(Init(game));
    QWidget* window = host.Window();
    ASSERT_NE(window, nullptr);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, 0x41C, Qt::NoModifier, keyV, 0x6cd, 0, QString::fromUtf8("м"));
        QApplication::sendEvent(window, &key);
    }
    const std::vector<std::pair<std::uint32_t, WParam>> expected = {{MsgKeyDown, 'V'}, {MsgKeyUp, 'V'}};
    EXPECT_EQ(keyMessages, expected);
}

TEST_F(QtHostTest, TheWindowManagersSizesReachThePlayFieldAndFullScreenIsLeftAsItWas) {
    ASSERT_TRUE(Init(game));
    QWidget* window = host.Window();
    SpinFor(50);
    window->resize(700, 562);  // as a drag of the window's edge does
    SpinFor(50);
    EXPECT_EQ(game.playFieldWidth, 700);
    EXPECT_EQ(game.playFieldHeight, 540);
    EXPECT_EQ(host.PlayField()->geometry(), QRect(0, 22, 700, 540));
    window->resize(100, 100);  // below the limits the window manager is given: not taken
    SpinFor(50);
    EXPECT_EQ(window->size(), QSize(650, 512));
    EXPECT_EQ(game.playFieldWidth, 650);
    host.SetFullScreen(true);
    SpinFor(100);
    EXPECT_TRUE(host.FullScreen());
    EXPECT_EQ(game.playFieldWidth, window->width());
    EXPECT_EQ(game.playFieldHeight, window->height() - 22);
    host.SetFullScreen(false);
    SpinFor(100);
    EXPECT_FALSE(host.FullScreen());
    EXPECT_EQ(window->minimumSize(), QSize(650, 512));
}

TEST_F(QtHostTest, AShortcutRunsItsCommandAndItsLetterIsNoKeyOfTheGame) {
    ASSERT_TRUE(Init(game));
    QWidget* window = host.Window();
    QApplication::setActiveWindow(window);
    SpinFor(50);
    const bool soundBefore = ProbePuzzle(game).soundOn;
    static int saveCommands = 0;
    host.SetMessageHandler([this](WindowId w, std::uint32_t message, WParam wParam, LParam lParam) -> LParam {
        if (message == MsgCommand && wParam == 12) {
            ++saveCommands;
            return 0;  // the save chooser itself is not for this test
        }
        return DispatchMessage(game, w, message, wParam, lParam);
    });
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    SpinFor(20);
    EXPECT_EQ(saveCommands, 1);
    EXPECT_EQ(ProbePuzzle(game).soundOn, soundBefore);  // the S of Ctrl+S is not the sound switch
    QTest::keyClick(window, Qt::Key_S);
    SpinFor(20);
    EXPECT_NE(ProbePuzzle(game).soundOn, soundBefore);  // a plain S still is
}

TEST_F(QtHostTest, TheCountOfJoinedPiecesStandsInTheStripBesideTheButtons) {
    ASSERT_TRUE(Init(game));
    host.Deliver(WindowId::PlayField, MsgTimer, 1, 0);
    auto* label = host.Window()->findChild<QLabel*>("progress");
    ASSERT_NE(label, nullptr);
    // Right of the game's own two buttons, which follow the fourth toolbar without a language toolbar.
    EXPECT_EQ(label->geometry(), QRect(440 + 70, 0, 150, 22));
    EXPECT_TRUE(label->isVisibleTo(host.Window()));
    EXPECT_EQ(label->text(), "Joined 0 / 49");
}

TEST_F(QtHostTest, TheWheelAndShiftReachTheGameWithTheirDistanceAndKeys) {
    ASSERT_TRUE(Init(game));
    QWidget* field = host.PlayField();
    mouseMessages.clear();
    const QPointF at(120, 80);
    const struct {
        int distance;
        Qt::KeyboardModifiers keys;
        WParam expected;
    } wheels[] = {
        {120, Qt::NoModifier, PackWheel(WheelNotch, 0)},
        {-120, Qt::NoModifier, PackWheel(-WheelNotch, 0)},
        {-30, Qt::ShiftModifier, PackWheel(-30, MouseKeyShift)},
        {0, Qt::NoModifier, 0},  // sideways only: not the game's
    };
    for (const auto& w : wheels) {
        QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(w.distance == 0 ? 120 : 0, w.distance),
                          Qt::NoButton, w.keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &event);
    }
    for (const Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::RightButton, Qt::RightButton, keys);
        QApplication::sendEvent(field, &press);
    }
    ASSERT_EQ(mouseMessages.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mouseMessages[i].message, MsgMouseWheel) << i;
        EXPECT_EQ(mouseMessages[i].wParam, wheels[i].expected) << i;
        EXPECT_EQ(mouseMessages[i].lParam, PackPoint(120, 80)) << i;
    }
    EXPECT_EQ(WheelDistance(mouseMessages[2].wParam), -30);
    EXPECT_EQ(mouseMessages[3].message, MsgRightButtonDown);
    EXPECT_EQ(mouseMessages[3].wParam, 0u);
    EXPECT_EQ(mouseMessages[4].wParam, MouseKeyShift);
}

}  // namespace

// The standard windows Qt draws itself follow the interface language, switched both ways.
TEST_F(QtHostTest, StandardWindowsSpeakTheInterfaceLanguage) {
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    ASSERT_EQ(english, "Cancel");
    host.SetLanguage(LanguageRussian);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
    host.SetLanguage(LanguageEnglish);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), english);
}

namespace {

// The play field as it is on the screen, taken through its own painting.
QImage Shown(QWidget* field) { return field->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Lets the host go of the frames a test presents from its own memory before that memory goes.
struct HeldFrames {
    QtHost& host;
    ~HeldFrames() { host.ReleaseFrame(); }
};

}  // namespace

// A frame presented by rectangles changes those on the screen and keeps the rest of the last frame; a
// frame of another size is shown whole whatever rectangles come with it.
TEST_F(QtHostTest, AFrameOfRectanglesChangesOnlyThoseOnTheScreen) {
    ASSERT_TRUE(Init(game));
    QWidget* field = host.PlayField();
    const std::vector<std::uint16_t> red(800 * 600, 0xF800), blue(800 * 600, 0x001F), green(400 * 300, 0x07E0);
    const HeldFrames held{host};
    const Rect whole = WholeOf(800, 600);
    host.PresentFrame(reinterpret_cast<const std::uint8_t*>(red.data()), 800, 600, 1600, {&whole, 1});
    const Rect changed[] = {{10, 20, 30, 25}, {700, 500, 800, 600}};
    host.PresentFrame(reinterpret_cast<const std::uint8_t*>(blue.data()), 800, 600, 1600, changed);
    const QImage shown = Shown(field);
    ASSERT_EQ(shown.size(), QSize(800, 600));
    const auto inside = [&](int x, int y) {
        for (const Rect& r : changed)
            if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1)
                return true;
        return false;
    };
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(shown.pixel(x, y), inside(x, y) ? 0xFF0000FFu : 0xFFFF0000u) << x << "," << y;

    host.PresentFrame(reinterpret_cast<const std::uint8_t*>(green.data()), 400, 300, 800, {changed, 1});
    const QImage resized = field->grab(QRect(0, 0, 400, 300)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(resized.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(resized.pixel(399, 299), 0xFF00FF00u);
}
