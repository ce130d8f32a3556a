// The program's own help window: the help document beside a contents pane made from its headings.
#pragma once

#include <QTextBrowser>
#include <QWidget>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvi {

// Shows the images a help document embeds as data: addresses, which the base class does not resolve.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Loads the HTML document at path, fills the contents and shows the window in front; a window not
    // yet shown opens centred over `over` when given. False (and the window unchanged) when the file
    // cannot be read.
    bool Open(const QString& path, const QWidget* over = nullptr);

    // The two panes, for tests.
    HelpBrowser* Browser() const { return browser_; }
    QTreeWidget* Contents() const { return contents_; }

private:
    void CentreOver(const QWidget& over);
    void FillContents();
    void ShowHeading(QTreeWidgetItem* item);

    QSplitter* splitter_;
    QTreeWidget* contents_;
    HelpBrowser* browser_;
};

}  // namespace tolvi
