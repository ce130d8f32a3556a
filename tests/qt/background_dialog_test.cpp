// The background dialog's Qt widgets on the offscreen platform, driven by the game's dialog logic:
// titles in both languages, the swatch and preview pictures, buttons reaching the logic, Escape.
#include <gtest/gtest.h>

#include "ModalDialog.h"
#include "TestApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <functional>

#include "dialogs/BackgroundDialog.h"
#include "platform/qt/QtHost.h"
#include "play/Game.h"
#include "puzzle/Puzzle.h"
#include "shell/Commands.h"

using namespace tolvi;

namespace {

// Lets Qt widen the 16-bit pixel, so the expected colour is rounded the same way as the pictures
// on screen. 0x001F has all five blue bits set and becomes full blue, 255.
QRgb Rgb565AsQt(std::uint16_t pixel) {
    QImage one(1, 1, QImage::Format_RGB16);
    *reinterpret_cast<std::uint16_t*>(one.scanLine(0)) = pixel;
    return one.pixel(0, 0);
}

class QtBackgroundDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.host = &host;
        UseEnglishInterface(game);
        // These values differ from what the Default button sets, colour 0xA514 and tiled, so each
        // change made through the dialog can be seen.
        game.puzzle.backgroundColour = 0x001F;
        game.puzzle.backgroundSolid = 1;
        game.puzzle.backgroundTiled = 0;
    }

    static QImage Picture(QDialog& dialog, int id) {
        QLabel* label = nullptr;
        // The labels are told apart by the width of their pictures, 270 for the preview and 16 for
        // any other id. Labels without a picture are skipped, and with no match the result is a
        // null image.
        for (QLabel* candidate : dialog.findChildren<QLabel*>())
            if (!candidate->pixmap().isNull() && candidate->pixmap().width() == (id == IdPreview ? 270 : 16))
                label = candidate;
        return label ? label->pixmap().toImage() : QImage();
    }
    static QAbstractButton* Button(QDialog& dialog, int id) {
        // A button's object name is its command id in decimal; the lookup gives null if there is
        // none.
        return dialog.findChild<QAbstractButton*>(QString::number(id));
    }

    // The order matters: widgets need a QApplication before they are made and until they are gone,
    // and the game holds a pointer to the host. Destruction runs the other way round.
    TestApplication application;
    QtHost host;
    Game game;
};

TEST_F(QtBackgroundDialogTest, ShowsTheSettingsAndAppliesThemOnSet) {
    // Queued before the dialog exists, since OpenBackgroundDialog below returns only after the
    // dialog has closed.
    WhenModalShown([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Set Background");
        for (int id : {IdSolidColour, IdBitmap, IdChooseColour, IdChooseBitmap, IdTile, IdResize, IdDefault, IdSet})
            EXPECT_NE(Button(dialog, id), nullptr) << id;
        EXPECT_TRUE(Button(dialog, IdSolidColour)->isChecked());
        EXPECT_TRUE(Button(dialog, IdResize)->isChecked());
        EXPECT_EQ(Picture(dialog, IdColourSwatch).pixel(8, 8), Rgb565AsQt(0x001F));
        const QImage preview = Picture(dialog, IdPreview);
        // Stops here on a wrong size, because the next check reads the very last pixel of a 270 x
        // 200 picture.
        ASSERT_EQ(preview.size(), QSize(270, 200));
        EXPECT_EQ(preview.pixel(269, 199), Rgb565AsQt(0x001F));

        Button(dialog, IdDefault)->click();
        EXPECT_TRUE(Button(dialog, IdTile)->isChecked());
        // The pictures are fetched again after the click; the image taken earlier is a copy and
        // would still show the old colour.
        EXPECT_EQ(Picture(dialog, IdColourSwatch).pixel(0, 0), Rgb565AsQt(0xA514));
        EXPECT_EQ(Picture(dialog, IdPreview).pixel(100, 100), Rgb565AsQt(0xA514));
        Button(dialog, IdSet)->click();
    });
    EXPECT_EQ(OpenBackgroundDialog(game), 1);
    EXPECT_EQ(game.puzzle.backgroundColour, 0xA514u);
    EXPECT_EQ(game.puzzle.backgroundTiled, 1u);
}

TEST_F(QtBackgroundDialogTest, EscapeCancelsAndRussianTextsFollowTheLanguage) {
    UseRussianInterface(game);
    WhenModalShown([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Выбор фона"));
        EXPECT_EQ(Button(dialog, IdDefault)->text(), QString::fromUtf8("Стандарт"));
        Button(dialog, IdResize)->click();  // a change that Escape must throw away
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
    });
    // Set after the action is queued but before the dialog opens, so the dialog starts as tiled.
    // The click on Resize would turn this to 0 if Escape let it through.
    game.puzzle.backgroundTiled = 1;
    EXPECT_EQ(OpenBackgroundDialog(game), 0);
    EXPECT_EQ(game.puzzle.backgroundTiled, 1u);
}

}  // namespace
