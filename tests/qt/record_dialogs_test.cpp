// The record dialogs' Qt widgets on the offscreen platform: titles, the offered name, Enter, Escape and
// the close box all storing the typed name, and the Top 10 list without selection with its Clear button.
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "ModalDialog.h"
#include "TestApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/RecordDialogs.h"
#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "play/RecordTable.h"
#include "play/Records.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

using namespace tolvi;

namespace {

// Drives the record dialogs from the inside. Each test registers a callback with WhenModalShown
// before making the call that opens the dialog; the callback copies what the widgets show into
// locals, acts on them and closes the dialog, and the expectations follow once the call has
// returned. Keys go straight to a widget through sendEvent, which delivers them before it returns,
// so no step has to wait for them.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class RecordDialogsTest : public ::testing::Test {
protected:
    // Points the user directory at the temporary folder before anything can save records, and
    // starts from an empty table and name. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_FALSE(folder.Root().empty());
        game.userDirectory = folder.Path();
        game.recordTable = RecordTable{};
        game.playerNameBuffer.clear();
        UseEnglishInterface(game);
    }

    // Order matters: game is built with host and shellWindow, so both stand before it and are
    // destroyed after it.
    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
    TempFolder folder;
};

TEST_F(RecordDialogsTest, NameEntryKeepsTheTypedNameWhicheverWayItCloses) {
    const struct {
        const char* how;
        std::function<void(QDialog&, QLineEdit&)> close;
    } cases[] = {
        {"Enter", [](QDialog&, QLineEdit& edit) { PressKey(&edit, Qt::Key_Return); }},
        {"Escape", [](QDialog&, QLineEdit& edit) { PressKey(&edit, Qt::Key_Escape); }},
        {"close box", [](QDialog& dialog, QLineEdit&) { dialog.close(); }},
    };
    // Numbers the names so that each round types a new one. The buffer is not cleared between
    // rounds: the first offers an empty name, the second "Иван 1", the third "Иван 2".
    int round = 0;
    for (const auto& c : cases) {
        const std::string typed = "Иван " + std::to_string(++round);
        QString title, offered;
        // Starts as the opposite of what is expected, so a callback that never ran cannot pass.
        bool hasButtons = true;
        const auto close = c.close;
        WhenModalShown([&, close](QDialog& dialog) {
            title = dialog.windowTitle();
            auto* edit = dialog.findChild<QLineEdit*>("edit1065");
            ASSERT_NE(edit, nullptr);
            offered = edit->text();
            hasButtons = !dialog.findChildren<QPushButton*>().empty();
            edit->setText(QString::fromStdString(typed));
            close(dialog, *edit);
        });
        // Copied before the dialog runs, because closing it overwrites the buffer.
        const std::string before = game.playerNameBuffer;
        NameEntryDialog logic(game);
        host.RunNameEntry(logic, WindowId::Main);
        EXPECT_EQ(title, "Enter you name") << c.how;
        EXPECT_EQ(offered.toStdString(), before) << c.how;
        EXPECT_FALSE(hasButtons);
        EXPECT_EQ(game.playerNameBuffer, typed) << c.how;
    }
}

TEST_F(RecordDialogsTest, TopTenListsWithoutSelectionAndClearEmptiesTheTable) {
    UseRussianInterface(game);
    // Ann has 100 points and Bob 200, yet Ann is expected on the first line: the list follows the
    // table's order and does not sort by points.
    game.recordTable.count = 2;
    for (int i = 0; i < 2; ++i) {
        game.recordTable.entries[i].points = 100u * static_cast<unsigned>(i + 1);
        game.recordTable.entries[i].seconds = 30;
        game.recordTable.entries[i].pieces = 49;
        std::strcpy(game.recordTable.entries[i].playerName, i == 0 ? "Ann" : "Bob");
    }
    QString title, clearText, question;
    QStringList lines, afterClear;
    bool selectable = true;
    bool defaultIsNo = false;
    // -1 means never read, which an emptied list's 0 could not show.
    int keptAfterNo = -1;
    QWidget* questionParent = nullptr;
    QDialog* topTen = nullptr;
    WhenModalShown([&](QDialog& dialog) {
        title = dialog.windowTitle();
        topTen = &dialog;
        auto* list = dialog.findChild<QListWidget*>("list1066");
        auto* clear = dialog.findChild<QPushButton*>("button1067");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(clear, nullptr);
        clearText = clear->text();
        selectable = list->selectionMode() != QAbstractItemView::NoSelection;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        // Clear asks first, over the Top 10: No keeps every line, Yes lets them go.
        for (const bool yes : {false, true}) {
            // Registered before the click, since the question box opens within it, while the Top
            // 10 callback is still running.
            WhenModalShown([&, yes](QDialog& box) {
                questionParent = box.parentWidget();
                auto* message = qobject_cast<QMessageBox*>(&box);
                ASSERT_NE(message, nullptr);
                question = message->text();
                defaultIsNo = message->defaultButton() == message->button(QMessageBox::No);
                message->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            // Returns once the question is answered, so the list can be counted right away.
            clear->click();
            if (!yes)
                keptAfterNo = list->count();
        }
        for (int i = 0; i < list->count(); ++i)
            afterClear << list->item(i)->text();
        EXPECT_TRUE(dialog.isVisible());  // Clear keeps the dialog open
        PressKey(&dialog, Qt::Key_Return);
    });
    // The table is cleared while this call runs, so the checks below see the final state.
    ShowTopTen(game, WindowId::PlayField);
    EXPECT_EQ(title, "Первая десятка");
    EXPECT_EQ(clearText, "Очистить");
    EXPECT_FALSE(selectable);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(" 1.     100 пунктов (30 сек -   49 части  "));
    EXPECT_TRUE(lines[1].endsWith("Bob"));
    EXPECT_EQ(question, "Очистить таблицу? Все результаты будут удалены безвозвратно.");
    EXPECT_TRUE(defaultIsNo);
    EXPECT_EQ(questionParent, topTen);
    EXPECT_EQ(keptAfterNo, 2);
    EXPECT_TRUE(afterClear.isEmpty());
    EXPECT_EQ(game.recordTable.count, 0);
    // The emptied table is on disk as well: the file has 3124 bytes although the count is 0. A
    // missing file would make file_size throw and fail the test.
    EXPECT_EQ(std::filesystem::file_size(RecordFilePath(game.userDirectory)), 3124u);
}

TEST_F(RecordDialogsTest, TheTopTenCommandOpensTheDialogOverThePlayField) {
    host.SetMessageHandler(HandlerFor(game));
    ASSERT_TRUE(Init(game));
    // Reset after Init, so that whatever Init left in the table cannot add lines to the list.
    game.recordTable = RecordTable{};
    QWidget* parent = nullptr;
    QStringList lines;
    WhenModalShown([&](QDialog& dialog) {
        parent = dialog.parentWidget();
        auto* list = dialog.findChild<QListWidget*>("list1066");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        PressKey(&dialog, Qt::Key_Escape);
    });
    // The command goes to the main window, but the dialog's parent is the play field.
    host.Deliver(WindowId::Main, MsgCommand, 10, 0);
    EXPECT_EQ(parent, host.PlayField());
    // A table that is empty on opening gives one placeholder line, unlike the list after Clear,
    // which has none. The language is read from the game because Init ran after the fixture chose
    // English.
    EXPECT_EQ(lines, QStringList{game.uiLanguage == LanguageRussian ? "Нет записей" : "Not record"});
}

}  // namespace
