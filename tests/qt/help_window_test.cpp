// The help window on Qt's offscreen platform: the help command shows the document of the current language
// in one window with a contents pane, every embedded image loads, and the contents lead to their
// headings; it opens centred over the game; the program's icon and its message boxes.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include "platform/qt/HelpWindow.h"
#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    // Routes the messages the host delivers into this game, so a test can give commands as the
    // menu would.
    void SetUp() override { host.SetMessageHandler(HandlerFor(game)); }

    // Qt lists hidden top-level windows as well, so a count of one means that a second help
    // command reused the window and did not leave a hidden one behind.
    static std::vector<HelpWindow*> HelpWindows() {
        std::vector<HelpWindow*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* help = dynamic_cast<HelpWindow*>(widget))
                found.push_back(help);
        return found;
    }

    // Built from top to bottom and destroyed in reverse: the application outlives the widgets, and
    // the host and shell window outlive the game that is constructed from them.
    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
};

TEST_F(HelpWindowTest, HelpCommandShowsTheDocumentOfTheLanguageInOneWindowUntilTheGameEnds) {
    ASSERT_TRUE(Init(game));  // English: the entry point's Cyrillic check is not made here
    // Command 13 opens the help. It passes through the host and the game's handler, so the choice
    // of document is tested along with the window.
    host.Deliver(WindowId::Main, MsgCommand, 13);
    QApplication::processEvents();
    std::vector<HelpWindow*> windows = HelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    HelpWindow* help = windows[0];
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Tolvi! Jigsaw Help");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Automatic assembly"));
    // Stops on an empty contents pane, where topLevelItem(0) would be null and the next line would
    // read through it.
    ASSERT_GT(help->Contents()->topLevelItemCount(), 5);
    EXPECT_EQ(help->Contents()->topLevelItem(0)->text(0), "Getting started");

    host.Deliver(WindowId::Main, MsgCommand, 31);  // Russian
    host.Deliver(WindowId::Main, MsgCommand, 13);
    QApplication::processEvents();
    // The pointer from the first command is used again below, which is sound only if the same
    // window now shows the other document.
    ASSERT_EQ(HelpWindows().size(), 1u);
    EXPECT_EQ(help->windowTitle(), QString::fromUtf8("Справка Tolvi! Jigsaw"));
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QString::fromUtf8("Автоматическая сборка")));
    EXPECT_EQ(help->Contents()->topLevelItem(0)->text(0), QString::fromUtf8("Начало игры"));
    // The help goes with the game's window (closing it runs the orderly stop).
    host.DestroyMainWindow();
    // The window must be hidden but not yet deleted at this point, as it is still asked through
    // the old pointer. The game has already been stopped, so this test makes no Shutdown call of
    // its own.
    EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpWindowTest, EveryImageOfBothDocumentsLoadsAtItsShownSize) {
    ASSERT_TRUE(Init(game));
    for (const char* file : {"Tolvi! Jigsaw.hlp", "Tolvi! JigsawR.hlp"}) {
        SCOPED_TRACE(file);
        HelpWindow help;
        // The directory and the file name are simply joined, so programDirectory has to end with a
        // separator.
        ASSERT_TRUE(help.Open(QString::fromStdString(game.programDirectory + file)));
        int images = 0;
        // Qt keeps an inline image as a text fragment whose character format is an image format,
        // so finding the images means going through the fragments of each block.
        for (QTextBlock block = help.Browser()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QTextImageFormat image = format.toImageFormat();
                // Asks the browser itself for the data, by the name the document uses, and decodes
                // it. An image that the browser could not resolve gives empty data and so a null
                // picture.
                const QVariant data = help.Browser()->loadResource(QTextDocument::ImageResource, QUrl(image.name()));
                const QImage loaded = QImage::fromData(data.toByteArray());
                // Only the first 40 characters of the name are printed, since the name of an
                // embedded image can carry the whole picture.
                ASSERT_FALSE(loaded.isNull()) << image.name().left(40).toStdString();
                // Drawn at twice the shown size, for screens that scale the window.
                EXPECT_EQ(loaded.width(), 2 * static_cast<int>(image.width()));
                EXPECT_EQ(loaded.height(), 2 * static_cast<int>(image.height()));
                ++images;
            }
        }
        // Without a lower bound the test would also pass for a document in which the loop found no
        // image.
        EXPECT_GT(images, 20);
    }
    Shutdown(game);
}

TEST_F(HelpWindowTest, ContentsLeadToTheirHeadings) {
    ASSERT_TRUE(Init(game));
    HelpWindow help;
    // The height matters: a view can scroll no further than the document's end, so in a very tall
    // window a late heading could not reach the top line.
    help.resize(900, 600);
    ASSERT_TRUE(help.Open(QString::fromStdString(game.programDirectory + "Tolvi! Jigsaw.hlp")));
    QApplication::processEvents();
    // The toolbar heading is looked for among the top-level entries only, while Points lies below
    // another entry and needs the recursive search. With no match, value(0) gives null, which the
    // checks below catch.
    QTreeWidgetItem* toolbar = help.Contents()->findItems("The toolbar", Qt::MatchExactly).value(0);
    QTreeWidgetItem* points = help.Contents()->findItems("Points", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->parent()->text(0), "The clock and the Top 10");
    for (QTreeWidgetItem* item : {points, toolbar}) {
        SCOPED_TRACE(item->text(0).toStdString());
        // Raises the tree's signal directly, which runs the same handler as a click without having
        // to work out where the entry is drawn.
        emit help.Contents()->itemClicked(item, 0);
        // The heading is the first line in view.
        const QTextBlock top = help.Browser()->cursorForPosition(QPoint(4, 4)).block();
        EXPECT_EQ(top.text(), item->text(0));
        // Shows that the view really moved: a heading at the very top of the document would be in
        // view without any scrolling.
        EXPECT_GT(help.Browser()->verticalScrollBar()->value(), 0);
    }
    Shutdown(game);
}

TEST_F(HelpWindowTest, OpensCentredOverTheGameAndInsideItsScreen) {
    ASSERT_TRUE(Init(game));
    const QString path = QString::fromStdString(game.programDirectory + "Tolvi! Jigsaw.hlp");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    // In the first case the game is 400 x 300 and the help 300 x 200, so the help starts 50
    // further right and down: 200 - 50 = 150 and 150 - 50 = 100 from the centre. In the others
    // centring would leave the screen, so the window is pushed back to its edge. QRect's right
    // edge is its last pixel, hence size - 1: on a screen 800 wide, 799 - 299 = 500.
    struct Case {
        const char* what;
        QRect game;
        QPoint expected;  // the help window's top-left corner
    } const cases[] = {
        {"in the middle", QRect(screen.center() - QPoint(200, 150), QSize(400, 300)),
         screen.center() - QPoint(150, 100)},
        {"off the right and bottom", QRect(screen.bottomRight() - QPoint(100, 50), QSize(400, 300)),
         screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1)},
        {"off the left and top", QRect(screen.topLeft() - QPoint(350, 250), QSize(400, 300)), screen.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Never shown; only its geometry is needed for the centring.
        QWidget gameWindow;
        gameWindow.setGeometry(c.game);
        HelpWindow help;
        help.resize(size);
        ASSERT_TRUE(help.Open(path, &gameWindow));
        EXPECT_EQ(help.pos(), c.expected);
        // Once open it stays where the player put it.
        help.move(screen.topLeft() + QPoint(7, 9));
        // A second Open with the window already visible may change the document but must not
        // centre it again.
        ASSERT_TRUE(help.Open(path, &gameWindow));
        EXPECT_EQ(help.pos(), screen.topLeft() + QPoint(7, 9));
    }
    Shutdown(game);
}

TEST_F(HelpWindowTest, AMissingFileShowsNoWindow) {
    HelpWindow help;
    EXPECT_FALSE(help.Open("/nonexistent/Tolvi! Jigsaw.hlp"));
    EXPECT_FALSE(help.isVisible());
    // The same through the host, which may keep a window object of its own. It may exist, but it
    // must not be visible.
    host.OpenHelp("/nonexistent/Tolvi! Jigsaw.hlp");
    for (HelpWindow* window : HelpWindows())
        EXPECT_FALSE(window->isVisible());
}

TEST_F(HelpWindowTest, TheProgramIconIsDrawnAtEverySizeTheDesktopAsksFor) {
    // Init is not called in this test, so the icon has to be in place as soon as the fixture is
    // built.
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 32, 48, 64, 256}) {
        SCOPED_TRACE(size);
        // Each size must be supplied by the icon itself. QIcon does not enlarge a smaller picture,
        // so a missing 256 would give a smaller image and fail the size check below.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        // A piece on a clear ground: opaque in the middle, clear in the corners.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    }
}

TEST_F(HelpWindowTest, MessagesAreWarningsThatShowPathsAsTheyAreAndLetThemBeCopied) {
    // The path holds what rich text would alter: <b> tags would be taken as bold and vanish from
    // the message.
    const QString path = "/home/<b>player</b>/a&b/~~tmp~pzq.jpg not writeble";
    // Filled inside the callback because the box is gone once MessageBox returns. The starting
    // values differ from the expected ones, so a callback that did not run is noticed.
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags flags;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued first, since MessageBox waits for an answer; the callback runs in the box's event
    // loop and accept ends that wait.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        flags = box->textInteractionFlags();
        icon = box->icon();
        box->accept();
    });
    host.MessageBox(path.toStdString(), "error", false);
    EXPECT_EQ(shown, path);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
    EXPECT_EQ(icon, QMessageBox::Warning);
}

}  // namespace
