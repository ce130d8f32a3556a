// The two widgets of the desktop host: the fixed-size main window and the play field that shows frames.
#pragma once

#include <QImage>
#include <QWidget>
#include <span>

#include "platform/Rect.h"

namespace tolvi {

class QtHost;

// Top-level window: forwards keys, focus changes, its new sizes and the close box to the game.
class MainWindow : public QWidget {
public:
    explicit MainWindow(QtHost& host);
    // The next release of key (a virtual-key code; 0 for none) is not the game's: its press ran a shortcut.
    void SwallowRelease(std::uint32_t key) { swallowedRelease_ = key; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QtHost& host_;
    std::uint32_t swallowedRelease_ = 0;
};

// Child window in which the game's RGB565 frames are shown at (0, 0); forwards the mouse to the game.
// The field keeps its size in the desktop's logical pixels; on a HiDPI screen each frame is enlarged to
// the device pixels by nearest neighbour, and the mouse is mapped back through the same choice of pixels.
// The frame's pixels are read when the field is painted, as the host's contract allows: at scale 1 onto
// the window's own backing store they are converted straight into it; any other paint (an enlarged
// field, a grab into a pixmap) goes through a frame of the widget's own, brought up to date first.
class PlayFieldWidget : public QWidget {
public:
    PlayFieldWidget(QtHost& host, QWidget* parent);
    // Holds the frame at bits and asks for the rectangles `changed` to be painted; a frame of a new size
    // is painted whole.
    void Show(const std::uint8_t* bits, int width, int height, int pitch, std::span<const Rect> changed);
    // The frame's bits are about to go: what the field shows is taken into the widget's own frame.
    void Release();
    // How many of the frames handed to Show have been painted on the screen (for tests and measurements);
    // frames replaced before a paint came are not counted.
    int FramesShown() const { return framesShown_; }
    // How many paints converted the frame straight into the window's backing store (for tests).
    int DirectPaints() const { return directPaints_; }
    // The field pixel shown under a point given in the widget's logical coordinates (fractional at scale
    // factors other than 1); outside the field the result lies outside 0..size - 1.
    QPoint FieldPixelAt(QPointF position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize FieldSize() const;
    // The field's size in device pixels at the current scale factor.
    QSize ShownSize() const;
    // Converts the held frame's pixels presented since screenFrame_ was last brought up to date into it.
    void CatchUp();
    // Paints region straight from the held frame into the backing store the painter paints on; false,
    // painting nothing, when the painter paints anywhere else or not one to one.
    bool PaintDirect(QPainter& painter, const QRegion& region);

    QtHost& host_;
    // The frame last presented, read when painting until it is released.
    const std::uint8_t* bits_ = nullptr;
    int pitch_ = 0;
    // The field shows pixels of earlier bits that the held ones do not have (a frame at other bits that
    // was not whole): painted from screenFrame_ alone until a whole frame comes.
    bool mixed_ = false;
    QImage screenFrame_;  // the field in the screen's format, which paints as a plain copy; behind by stale_
    QRegion stale_;  // where screenFrame_ lags the held frame
    QImage shown_;  // screenFrame_ at device resolution; remade when stale or when the scale factor changes
    bool shownStale_ = true;
    bool framePainted_ = true;
    int framesShown_ = 0;
    int directPaints_ = 0;
};

// The keys held with a mouse message, as its wParam carries them.
std::uint32_t MouseKeys(Qt::KeyboardModifiers modifiers);
// Maps a key (its Qt key and its X key code, the Linux input code + 8) to the game's virtual-key
// code: a Latin letter as the layout gives it, another letter or digit key by its place on the US
// layout (so commands work under any layout), the few other keys the game reads by their Qt key; 0
// for keys the game never looks at.
std::uint32_t VirtualKeyFor(int qtKey, std::uint32_t scanCode);

}  // namespace tolvi
