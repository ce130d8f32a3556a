// The help window: a contents pane of the document's headings beside a text browser.
#include "platform/qt/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace tolvi {

namespace {

// Open loads a document into the browser, then FillContents walks its text blocks and makes a tree
// item for each level 2 heading and for each level 3 heading below one. An item keeps its block's
// character position under this role, and ShowHeading turns the position back into a block to
// scroll to. Positions belong to the document they were read from, so Open rebuilds the tree after
// setting the source.
constexpr int BlockPositionRole = Qt::UserRole;

}  // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != QLatin1String("data"))
        return QTextBrowser::loadResource(type, name);
    // data:[media type][;base64],payload
    const QByteArray address = name.path(QUrl::FullyEncoded).toLatin1();
    // The first comma ends the header; later ones belong to the payload. For
    // data:image/png;base64,iVBO the comma is at 16, the header is "image/png;base64" and the
    // payload "iVBO".
    const qsizetype comma = address.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = address.left(comma);
    const QByteArray payload = address.mid(comma + 1);
    // Percent escapes are undone first, since base64's own '+', '/' and '=' may arrive escaped, as
    // %2B for '+'.
    if (header.endsWith(";base64"))
        return QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload));
    return QByteArray::fromPercentEncoding(payload);
}

HelpWindow::HelpWindow()
    : splitter_(new QSplitter(Qt::Horizontal)), contents_(new QTreeWidget), browser_(new HelpBrowser) {
    setWindowFlag(Qt::Window);
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(true);
    contents_->setUniformRowHeights(true);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    splitter_->addWidget(contents_);
    splitter_->addWidget(browser_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the splitter a child of this window, and the splitter already owns both
    // panes, so none of them is deleted by hand.
    layout->addWidget(splitter_);
    resize(960, 720);

    // A click and an activation, such as Enter on the current item, both lead to ShowHeading. One
    // gesture may raise both signals, which does no harm: the second call scrolls to the same
    // place.
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowHeading(item); });
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ShowHeading(item); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

bool HelpWindow::Open(const QString& path, const QWidget* over) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    // The help files do not end in .html, so the kind of document is given, not guessed.
    browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()), QTextDocument::HtmlResource);
    setWindowTitle(browser_->documentTitle());
    FillContents();
    // A window already on screen stays where the user put it; one that was closed is centred
    // again.
    if (over && !isVisible())
        CentreOver(*over);
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::CentreOver(const QWidget& over) {
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(over.frameGeometry().center());
    // Kept on the game's screen, its top-left corner first when the window is the larger.
    if (const QScreen* screen = over.screen()) {
        const QRect free = screen->availableGeometry();
        // Right and bottom come before left and top, so that the latter win. On a screen spanning
        // 0 to 799, a window 960 wide centred at 400 first gets its right edge at 799 and its left
        // at -160, then its left at 0.
        placed.moveRight(std::min(placed.right(), free.right()));
        placed.moveBottom(std::min(placed.bottom(), free.bottom()));
        placed.moveLeft(std::max(placed.left(), free.left()));
        placed.moveTop(std::max(placed.top(), free.top()));
    }
    move(placed.topLeft());
}

void HelpWindow::FillContents() {
    contents_->clear();
    QTreeWidgetItem* chapter = nullptr;
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // A level 3 heading before the first level 2 one has no parent item and is left out, as
        // are other levels and plain text.
        if (level != 2 && !(level == 3 && chapter))
            continue;
        auto* item = level == 2 ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(chapter);
        // An inline image stands in the block's text as an object replacement character, which
        // would show up in the title.
        item->setText(0, block.text().remove(QChar::ObjectReplacementCharacter).trimmed());
        item->setData(0, BlockPositionRole, block.position());
        if (level == 2)
            chapter = item;
    }
    contents_->expandAll();
    // The pane is as wide as its longest title (Russian ones are longer), within reason.
    const QFontMetrics metrics(contents_->font());
    int widest = 0;
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        const int depth = (*it)->parent() ? 2 : 1;
        // Top-level items are indented one step too, for the root decoration. With an indentation
        // of 20, a level 3 title 150 pixels wide counts as 190.
        widest = std::max(widest, depth * contents_->indentation() + metrics.horizontalAdvance((*it)->text(0)));
    }
    const int pane =
        std::clamp(widest + 2 * contents_->frameWidth() + metrics.averageCharWidth() * 4, 160, width() / 3);
    splitter_->setSizes({pane, width() - pane});
}

void HelpWindow::ShowHeading(QTreeWidgetItem* item) {
    const QTextBlock block = browser_->document()->findBlock(item->data(0, BlockPositionRole).toInt());
    if (!block.isValid())
        return;
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(block);
    // The block's top is in document pixels, the scroll bar's own unit. The bar limits the value
    // to its range, so a heading near the end may stop below the top edge.
    browser_->verticalScrollBar()->setValue(static_cast<int>(box.top()));
}

}  // namespace tolvi
