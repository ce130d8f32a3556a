// The new-puzzle dialog's widgets on Qt's offscreen platform: bound to the game's dialog object, the
// numbers kept in range, the preview shown, and Start beginning the puzzle from the toolbar command.
#include <gtest/gtest.h>

#include "../jpeg_test_support.h"
#include "ModalDialog.h"
#include "TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "puzzle_probe.h"
#include "shell/Commands.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"
#include "shell/Toolbars.h"

using namespace tolvi;

namespace {

// Puts a real game behind an offscreen host and reaches the dialog as a player does, by the
// toolbar command. Checks on the widgets run in a callback while the dialog is up; checks on the
// resulting puzzle run after RunDialog returns.
class NewPuzzleDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler(HandlerFor(game));
        UseEnglishInterface(game);
        ASSERT_TRUE(Init(game));
    }

    // Presses the toolbar button and lets `player` work the dialog once it is up.
    void RunDialog(std::function<void(QDialog&)> player) {
        // The callback is registered before the command is delivered, since the command is what
        // opens the dialog. Callers read what the callback did as soon as this returns, and their
        // callbacks capture locals by reference.
        WhenModalShown(player);
        host.Deliver(WindowId::Main, MsgCommand, NewPuzzleCommand);
    }
    template <class T>
    static T* Child(QDialog& dialog, const char* name) {
        // findChild matches type and object name together, so a widget of another class under the
        // same name counts as missing. ASSERT macros need a void function, hence EXPECT here.
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A 640 x 480 photo.
    QString Photo() const { return QString::fromStdString(photo); }

    // Declaration order matters: the folder must exist before the photo is written into it, Qt
    // needs its application before any widget, and the game takes references to the host and shell
    // window. Destruction runs in reverse.
    TempFolder pictures;
    const std::string photo = jpegtest::WritePhoto(pictures.File("photo.jpg"), 640, 480);
    TestApplication application;
    QtHost host;
    ShellWindow shellWindow;
    Game game{host, shellWindow};
};

TEST_F(NewPuzzleDialogTest, WidgetsFollowTheDialogAndStartBeginsThePuzzle) {
    // If the dialog never came up, the checks inside the callback would be skipped silently; this
    // flag turns that into a failure.
    bool ran = false;
    RunDialog([&](QDialog& dialog) {
        ran = true;
        EXPECT_EQ(dialog.windowTitle(), "New puzzle");
        auto* start = Child<QPushButton>(dialog, "startButton");
        auto* cols = Child<QSpinBox>(dialog, "columns");
        auto* rows = Child<QSpinBox>(dialog, "rows");
        auto* nodes = Child<QSpinBox>(dialog, "nodeVariation");
        auto* count = Child<QLabel>(dialog, "pieceCount");
        auto* preview = Child<QLabel>(dialog, "preview");
        EXPECT_FALSE(start->isEnabled());  // no picture yet
        EXPECT_EQ(cols->minimum(), 2);
        EXPECT_EQ(cols->maximum(), 100);
        EXPECT_EQ(rows->maximum(), 100);
        EXPECT_EQ(nodes->maximum(), 100);
        EXPECT_EQ(count->text(), "80 pieces");
        cols->setValue(175);  // a spin box keeps to its range
        EXPECT_EQ(cols->value(), 100);
        // 100 columns by the 8 rows left untouched; the 80 pieces at opening were 10 by 8.
        EXPECT_EQ(count->text(), "800 pieces");

        auto* path = Child<QLineEdit>(dialog, "picturePath");
        path->setText(Photo());
        // setText does not emit editingFinished, so the test emits it as leaving the field would.
        emit path->editingFinished();
        EXPECT_TRUE(start->isEnabled());
        ASSERT_FALSE(preview->pixmap().isNull());
        // The 640 x 480 photo keeps its proportions: 360 * 480 / 640 = 270.
        EXPECT_EQ(preview->pixmap().size(), QSize(360, 270));

        auto* counts = Child<QComboBox>(dialog, "pieceCounts");
        EXPECT_EQ(counts->currentIndex(), -1);  // columns and rows set by hand
        counts->setCurrentIndex(counts->findText("300"));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex.
        emit counts->activated(counts->currentIndex());
        // 20 x 15 = 300, which cuts the 640 x 480 photo into square pieces of 32 pixels.
        EXPECT_EQ(cols->value(), 20);
        EXPECT_EQ(rows->value(), 15);
        EXPECT_EQ(count->text(), "300 pieces");
        Child<QCheckBox>(dialog, "turning")->setChecked(false);
        auto* easy = Child<QCheckBox>(dialog, "easyJoining");
        EXPECT_FALSE(easy->isChecked());  // the game's own rule unless the player asks
        easy->setChecked(true);
        start->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(ran);
    const PuzzleProbe after = ProbePuzzle(game);
    // As many groups as pieces: nothing is joined yet.
    EXPECT_EQ(after.groupCount, 300);
    EXPECT_EQ(after.cols, 20);
    EXPECT_FALSE(after.rotationAllowed);
    EXPECT_EQ(after.joinTolerance, 8);
    EXPECT_EQ(after.picturePath, Photo().toStdString());
}

TEST_F(NewPuzzleDialogTest, ATypedPathThatDoesNotLoadLeavesStartOffAndCancelKeepsThePuzzle) {
    const PuzzleProbe before = ProbePuzzle(game);
    RunDialog([&](QDialog& dialog) {
        auto* path = Child<QLineEdit>(dialog, "picturePath");
        path->setText("/nowhere/picture.jpg");
        emit path->editingFinished();
        EXPECT_FALSE(Child<QPushButton>(dialog, "startButton")->isEnabled());
        EXPECT_TRUE(Child<QLabel>(dialog, "preview")->pixmap().isNull());
        auto* status = Child<QLabel>(dialog, "pictureStatus");
        // isVisibleTo asks whether the label itself is hidden within the dialog, whatever the
        // state of the dialog's own window.
        EXPECT_TRUE(status->isVisibleTo(&dialog));
        EXPECT_TRUE(status->text().contains("/nowhere/picture.jpg"));
        EXPECT_TRUE(path->text().isEmpty());  // no picture is chosen
        // A good path after a failed one must clear the message and enable Start, so that Cancel
        // is tested with a puzzle ready to begin.
        path->setText(Photo());
        emit path->editingFinished();
        EXPECT_FALSE(status->isVisibleTo(&dialog));
        EXPECT_TRUE(Child<QPushButton>(dialog, "startButton")->isEnabled());
        Child<QPushButton>(dialog, "cancelButton")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(ProbePuzzle(game).groups, before.groups);
    // Starting with the dialog's opening numbers would have given 80 groups.
    EXPECT_EQ(ProbePuzzle(game).groupCount, 49);
}

TEST_F(NewPuzzleDialogTest, TheDialogSpeaksRussianInTheRussianInterface) {
    // Replaces the English set in SetUp, before the dialog is opened and its texts are read.
    UseRussianInterface(game);
    RunDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Новый пазл"));
        EXPECT_EQ(Child<QPushButton>(dialog, "startButton")->text(), QString::fromUtf8("Начать"));
        EXPECT_EQ(Child<QLabel>(dialog, "pieceCount")->text(), QString::fromUtf8("80 фрагментов"));
        EXPECT_EQ(Child<QCheckBox>(dialog, "easyJoining")->text(),
                  QString::fromUtf8("Лёгкое соединение (до 8 пикселей)"));
        EXPECT_EQ(Child<QComboBox>(dialog, "pieceCounts")->placeholderText(), QString::fromUtf8("вручную"));
    });
}

}  // namespace
