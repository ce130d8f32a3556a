// Toolbar buttons and their icons.
#include "platform/qt/QtToolbar.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolTip>
#include <algorithm>

#include "platform/Resources.h"
#include "platform/qt/QtHost.h"

ToolbarButtonWidget::ToolbarButtonWidget(QtHost& host, int command, QWidget* parent)
    : QToolButton(parent), host_(host), command_(command) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // keys stay with the main window, which hands them to the game
}

bool ToolbarButtonWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString text = host_.TooltipFor(command_);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
        return true;
    }
    return QToolButton::event(event);
}

std::vector<QIcon> ToolbarIcons(int bitmap, int count, int imageWidth, int imageHeight) {
    std::vector<QIcon> icons(static_cast<std::size_t>(count));
    const std::span<const std::uint8_t> svg = FindResource("TOOLBAR", bitmap);
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid())
        return icons;
    // The strip is drawn whole at its own width: a toolbar may use only some of its images.
    const int stripWidth = std::max(count * imageWidth, renderer.defaultSize().width());
    for (int scale : {1, 2}) {
        QImage strip(stripWidth * scale, imageHeight * scale, QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        renderer.render(&painter);
        painter.end();
        for (int i = 0; i < count; ++i) {
            QPixmap pixmap = QPixmap::fromImage(strip.copy(i * imageWidth * scale, 0, imageWidth * scale, imageHeight * scale));
            pixmap.setDevicePixelRatio(scale);
            icons[static_cast<std::size_t>(i)].addPixmap(pixmap);
        }
    }
    return icons;
}
