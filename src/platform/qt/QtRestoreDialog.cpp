// Widgets of the puzzle browser: preview, list, volume combo, path and size lines and "to Puzzle", each
// change handed to the dialog's logic and the widgets then refreshed from it.
#include "platform/qt/QtRestoreDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/RecordDialogs.h"
#include "dialogs/RestoreDialog.h"
#include "platform/qt/ImageConvert.h"

namespace tolvi {

namespace {

// The byte count is passed along, so the text converts whole even with a zero byte inside.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps no selection of its own: each signal changes logic_, then Refresh rebuilds what the
// widgets show from it. The logic object is held by reference and must outlive the window.
class RestoreWindow : public QDialog {
public:
    RestoreWindow(RestoreDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
        setWindowTitle(FromUtf8(logic.Title()));
        preview_ = new QLabel(this);
        preview_->setObjectName(QStringLiteral("preview%1").arg(RestoreDialog::PreviewId));
        preview_->setFixedSize(200, 150);
        preview_->setFrameShape(QFrame::Box);
        preview_->setAlignment(Qt::AlignCenter);
        toPuzzle_ = new QPushButton(FromUtf8(logic.ToPuzzleText()), this);
        toPuzzle_->setObjectName(QStringLiteral("button%1").arg(DialogOk));
        // Enter presses this button, so it ends in Close(DialogOk) as a click does.
        toPuzzle_->setDefault(true);
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("list%1").arg(RestoreDialog::ListId));
        list_->setSortingEnabled(false);
        list_->setMinimumSize(200, 180);
        volumes_ = new QComboBox(this);
        volumes_->setObjectName(QStringLiteral("combo%1").arg(RestoreDialog::VolumeComboId));
        auto* pattern = new QLabel(FromUtf8(logic.PatternLabel()), this);
        path_ = new QLabel(this);
        path_->setObjectName(QStringLiteral("static%1").arg(RestoreDialog::PathId));
        path_->setWordWrap(true);
        path_->setMinimumWidth(420);
        size_ = new QLabel(this);
        size_->setObjectName(QStringLiteral("static%1").arg(RestoreDialog::SizeId));
        auto* frame = new QGroupBox(this);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(path_);
        frameLayout->addWidget(size_);

        auto* layout = new QGridLayout(this);
        layout->addWidget(preview_, 0, 0);
        layout->addWidget(toPuzzle_, 1, 0, Qt::AlignTop);
        layout->addWidget(pattern, 2, 0);
        // The list stands beside both the preview and the button (rows 0 and 1 of column 1); the
        // frame below spans both columns.
        layout->addWidget(list_, 0, 1, 2, 1);
        layout->addWidget(volumes_, 2, 1);
        layout->addWidget(frame, 3, 0, 1, 2);
        layout->setSizeConstraint(QLayout::SetFixedSize);

        connect(list_, &QListWidget::currentRowChanged, this,
                [this](int row) { Apply([&] { logic_.SelectLine(row); }); });
        // A double click on the row that is already current raises no currentRowChanged, so it is
        // handed on here. The row is looked up before Refresh clears the list, which deletes the
        // item.
        connect(list_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { Apply([&] { logic_.SelectLine(list_->row(item)); }); });
        // activated comes only from the user's choice, never from setCurrentIndex.
        connect(volumes_, &QComboBox::activated, this,
                [this](int index) { Apply([&] { logic_.SelectVolume(index); }); });
        connect(toPuzzle_, &QPushButton::clicked, this, [this] { Close(DialogOk); });

        // Comes last because Refresh writes to every widget made above.
        logic_.Open();
        Refresh();
    }

    // Escape and the close box.
    void reject() override { Close(DialogCancel); }

private:
    template <class Change>
    void Apply(Change change) {
        change();
        Refresh();
    }

    // The logic may refuse a command by returning false, and the window then stays open. Otherwise
    // its Result becomes the dialog's result code.
    void Close(int command) {
        if (logic_.Command(command))
            done(logic_.Result());
    }

    void Refresh() {
        // Clearing and refilling move the current row. Unblocked, that would call SelectLine with
        // rows the user never chose and enter Refresh again from within itself. Both blocks end
        // with the function.
        const QSignalBlocker listBlock(list_);
        const QSignalBlocker comboBlock(volumes_);
        list_->clear();
        for (const ListLine& line : logic_.Lines())
            list_->addItem(FromUtf8(line.Text()));
        list_->setCurrentRow(logic_.SelectedLine());
        volumes_->clear();
        for (const std::string& volume : logic_.VolumeLines())
            volumes_->addItem(FromUtf8(volume));
        // Adding to an empty combo makes its first entry current, so the logic's choice is set
        // after the filling.
        volumes_->setCurrentIndex(logic_.SelectedVolume());
        const QImage image = ToQImage(logic_.Preview());
        if (!image.isNull())
            preview_->setPixmap(QPixmap::fromImage(image));
        path_->setText(FromUtf8(logic_.PathText()));
        size_->setText(FromUtf8(logic_.SizeText()));
        toPuzzle_->setEnabled(logic_.ToPuzzleEnabled());
    }

    // Not owned, unlike the widgets below, which Qt deletes with the window.
    RestoreDialog& logic_;
    QLabel* preview_;
    QPushButton* toPuzzle_;
    QListWidget* list_;
    QComboBox* volumes_;
    QLabel* path_;
    QLabel* size_;
};

}  // namespace

void ExecRestoreDialog(RestoreDialog& dialog, QWidget* parent) {
    RestoreWindow window(dialog, parent);
    window.exec();
}

// path is both input and output: it is preselected, and left untouched when the chooser is
// cancelled.
bool ExecSaveFileChooser(std::string& path, QWidget* parent) {
    QFileDialog chooser(parent);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilter(QStringLiteral("pzq (*.pzq)"));
    // Added only to a name without a suffix: "castle" becomes "castle.pzq", "castle.txt" stays.
    chooser.setDefaultSuffix(QStringLiteral("pzq"));
    // The chooser itself asks before an existing file is taken.
    chooser.setOption(QFileDialog::DontConfirmOverwrite, false);
    chooser.selectFile(FromUtf8(path));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    // toStdString gives UTF-8, the encoding FromUtf8 reads path in.
    path = chooser.selectedFiles().front().toStdString();
    return true;
}

}  // namespace tolvi
