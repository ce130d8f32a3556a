// The main window and the play field of the desktop host.
#include "platform/qt/QtWindows.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/qt/ImageConvert.h"
#include "platform/qt/QtHost.h"

namespace tolvi {

namespace {

// Enlarges a 32-bit frame into a larger one by nearest neighbour: pixel (i, j) of `to` is pixel
// (i x fw / tw, j x fh / th) of `from`, the choice FieldCoordinate maps the mouse back through.
void Enlarge(const QImage& from, QImage& to) {
    const int fw = from.width(), fh = from.height(), tw = to.width(), th = to.height();
    std::vector<int> column(static_cast<std::size_t>(tw));
    for (int i = 0; i < tw; ++i)
        column[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * fw / tw);
    for (int j = 0; j < th; ++j) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            from.constScanLine(static_cast<int>(static_cast<long long>(j) * fh / th)));
        auto* out = reinterpret_cast<std::uint32_t*>(to.scanLine(j));
        for (int i = 0; i < tw; ++i)
            out[i] = in[column[static_cast<std::size_t>(i)]];
    }
}

// The field coordinate shown at a logical coordinate: the device pixel under it (a native position lies
// on a device pixel's corner, which the small allowance keeps from rounding down into the pixel before),
// then the same nearest-neighbour choice Enlarge makes, device * field / shown, rounded down.
int FieldCoordinate(qreal logical, qreal scale, int fieldSize, int shownSize) {
    const auto device = static_cast<long long>(std::floor(logical * scale + 1e-4));
    if (shownSize <= 0)
        return static_cast<int>(device);
    const long long product = device * fieldSize;
    long long field = product / shownSize;
    if (product % shownSize != 0 && product < 0)
        --field;
    return static_cast<int>(field);
}

// The letter or digit on the key with the given X key code (the Linux input code + 8, as the X and
// Wayland platforms report it) in the US layout; 0 for every other key.
std::uint32_t UsKeyAt(std::uint32_t scanCode) {
    // The four rows of the main block, each from the X key code of its first key.
    struct Row {
        std::uint32_t first;
        std::string_view keys;
    };
    static constexpr Row rows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : rows)
        if (scanCode >= row.first && scanCode - row.first < row.keys.size())
            return static_cast<unsigned char>(row.keys[scanCode - row.first]);
    return 0;
}

}  // namespace

std::uint32_t MouseKeys(Qt::KeyboardModifiers modifiers) { return modifiers & Qt::ShiftModifier ? MouseKeyShift : 0; }

std::uint32_t VirtualKeyFor(int qtKey, std::uint32_t scanCode) {
    // A Latin letter is taken wherever its layout puts it; on any other layout (Cyrillic, or the
    // symbols over the digits of some Latin ones) a letter or digit key counts by its place.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint32_t>(qtKey);
    if (const std::uint32_t placed = UsKeyAt(scanCode))
        return placed;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint32_t>(qtKey);  // digits share their codes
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
    const std::uint32_t key = VirtualKeyFor(event->key(), event->nativeScanCode());
    if (key == 0)
        return QWidget::keyPressEvent(event);
    host_.Deliver(WindowId::Main, MsgKeyDown, key, 0);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    const std::uint32_t key = VirtualKeyFor(event->key(), event->nativeScanCode());
    // A held key repeats its press only, as the game expects; the release comes once at the end.
    if (key == 0 || event->isAutoRepeat())
        return QWidget::keyReleaseEvent(event);
    if (key == swallowedRelease_) {
        swallowedRelease_ = 0;
        return;
    }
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

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    host_.Deliver(WindowId::Main, MsgSize, 0, PackPoint(width(), height()));
}

PlayFieldWidget::PlayFieldWidget(QtHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every frame covers the whole field
}

void PlayFieldWidget::Show(const std::uint8_t* bits, int width, int height, int pitch, std::span<const Rect> changed) {
    const Rect whole = WholeOf(width, height);
    const bool resized = screenFrame_.width() != width || screenFrame_.height() != height;
    if (resized) {
        screenFrame_ = QImage(width, height, QImage::Format_RGB32);
        bits_ = nullptr;  // nothing of a frame of the old size is shown any more
        stale_ = QRegion();
    }
    if (screenFrame_.isNull()) {
        bits_ = nullptr;
        return;
    }
    const std::span<const Rect> shown = resized ? std::span<const Rect>(&whole, 1) : changed;
    // Only the changed pixels are painted.
    QRegion dirty;
    bool wholeFrame = false;
    for (const Rect& r : shown) {
        const Rect part = Intersection(r, whole);
        if (part.Empty())
            continue;
        wholeFrame = wholeFrame || part == whole;
        dirty += QRect(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
    }
    if (bits != bits_ || pitch != pitch_) {
        // The earlier bits are still valid during this call: what they show is kept before they go, and
        // the new ones hold only what is presented at them.
        CatchUp();
        bits_ = bits;
        pitch_ = pitch;
        mixed_ = !resized;
    }
    if (wholeFrame)
        mixed_ = false;
    stale_ += dirty;
    // A long drag leaves a region of many rectangles, costly to add to: beyond a few it is taken as the
    // whole field, unless the held frame lacks some of the field.
    constexpr int MaxStaleRects = 32;
    if (stale_.rectCount() > MaxStaleRects) {
        if (mixed_)
            CatchUp();
        else
            stale_ = QRegion(0, 0, width, height);
    }
    framePainted_ = false;
    shownStale_ = true;
    const qreal scale = devicePixelRatioF();
    if (scale == 1.0)
        update(dirty);
    else
        update();
}

void PlayFieldWidget::Release() {
    CatchUp();
    bits_ = nullptr;
    pitch_ = 0;
}

void PlayFieldWidget::CatchUp() {
    if (bits_)
        for (const QRect& r : stale_)
            ConvertToRgb32(bits_, pitch_, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, screenFrame_);
    stale_ = QRegion();
}

bool PlayFieldWidget::PaintDirect(QPainter& painter, const QRegion& region) {
    if (!bits_ || mixed_ || devicePixelRatioF() != 1.0)
        return false;
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    const QPaintEngine* engine = painter.paintEngine();
    if (!device || !engine || engine->paintDevice() != device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0)
        return false;
    // Where the widget lies in the window's backing store; the painter must map the widget there too.
    const QPoint offset = mapTo(window(), QPoint());
    if (painter.deviceTransform() != QTransform::fromTranslate(offset.x(), offset.y()))
        return false;
    const QRect target = image->rect().translated(-offset) & QRect(QPoint(), screenFrame_.size());
    // The painter has begun on the image, which holds its own pixels since, so bits() copies nothing.
    std::uint8_t* base = image->bits();
    const qsizetype rowBytes = image->bytesPerLine();
    const QRegion painted = region & target;
    for (const QRect& r : painted) {
        std::uint8_t* to = base + static_cast<qsizetype>(r.top() + offset.y()) * rowBytes +
                           static_cast<qsizetype>(r.left() + offset.x()) * 4;
        ConvertToRgb32(bits_, pitch_, Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, to, rowBytes);
    }
    ++directPaints_;
    return true;
}

QSize PlayFieldWidget::FieldSize() const { return screenFrame_.isNull() ? size() : screenFrame_.size(); }

QSize PlayFieldWidget::ShownSize() const {
    const qreal scale = devicePixelRatioF();
    const QSize field = FieldSize();
    return QSize(static_cast<int>(std::lround(field.width() * scale)),
                 static_cast<int>(std::lround(field.height() * scale)));
}

QPoint PlayFieldWidget::FieldPixelAt(QPointF position) const {
    const qreal scale = devicePixelRatioF();
    const QSize field = FieldSize();
    const QSize shown = ShownSize();
    return QPoint(FieldCoordinate(position.x(), scale, field.width(), shown.width()),
                  FieldCoordinate(position.y(), scale, field.height(), shown.height()));
}

void PlayFieldWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (screenFrame_.isNull()) {
        painter.fillRect(rect(), QColor(192, 192, 192));
        return;
    }
    if (!framePainted_)
        ++framesShown_;
    framePainted_ = true;
    const qreal scale = devicePixelRatioF();
    if (scale == 1.0) {
        // Only the exposed part: a frame of a few changed rectangles paints those alone.
        if (PaintDirect(painter, event->region()))
            return;
        CatchUp();
        const QRect exposed = event->rect();
        painter.drawImage(exposed.topLeft(), screenFrame_, exposed);
        return;
    }
    CatchUp();
    // Enlarged here, not left to the painter, whose choice of source pixels is its own and blends them
    // under a smooth-transform hint: Enlarge's choice is the one FieldPixelAt maps the mouse back
    // through. Drawn at the screen's ratio, the enlarged frame lands one to one on the device pixels.
    const QSize shownSize = ShownSize();
    if (shownStale_ || shown_.size() != shownSize || shown_.devicePixelRatio() != scale) {
        if (shown_.size() != shownSize)
            shown_ = QImage(shownSize, QImage::Format_RGB32);
        Enlarge(screenFrame_, shown_);
        shown_.setDevicePixelRatio(scale);
        shownStale_ = false;
    }
    painter.drawImage(0, 0, shown_);
}

void PlayFieldWidget::mouseMoveEvent(QMouseEvent* event) {
    // The field never captures the mouse: moves outside it are not the game's.
    const QPoint p = FieldPixelAt(event->position());
    const QSize field = FieldSize();
    if (p.x() < 0 || p.y() < 0 || p.x() >= field.width() || p.y() >= field.height())
        return;
    // The desktop the game was written for asks for the cursor on every move and gets the class cursor
    // back: the move cursor of a press inside the selection lasts until the pointer moves.
    if (host_.CurrentCursor() == CursorId::Move)
        host_.SetCursor(CursorId::Normal);
    host_.Deliver(WindowId::PlayField, MsgMouseMove, 0, PackPoint(p.x(), p.y()));
}

void PlayFieldWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = FieldPixelAt(event->position());
    const WParam keys = MouseKeys(event->modifiers());
    if (event->button() == Qt::LeftButton)
        host_.Deliver(WindowId::PlayField, MsgLeftButtonDown, keys, PackPoint(p.x(), p.y()));
    else if (event->button() == Qt::RightButton)
        host_.Deliver(WindowId::PlayField, MsgRightButtonDown, keys, PackPoint(p.x(), p.y()));
}

void PlayFieldWidget::wheelEvent(QWheelEvent* event) {
    const int distance = event->angleDelta().y();
    if (distance == 0)
        return QWidget::wheelEvent(event);
    const QPoint p = FieldPixelAt(event->position());
    host_.Deliver(WindowId::PlayField, MsgMouseWheel, PackWheel(distance, MouseKeys(event->modifiers())),
                  PackPoint(p.x(), p.y()));
}

void PlayFieldWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = FieldPixelAt(event->position());
    if (event->button() == Qt::LeftButton)
        host_.Deliver(WindowId::PlayField, MsgLeftButtonUp, 0, PackPoint(p.x(), p.y()));
    else if (event->button() == Qt::RightButton)
        host_.Deliver(WindowId::PlayField, MsgRightButtonUp, 0, PackPoint(p.x(), p.y()));
}

}  // namespace tolvi
