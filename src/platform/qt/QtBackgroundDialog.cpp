// Builds the background dialog: a colour group, a bitmap group, the preview and the two buttons.
#include "platform/qt/QtBackgroundDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Texts.h"

namespace tolvi {

namespace {

// Control ids tie the widgets to the dialog procedure: the constructor files buttons and pictures
// under their numbers, and a click goes to the procedure as Command with the button's id. The
// procedure gets this dialog as its set of controls and can act on them by id or end the dialog.
// Run calls InitDialog before the modal loop, when the constructor has registered every control.
// The procedure is held by reference, so it must outlive the dialog.
QLabel* PictureLabel(int width, int height) {
    auto* label = new QLabel;
    label->setFixedSize(width, height);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QtBackgroundDialog::QtBackgroundDialog(DialogProcedure& procedure, std::uint32_t language, QWidget* owner)
    : QDialog(owner), procedure_(procedure) {
    const auto text = [language](TextId id) {
        // The view carries its own length and need not end in a null, so the size is passed along.
        const std::string_view t = Text(id, language);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    setWindowTitle(text(TextId::BackgroundTitle));
    setObjectName("backgroundDialog");

    auto* colourBox = new QGroupBox;
    auto* colourRow = new QHBoxLayout(colourBox);
    auto* solid = Button(1047, new QRadioButton(text(TextId::BackgroundSolid)));
    colourRow->addWidget(solid);
    colourRow->addStretch();
    pictures_[1059] = PictureLabel(16, 16);
    // A frame would take its lines out of the fixed 16 by 16 pixels, so this small picture goes
    // without one.
    pictures_[1059]->setFrameShape(QFrame::NoFrame);
    colourRow->addWidget(pictures_[1059]);
    colourRow->addWidget(Button(1049, new QPushButton(text(TextId::BackgroundChoose))));

    auto* bitmapBox = new QGroupBox(QStringLiteral("name"));
    auto* bitmapGrid = new QGridLayout(bitmapBox);
    auto* bitmap = Button(1048, new QRadioButton(text(TextId::BackgroundBitmap)));
    auto* tile = Button(1057, new QRadioButton(text(TextId::BackgroundTile)));
    auto* resize = Button(1058, new QRadioButton(text(TextId::BackgroundResize)));
    bitmapGrid->addWidget(bitmap, 0, 0);
    bitmapGrid->addWidget(Button(1050, new QPushButton(text(TextId::BackgroundChoose))), 0, 1);
    bitmapGrid->addWidget(tile, 1, 0);
    bitmapGrid->addWidget(resize, 1, 1);

    // Two groups of radio buttons, each exclusive on its own.
    auto* use = new QButtonGroup(this);
    // Radio buttons with the same parent exclude each other by default. Without the groups,
    // choosing tile would clear bitmap in the same box, while solid, in the other box, would not
    // exclude bitmap.
    use->addButton(solid);
    use->addButton(bitmap);
    auto* lay = new QButtonGroup(this);
    lay->addButton(tile);
    lay->addButton(resize);

    pictures_[1051] = PictureLabel(270, 200);
    auto* defaults = Button(1054, new QPushButton(text(TextId::BackgroundDefault)));
    auto* set = static_cast<QPushButton*>(Button(1, new QPushButton(text(TextId::BackgroundSet))));
    set->setDefault(true);
    // The Russian caption fills the style's narrowest button edge to edge; leave it a margin.
    set->setMinimumWidth(set->sizeHint().width() + 2 * set->fontMetrics().averageCharWidth());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(set);

    auto* column = new QVBoxLayout(this);
    column->addWidget(colourBox);
    column->addWidget(bitmapBox);
    column->addWidget(pictures_[1051], 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QAbstractButton* QtBackgroundDialog::Button(int id, QAbstractButton* button) {
    buttons_[id] = button;
    button->setObjectName(QString::number(id));
    // The clicked signal comes from the user's action and not from setChecked, so CheckRadioButton
    // does not come back to the procedure as a Command.
    connect(button, &QAbstractButton::clicked, this, [this, id] { procedure_.Command(*this, id); });
    return button;
}

int QtBackgroundDialog::Run() {
    procedure_.InitDialog(*this);
    return exec();
}

// Both ends of the range count, and ids without a button are passed over. With 1047 checked, a
// call with 1047, 1048, 1048 leaves 1047 alone at first, since an exclusive group refuses to
// uncheck its checked button; checking 1048 then clears it.
void QtBackgroundDialog::CheckRadioButton(int first, int last, int checked) {
    for (int id = first; id <= last; ++id)
        if (auto it = buttons_.find(id); it != buttons_.end())
            it->second->setChecked(id == checked);
}

void QtBackgroundDialog::SetControlBitmap(int control, const std::uint8_t* bits, int width, int height, int pitch) {
    const auto it = pictures_.find(control);
    if (it == pictures_.end())
        return;
    // The QImage only wraps the caller's memory, with rows pitch bytes apart. The copy gives the
    // pixmap pixels of its own, so bits need to stay valid only until this call returns.
    const QImage view(bits, width, height, pitch, QImage::Format_RGB16);
    it->second->setPixmap(QPixmap::fromImage(view.copy()));
}

// The base class is not called, so the dialog stays open unless the procedure answers with
// EndDialog. That goes to done, which does not come back through here.
void QtBackgroundDialog::reject() { procedure_.Command(*this, 2); }

}  // namespace tolvi
