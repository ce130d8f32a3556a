// Widgets of the record dialogs. Sizes are given in dialog units (a quarter of the average character
// width, an eighth of the line height) so that they follow the font as the desktop's dialogs do.
#include "platform/qt/QtRecordDialogs.h"

#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/RecordDialogs.h"

namespace tolvi {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QSize DialogUnits(const QWidget& widget, int x, int y) {
    const QFontMetrics metrics(widget.font());
    const int averageWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    return QSize(x * averageWidth / 4, y * metrics.height() / 8);
}

// A dialog that Enter closes as OK (1) and Escape or the close box as Cancel (2), as the desktop's
// dialogs do without a default button.
class RecordDialog : public QDialog {
public:
    RecordDialog(QWidget* parent, const std::string& title) : QDialog(parent) { setWindowTitle(FromUtf8(title)); }
    int Run() { return exec() == QDialog::Accepted ? DialogOk : DialogCancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() <= Qt::KeypadModifier) {
            accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

void ShowLines(QListWidget& list, const TopTenDialog& dialog) {
    list.clear();
    for (const std::string& line : dialog.Lines())
        list.addItem(FromUtf8(line));
}

}  // namespace

void ExecNameEntry(NameEntryDialog& dialog, QWidget* parent) {
    RecordDialog window(parent, dialog.Title());
    auto* edit = new QLineEdit(FromUtf8(dialog.OfferedName()), &window);
    edit->setObjectName(QStringLiteral("edit%1").arg(NameEntryDialog::EditId));
    edit->setMaxLength(static_cast<int>(NameEntryDialog::MaxNameBytes));
    edit->setFixedSize(DialogUnits(window, 185, 14));
    QObject::connect(edit, &QLineEdit::returnPressed, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit->selectAll();
    edit->setFocus();
    const int command = window.Run();
    // Escape and the close box keep the typed name as Enter does.
    dialog.Command(command, edit->text().toUtf8().toStdString());
}

void ExecTopTen(TopTenDialog& dialog, QWidget* parent) {
    RecordDialog window(parent, dialog.Title());
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("list%1").arg(TopTenDialog::ListId));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSortingEnabled(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines line up their columns by padding with spaces.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The template's size, widened so that the longest line shows whole.
    QSize size = DialogUnits(window, 283, 87);
    const QFontMetrics metrics(list->font());
    for (const std::string& line : dialog.Lines())
        size.setWidth(std::max(size.width(), metrics.horizontalAdvance(FromUtf8(line)) +
                                                 list->verticalScrollBar()->sizeHint().width() +
                                                 4 * list->frameWidth() + 8));
    list->setFixedSize(size);
    auto* clear = new QPushButton(FromUtf8(dialog.ClearText()), &window);
    clear->setObjectName(QStringLiteral("button%1").arg(TopTenDialog::ClearId));
    clear->setAutoDefault(false);
    QObject::connect(clear, &QPushButton::clicked, &window, [&dialog, list] {
        dialog.Command(TopTenDialog::ClearId);
        ShowLines(*list, dialog);
    });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(clear, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowLines(*list, dialog);
    dialog.Command(window.Run());
}

}  // namespace tolvi
