// The play field as the real window paints it on Qt's offscreen platform: frames converted straight into
// the window's backing store at the field's place below the strip, frames whose bits went before the
// paint came, and a field painted again from what was presented when nothing new comes.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Display.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWindows.h"

using namespace tolvi;

namespace {

constexpr int Strip = 22;  // the toolbar strip above the field
constexpr int FieldWidth = 320, FieldHeight = 240;

// A frame in which nearly every pixel differs from its neighbours, so that a field painted one pixel
// off in any direction shows at once.
std::vector<std::uint16_t> CodedFrame(int width, int height, int seed) {
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint16_t>(x * 7 + y * 131 + seed);
    return frame;
}

// What the field must show of an RGB565 frame: Qt's own colours of it.
QImage Expected(const std::vector<std::uint16_t>& frame, int width, int height) {
    return QImage(reinterpret_cast<const uchar*>(frame.data()), width, height, width * 2, QImage::Format_RGB16)
        .convertToFormat(QImage::Format_RGB32);
}

// Empty when the two images are alike, else where they first differ.
std::string Mismatch(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size())
        return "shown at another size";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QString("%1,%2 shows %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16)
                    .toStdString();
    return "";
}

class PlayFieldPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetMessageHandler([](WindowId, std::uint32_t, WParam, LParam) -> LParam { return 0; });
        ASSERT_TRUE(host.CreateMainWindow("paint", 0, 0, FieldWidth, FieldHeight + Strip));
        ASSERT_TRUE(host.CreatePlayField(0, Strip, FieldWidth, FieldHeight));
        host.ShowMainWindow();
        field = static_cast<PlayFieldWidget*>(host.PlayField());
        SpinUntil([&] { return field->isVisible() && field->window()->windowHandle()->isExposed(); });
    }

    static void SpinFor(int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static bool SpinUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
        return done();
    }

    void Present(const std::vector<std::uint16_t>& pixels, int width, int height, std::span<const Rect> changed) {
        host.PresentFrame(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, width * 2, changed);
    }
    void PresentWhole(const std::vector<std::uint16_t>& pixels) {
        const Rect whole = WholeOf(FieldWidth, FieldHeight);
        Present(pixels, FieldWidth, FieldHeight, {&whole, 1});
    }

    // Presents nothing: waits for the paint of a frame presented before.
    bool FramePainted(int shownBefore) {
        return SpinUntil([&] { return field->FramesShown() > shownBefore; });
    }

    // The whole window as its backing store holds it, what the screen is given.
    QImage Window() const {
        QWidget* window = field->window();
        return field->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The field's part of it, from where the field lies in the window.
    QImage OnScreen() const { return Window().copy(QRect(field->mapTo(field->window(), QPoint()), field->size())); }
    // The field as a grab paints it, into a pixmap rather than the window.
    QImage Grabbed() const { return field->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TestApplication application;
    // The frames presented from the test's memory: made before the host, which may read them to the end.
    std::vector<std::uint16_t> frame = CodedFrame(FieldWidth, FieldHeight, 0);
    QtHost host;
    PlayFieldWidget* field = nullptr;
};

}  // namespace

// A frame and then some rectangles changed in place reach the window's backing store directly, at the
// field's place: the strip above keeps its grey, and the pixmap path of a grab shows the same pixels.
TEST_F(PlayFieldPaintTest, FramesAreConvertedStraightIntoTheWindowAtTheFieldsPlace) {
    ASSERT_EQ(field->mapTo(field->window(), QPoint()), QPoint(0, Strip));
    int shown = field->FramesShown();
    PresentWhole(frame);
    ASSERT_TRUE(FramePainted(shown));
    EXPECT_GT(field->DirectPaints(), 0);
    EXPECT_EQ(Mismatch(OnScreen(), Expected(frame, FieldWidth, FieldHeight)), "");
    const QImage window = Window();
    for (int x = 0; x < FieldWidth; ++x)
        ASSERT_EQ(window.pixel(x, Strip - 1), qRgb(192, 192, 192)) << x;

    const Rect changed[] = {{3, 5, 40, 9}, {300, 200, 320, 240}, {0, 0, 1, 1}};
    const std::vector<std::uint16_t> next = CodedFrame(FieldWidth, FieldHeight, 5000);
    for (const Rect& r : changed)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                frame[static_cast<std::size_t>(y) * FieldWidth + x] =
                    next[static_cast<std::size_t>(y) * FieldWidth + x];
    shown = field->FramesShown();
    const int direct = field->DirectPaints();
    Present(frame, FieldWidth, FieldHeight, changed);
    ASSERT_TRUE(FramePainted(shown));
    EXPECT_GT(field->DirectPaints(), direct);
    EXPECT_EQ(Mismatch(OnScreen(), Expected(frame, FieldWidth, FieldHeight)), "");
    EXPECT_EQ(Mismatch(Grabbed(), Expected(frame, FieldWidth, FieldHeight)), "");
}

// The field is painted again, with no new frame, from what was presented: uncovered, shown anew, or
// asked to; none of these counts as a frame shown.
TEST_F(PlayFieldPaintTest, AFieldExposedWithoutANewFrameShowsThePresentedOne) {
    struct Exposure {
        const char* name;
        std::function<void(QWidget* shownField)> expose;
    };
    const QImage expected = Expected(frame, FieldWidth, FieldHeight);
    const Exposure exposures[] = {
        {"uncovered",
         [&](QWidget* shownField) {
             auto cover = std::make_unique<QWidget>(shownField->window());
             QPalette black = cover->palette();
             black.setColor(QPalette::Window, Qt::black);
             cover->setPalette(black);
             cover->setAutoFillBackground(true);
             cover->setGeometry(50, Strip + 30, 100, 80);
             cover->show();
             SpinFor(50);
             EXPECT_EQ(OnScreen().pixel(60, 40), qRgb(0, 0, 0)) << "the cover is over the field";
         }},
        {"shown again",
         [](QWidget* shownField) {
             shownField->window()->hide();
             QApplication::processEvents();
             shownField->window()->show();
         }},
        {"asked to", [](QWidget* shownField) { shownField->update(); }},
    };
    const int shown = field->FramesShown();
    PresentWhole(frame);
    ASSERT_TRUE(FramePainted(shown));
    ASSERT_EQ(Mismatch(OnScreen(), expected), "");
    for (const Exposure& e : exposures) {
        const int frames = field->FramesShown();
        const int direct = field->DirectPaints();
        e.expose(field);
        EXPECT_TRUE(SpinUntil([&] { return field->DirectPaints() > direct; })) << e.name;
        EXPECT_EQ(Mismatch(OnScreen(), expected), "") << e.name;
        EXPECT_EQ(field->FramesShown(), frames) << e.name;
    }
}

// The game may free or reuse a frame's bits before the paint comes once it has said so: the field
// shows the frame as it was presented, and a later frame at the same bits changes only its rectangles.
TEST_F(PlayFieldPaintTest, AFrameReleasedBeforeItsPaintIsShownAsPresented) {
    const int shown = field->FramesShown();
    PresentWhole(frame);
    host.ReleaseFrame();
    const std::vector<std::uint16_t> presented = frame;
    frame.assign(frame.size(), 0xFFFF);  // the bits used for something else
    ASSERT_TRUE(FramePainted(shown));
    EXPECT_EQ(Mismatch(OnScreen(), Expected(presented, FieldWidth, FieldHeight)), "");
    EXPECT_EQ(Mismatch(Grabbed(), Expected(presented, FieldWidth, FieldHeight)), "");

    const Rect changed = {10, 10, 20, 20};
    std::vector<std::uint16_t> mixed = presented;
    for (int y = changed.y0; y < changed.y1; ++y)
        for (int x = changed.x0; x < changed.x1; ++x)
            mixed[static_cast<std::size_t>(y) * FieldWidth + x] = 0xFFFF;
    const int before = field->FramesShown();
    Present(frame, FieldWidth, FieldHeight, {&changed, 1});
    ASSERT_TRUE(FramePainted(before));
    field->update();  // the rest too, which the white bits never held
    QApplication::processEvents();
    EXPECT_EQ(Mismatch(OnScreen(), Expected(mixed, FieldWidth, FieldHeight)), "");
}

// The display resizes the field between a frame and its paint: it tells the host before freeing the
// back buffer, the paint shows that frame, and the first frame of the new size is shown whole.
TEST_F(PlayFieldPaintTest, AFieldResizedBeforeThePaintShowsTheLastFrameThenTheNewSize) {
    tolvi::Display display;  // after the host, which it tells when its frames go
    ASSERT_TRUE(display.Init(host, FieldWidth, FieldHeight));
    Image* back = display.BackBuffer();
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldWidth; ++x)
            back->Row16(y)[x] = frame[static_cast<std::size_t>(y) * FieldWidth + x];
    const int shown = field->FramesShown();
    ASSERT_TRUE(display.Present(host));
    constexpr int NewWidth = 200, NewHeight = 150;
    display.Resize(host, NewWidth, NewHeight);
    ASSERT_TRUE(FramePainted(shown));
    EXPECT_EQ(Mismatch(OnScreen(), Expected(frame, FieldWidth, FieldHeight)), "");

    host.ResizePlayField(NewWidth, NewHeight);
    const std::vector<std::uint16_t> resized = CodedFrame(NewWidth, NewHeight, 77);
    for (int y = 0; y < NewHeight; ++y)
        for (int x = 0; x < NewWidth; ++x)
            back->Row16(y)[x] = resized[static_cast<std::size_t>(y) * NewWidth + x];
    const int before = field->FramesShown();
    ASSERT_TRUE(display.Present(host));
    ASSERT_TRUE(FramePainted(before));
    EXPECT_EQ(Mismatch(OnScreen(), Expected(resized, NewWidth, NewHeight)), "");
}
