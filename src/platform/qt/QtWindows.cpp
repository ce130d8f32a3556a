// The main window and the play field of the desktop host.
#include "platform/qt/QtWindows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "platform/qt/ImageConvert.h"
#include "platform/qt/QtHost.h"

std::uint32_t VirtualKeyFor(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint32_t>(qtKey);  // letters and digits share their codes
    switch (qtKey) {
    case Qt::Key_Backspace: return VkBack;
    case Qt::Key_Tab: return VkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Escape: return VkEscape;
    case Qt::Key_Space: return VkSpace;
    case Qt::Key_Left: return VkLeft;
    case Qt::Key_Up: return VkUp;
    case Qt::Key_Right: return VkRight;
    case Qt::Key_Down: return VkDown;
    default: return 0;
    }
}

MainWindow::MainWindow(QtHost& host) : host_(host) {
    setFocusPolicy(Qt::StrongFocus);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const std::uint32_t key = VirtualKeyFor(event->key());
    if (key == 0)
        return QWidget::keyPressEvent(event);
    host_.Deliver(WindowId::Main, MsgKeyDown, key, 0);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    const std::uint32_t key = VirtualKeyFor(event->key());
    // A held key repeats its press only, as the game expects; the release comes once at the end.
    if (key == 0 || event->isAutoRepeat())
        return QWidget::keyReleaseEvent(event);
    host_.Deliver(WindowId::Main, MsgKeyUp, key, 0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The game decides: its window procedure answers the close box by destroying the window.
    event->ignore();
    host_.Deliver(WindowId::Main, MsgClose);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        host_.Deliver(WindowId::Main, isActiveWindow() ? MsgSetFocus : MsgKillFocus);
    QWidget::changeEvent(event);
}

PlayFieldWidget::PlayFieldWidget(QtHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every frame covers the whole field
}

void PlayFieldWidget::Show(const std::uint8_t* bits, int width, int height, int pitch) {
    if (frame_.width() != width || frame_.height() != height)
        frame_ = QImage(width, height, QImage::Format_RGB16);
    for (int y = 0; y < height; ++y)
        std::memcpy(frame_.scanLine(y), bits + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width) * 2);
    ConvertToRgb32(bits, width, height, pitch, screenFrame_);
    framePainted_ = false;
    update();
}

void PlayFieldWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), QColor(192, 192, 192));
    else
        painter.drawImage(0, 0, screenFrame_);
    if (!framePainted_)
        ++framesShown_;
    framePainted_ = true;
}

void PlayFieldWidget::mouseMoveEvent(QMouseEvent* event) {
    // The field never captures the mouse: moves outside it are not the game's.
    const QPoint p = event->position().toPoint();
    if (!rect().contains(p))
        return;
    // The desktop the game was written for asks for the cursor on every move and gets the class cursor
    // back: the move cursor of a press inside the selection lasts until the pointer moves.
    if (host_.CurrentCursor() == CursorId::Move)
        host_.SetCursor(CursorId::Normal);
    host_.Deliver(WindowId::PlayField, MsgMouseMove, 0, PackPoint(p.x(), p.y()));
}

void PlayFieldWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        host_.Deliver(WindowId::PlayField, MsgLeftButtonDown, 0, PackPoint(p.x(), p.y()));
    else if (event->button() == Qt::RightButton)
        host_.Deliver(WindowId::PlayField, MsgRightButtonDown, 0, PackPoint(p.x(), p.y()));
}

void PlayFieldWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        host_.Deliver(WindowId::PlayField, MsgLeftButtonUp, 0, PackPoint(p.x(), p.y()));
    else if (event->button() == Qt::RightButton)
        host_.Deliver(WindowId::PlayField, MsgRightButtonUp, 0, PackPoint(p.x(), p.y()));
}
