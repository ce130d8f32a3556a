// Toolbar buttons and their icons.
#include "platform/qt/QtToolbar.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QHelpEvent>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "platform/Resources.h"
#include "platform/qt/QtHost.h"

namespace tolvi {

namespace {

// One image of a toolbar strip, drawn from the strip's SVG at the pixel size asked. Pixmaps made for
// fixed scales would be resampled at the others (a 1.5 screen got the 1x one enlarged).
class StripIconEngine : public QIconEngine {
public:
    StripIconEngine(std::shared_ptr<QSvgRenderer> renderer, int index, int count)
        : renderer_(std::move(renderer)), index_(index), count_(count) {}

    QIconEngine* clone() const override { return new StripIconEngine(renderer_, index_, count_); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks with the size already in device pixels and the scale they are for.
    QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State, qreal scale) override {
        if (pixels.isEmpty())
            return QPixmap();
        const bool disabled = mode == QIcon::Disabled;
        const quint64 key = (quint64(pixels.width()) << 32) | (quint64(pixels.height()) << 1) | (disabled ? 1 : 0);
        if (const auto cached = cache_.constFind(key); cached != cache_.constEnd())
            return Scaled(*cached, scale);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The whole strip at this size, shifted so that only this image falls inside.
        renderer_->render(&painter, QRectF(-index_ * pixels.width(), 0, count_ * pixels.width(), pixels.height()));
        painter.end();
        QPixmap drawn = QPixmap::fromImage(image);
        if (disabled) {
            // The greyed look the style gives every disabled icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
        }
        cache_.insert(key, drawn);
        return Scaled(drawn, scale);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

private:
    static QPixmap Scaled(QPixmap pixmap, qreal scale) {
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    std::shared_ptr<QSvgRenderer> renderer_;
    int index_;
    int count_;
    QHash<quint64, QPixmap> cache_;  // by pixel size and whether disabled
};

}  // namespace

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

std::vector<QIcon> ToolbarIcons(int bitmap, int count, int imageWidth, int imageHeight, std::string_view type) {
    std::vector<QIcon> icons(static_cast<std::size_t>(count));
    const std::span<const std::uint8_t> svg = FindResource(type, bitmap);
    auto renderer = std::make_shared<QSvgRenderer>(
        QByteArray(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size())));
    if (!renderer->isValid() || imageWidth <= 0 || imageHeight <= 0)
        return icons;
    // The strip holds as many images as its own width gives: a toolbar may use only some of them.
    const int stripImages = std::max(count, renderer->defaultSize().width() / imageWidth);
    for (int i = 0; i < count; ++i)
        icons[static_cast<std::size_t>(i)] = QIcon(new StripIconEngine(renderer, i, stripImages));
    return icons;
}

}  // namespace tolvi
