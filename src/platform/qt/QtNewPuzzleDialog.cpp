// Widgets of the new-puzzle dialog. Every change goes to the game's dialog object, which clamps it and
// redraws the cut preview; the widgets then show what the object holds.
#include "platform/qt/QtNewPuzzleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/NewPuzzleDialog.h"
#include "platform/qt/ImageConvert.h"
#include "puzzle/PieceGrid.h"

namespace tolvi {

namespace {

using Text = NewPuzzleDialog::Text;

// The length is passed along, so the text need not end at a zero byte; the cast is there because
// Qt counts in a signed type.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Pictures (*.jpg *.JPG *.png ...)": the game tells kinds apart by the name's end in any case.
QString PictureFilter(const NewPuzzleDialog& dialog) {
    return FromUtf8(dialog.TextOf(Text::PictureKinds)) + " (" + FromUtf8(NewPuzzleDialog::PicturePatterns()) + ")";
}

// The widgets keep no settings of their own. A change in a grid or percentage box runs through Set
// into the dialog object, and Show then writes the object's state back into the widgets, so a
// value the object adjusted replaces the one entered. The path goes the same way through Choose.
// The check boxes write to the object directly, without a Show after them.
class NewPuzzleWindow : public QDialog {
public:
    NewPuzzleWindow(NewPuzzleDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
        setWindowTitle(Tr(Text::Title));
        auto* form = new QFormLayout;

        path_ = new QLineEdit(this);
        path_->setObjectName("picturePath");
        path_->setPlaceholderText(Tr(Text::NoPicture));
        path_->setMinimumWidth(NewPuzzleDialog::PreviewWidth);
        auto* choose = new QPushButton(Tr(Text::Browse), this);
        choose->setObjectName("chooseButton");
        // Push buttons in a QDialog are auto-default, so Return in the path field could otherwise
        // press this one and open the file chooser.
        choose->setAutoDefault(false);
        auto* pathLine = new QHBoxLayout;
        pathLine->addWidget(path_, 1);
        pathLine->addWidget(choose);
        form->addRow(Tr(Text::Picture), pathLine);
        status_ = new QLabel(this);
        status_->setObjectName("pictureStatus");
        status_->setStyleSheet("color: #B00000");
        // Hidden until Choose has a failure to report.
        status_->hide();
        form->addRow(QString(), status_);

        cols_ = GridBox("columns");
        rows_ = GridBox("rows");
        count_ = new QLabel(this);
        count_->setObjectName("pieceCount");
        auto* gridLine = new QHBoxLayout;
        gridLine->addWidget(cols_);
        gridLine->addWidget(new QLabel(Tr(Text::Rows), this));
        gridLine->addWidget(rows_);
        gridLine->addSpacing(12);
        gridLine->addWidget(count_, 1);
        form->addRow(Tr(Text::Columns), gridLine);

        counts_ = new QComboBox(this);
        counts_->setObjectName("pieceCounts");
        counts_->setPlaceholderText(Tr(Text::ByHand));  // shown while columns and rows are the player's
        // The number is stored as item data as well as text: the activated handler reads it back
        // from there, and Show finds the entry for the current piece count by it.
        for (const int offered : OfferedPieceCounts)
            counts_->addItem(QString::number(offered), offered);
        auto* countLine = new QHBoxLayout;
        countLine->addWidget(counts_);
        countLine->addStretch(1);
        form->addRow(Tr(Text::PieceCounts), countLine);

        nodes_ = PercentLine(form, Tr(Text::NodeVariation), "nodeVariation", &NewPuzzleDialog::SetNodeVariation);
        knobs_ = PercentLine(form, Tr(Text::KnobVariation), "knobVariation", &NewPuzzleDialog::SetKnobVariation);

        turning_ = new QCheckBox(Tr(Text::Turning), this);
        turning_->setObjectName("turning");
        clock_ = new QCheckBox(Tr(Text::Clock), this);
        clock_->setObjectName("clock");
        easy_ = new QCheckBox(Tr(Text::EasyJoining), this);
        easy_->setObjectName("easyJoining");
        form->addRow(turning_);
        form->addRow(clock_);
        form->addRow(easy_);

        preview_ = new QLabel(this);
        preview_->setObjectName("preview");
        preview_->setFixedSize(NewPuzzleDialog::PreviewWidth, NewPuzzleDialog::PreviewHeight);
        preview_->setAlignment(Qt::AlignCenter);
        preview_->setFrameShape(QFrame::StyledPanel);

        auto* buttons = new QDialogButtonBox(this);
        start_ = buttons->addButton(Tr(Text::Start), QDialogButtonBox::AcceptRole);
        start_->setObjectName("startButton");
        QPushButton* cancel = buttons->addButton(Tr(Text::Cancel), QDialogButtonBox::RejectRole);
        cancel->setObjectName("cancelButton");

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(preview_, 0, Qt::AlignHCenter);
        layout->addWidget(buttons);
        // The window follows its layout's size hint, so it grows when the status line appears and
        // shrinks when it goes; the player cannot resize it.
        layout->setSizeConstraint(QLayout::SetFixedSize);

        connect(choose, &QPushButton::clicked, this, [this] { Browse(); });
        // This fires on Return and also when the field loses focus, so Choose can get a path that
        // has not changed and has to cope with that.
        connect(path_, &QLineEdit::editingFinished, this, [this] { Choose(path_->text()); });
        connect(cols_, &QSpinBox::valueChanged, this, [this](int value) { Set(&NewPuzzleDialog::SetColumns, value); });
        connect(rows_, &QSpinBox::valueChanged, this, [this](int value) { Set(&NewPuzzleDialog::SetRows, value); });
        // The check boxes do not look at showing_. When Show sets one, its handler hands the
        // object the value just read from it, and as no Show follows, nothing loops.
        connect(turning_, &QCheckBox::toggled, this, [this](bool on) { dialog_.SetRotationAllowed(on); });
        connect(clock_, &QCheckBox::toggled, this, [this](bool on) { dialog_.SetClockShown(on); });
        connect(easy_, &QCheckBox::toggled, this, [this](bool on) { dialog_.SetEasyJoining(on); });
        // activated comes only from the player's choice, not from setCurrentIndex, so it needs no
        // showing_ test. Show then brings the column and row boxes into line with the object.
        connect(counts_, &QComboBox::activated, this, [this](int index) {
            dialog_.ChoosePieceCount(counts_->itemData(index).toInt());
            Show();
        });
        // The window closes as accepted only if Start returns true; otherwise it stays open with
        // everything as it was.
        connect(start_, &QPushButton::clicked, this, [this] {
            if (dialog_.Start())
                accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        // The first fill comes last because Show touches nearly every widget, and they must all
        // exist by then.
        Show();
    }

private:
    QString Tr(Text text) const { return FromUtf8(dialog_.TextOf(text)); }

    QSpinBox* GridBox(const char* name) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        // Where MinGrid is above 0 this raises the box's initial value. No handler is connected
        // yet, so the change does not reach Set while other widgets are still null.
        box->setRange(NewPuzzleSettings::MinGrid, NewPuzzleSettings::MaxGrid);
        return box;
    }

    // A slider and a spin box of 0..100 that move together.
    QSpinBox* PercentLine(QFormLayout* form, const QString& label, const char* name,
                          void (NewPuzzleDialog::*setter)(int)) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, NewPuzzleSettings::MaxVariation);
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(0, NewPuzzleSettings::MaxVariation);
        box->setSuffix(" %");
        // The pair does not loop, since setValue emits nothing for an unchanged value. Slider
        // dragged to 40: the box becomes 40 and sets the slider to 40, which is silent, then Set
        // runs once with 40.
        connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
        connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        connect(box, &QSpinBox::valueChanged, this, [this, setter](int value) { Set(setter, value); });
        auto* line = new QHBoxLayout;
        line->addWidget(slider, 1);
        line->addWidget(box);
        form->addRow(label, line);
        // Only the box is returned: setting it moves the slider too, so Show needs no pointer to
        // the slider.
        return box;
    }

    // Ignores the signals Show causes. If the player enters 12 and the object keeps 11, Show sets
    // the box to 11; that signal arrives here with showing_ true and stops, instead of calling the
    // setter again.
    void Set(void (NewPuzzleDialog::*setter)(int), int value) {
        if (showing_)
            return;
        (dialog_.*setter)(value);
        Show();
    }

    void Browse() {
        const QString start = QString::fromStdString(dialog_.Settings().picturePath);
        const QString chosen =
            QFileDialog::getOpenFileName(this, Tr(Text::ChooserTitle), start, PictureFilter(dialog_));
        // An empty name means the chooser was cancelled, and the present picture stays.
        if (!chosen.isEmpty())
            Choose(chosen);
    }

    // An empty or unchanged path loads nothing, and any message already shown stays. In every case
    // Show puts the object's path back in the field, so after a failed load the field has the
    // earlier path while the status line names the rejected one.
    void Choose(const QString& path) {
        const std::string text = path.toUtf8().toStdString();
        if (text != dialog_.Settings().picturePath && !text.empty()) {
            // A picture that does not load leaves the one before, and the player is told.
            const bool loaded = dialog_.ChoosePicture(text);
            // Asked after ChoosePicture, as it tells about that attempt; the text is used only if
            // loading failed.
            const QString why = dialog_.ChosenTooLarge() ? FromUtf8(dialog_.TooLargeText()) : Tr(Text::NotAPicture);
            status_->setText(loaded ? QString() : why + "\n" + path);
            status_->setVisible(!loaded);
        }
        Show();
    }

    // Shows what the dialog object holds, without sending the changes back to it.
    void Show() {
        // Must be cleared again on every way out of Show: left true, it would make Set ignore the
        // player's changes to the grid and the percentages.
        showing_ = true;
        const NewPuzzleSettings& s = dialog_.Settings();
        path_->setText(QString::fromUtf8(s.picturePath.c_str()));
        cols_->setValue(s.cols);
        rows_->setValue(s.rows);
        count_->setText(FromUtf8(dialog_.PieceCountText()));
        nodes_->setValue(s.nodeVariation);
        knobs_->setValue(s.knobVariation);
        turning_->setChecked(s.rotationAllowed);
        clock_->setChecked(s.clockShown);
        easy_->setChecked(s.easyJoining);
        // findData gives -1 for a count not on offer, which deselects the entry and lets the
        // placeholder text appear.
        counts_->setCurrentIndex(counts_->findData(s.pieceCount));  // none for a grid set by hand
        const QImage image = ToQImage(dialog_.Preview());
        // A null image clears the label, so no earlier preview is left standing.
        preview_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        start_->setEnabled(dialog_.HasPicture());
        showing_ = false;
    }

    // Held by reference, so it has to outlive the window.
    NewPuzzleDialog& dialog_;
    QLineEdit* path_ = nullptr;
    QLabel* status_ = nullptr;
    QSpinBox* cols_ = nullptr;
    QSpinBox* rows_ = nullptr;
    QLabel* count_ = nullptr;
    QSpinBox* nodes_ = nullptr;
    QSpinBox* knobs_ = nullptr;
    QCheckBox* turning_ = nullptr;
    QCheckBox* clock_ = nullptr;
    QCheckBox* easy_ = nullptr;
    QComboBox* counts_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* start_ = nullptr;
    bool showing_ = false;  // the widgets are being set from the dialog object
};

}  // namespace

// Blocks until the window closes. The result of exec is dropped; what the player set is in the
// dialog object.
void ExecNewPuzzle(NewPuzzleDialog& dialog, QWidget* parent) {
    // On the heap and watched: a main window closed meanwhile takes its children, this one too.
    const QPointer<NewPuzzleWindow> window = new NewPuzzleWindow(dialog, parent);
    window->exec();
    // If the parent has already deleted the window, the QPointer is null and this delete does
    // nothing; a plain pointer would be deleted twice.
    delete window.data();
}

}  // namespace tolvi
