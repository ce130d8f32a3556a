// The "Restore Puzzles" widgets on the offscreen platform: texts in both languages, the list, preview,
// path and size lines of a saved file, "to Puzzle" disabled until a preview was shown, and a single
// click on a folder line opening it.
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "ModalDialog.h"
#include "TestApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/RestoreDialog.h"
#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "puzzle/PuzzleStream.h"
#include "puzzle/SavedPuzzle.h"
#include "shell/Commands.h"

using namespace tolvi;

namespace {

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

class RestoreDialogWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Root().empty());
        std::filesystem::create_directories(folder.File("sub"));
        game.host = &host;
        UseEnglishInterface(game);
    }

    // A file with the fields the browser reads: path, a 200 x 150 preview, a 3 x 2 grid.
    void WritePreviewFile(const std::string& path) {
        PuzzleStream stream(path, true);
        Image preview;
        AllocateImage(preview, 200, 150, 400, 16);
        ASSERT_TRUE(WriteSavedStart(stream, "/pics/frog.jpg", preview, 3, 2, true, false, 0, 6));
        ASSERT_TRUE(stream.Close());
    }

    // Opens the dialog on folder, runs action once it is up, and returns what it closed with.
    int Run(const std::function<void(QDialog&)>& action) {
        browser.SetStartFolder(folder.Root().string());
        WhenModalShown(action);
        RestoreDialog logic(game, browser);
        host.RunRestoreDialog(logic, WindowId::PlayField);
        return logic.Result();
    }

    TestApplication application;
    QtHost host;
    Game game;
    FileBrowser browser;
    TempFolder folder;
};

TEST_F(RestoreDialogWidgets, ShowsTheFileWithPreviewPathAndGridLine) {
    WritePreviewFile(folder.File("frog.pzq"));
    QString title, button, path, size;
    QStringList lines, afterClick;
    bool enabled = false, hasPreview = false;
    const int result = Run([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* toPuzzle = dialog.findChild<QPushButton*>("button1");
        auto* list = dialog.findChild<QListWidget*>("list1045");
        auto* preview = dialog.findChild<QLabel*>("preview1046");
        ASSERT_TRUE(toPuzzle && list && preview && dialog.findChild<QComboBox*>("combo1044"));
        button = toPuzzle->text();
        enabled = toPuzzle->isEnabled();
        hasPreview = !preview->pixmap().isNull() && preview->pixmap().width() == 200;
        lines = Lines(*list);
        path = dialog.findChild<QLabel*>("static1043")->text();
        size = dialog.findChild<QLabel*>("static1042")->text();
        list->setCurrentRow(2);  // one click on "[sub]"
        afterClick = Lines(*list);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(title, "Restore Puzzles");
    EXPECT_EQ(button, "to Puzzle");
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(hasPreview);
    EXPECT_EQ(lines, (QStringList{"[..]", "frog.pzq", "[sub]"}));
    EXPECT_EQ(path.toStdString(), folder.File("frog.pzq"));
    EXPECT_EQ(size, "3 * 2 = 6 pies");
    EXPECT_EQ(afterClick, QStringList{"[..]"});
}

TEST_F(RestoreDialogWidgets, WithoutAFileToPuzzleStaysDisabledInRussianToo) {
    UseRussianInterface(game);
    QString title, button, label;
    bool enabled = true;
    Run([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* toPuzzle = dialog.findChild<QPushButton*>("button1");
        ASSERT_NE(toPuzzle, nullptr);
        button = toPuzzle->text();
        enabled = toPuzzle->isEnabled();
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text().endsWith("(*.pzq)"))
                label = l->text();
    });
    EXPECT_EQ(title, "Восстановить ");
    EXPECT_EQ(button, "Играть");
    EXPECT_EQ(label, "Пазлы(*.pzq)");
    EXPECT_FALSE(enabled);
}

}  // namespace
