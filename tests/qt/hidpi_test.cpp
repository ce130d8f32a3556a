// The desktop host on a HiDPI screen (scale factors 2 and 1.5 on the offscreen platform): the play
// field keeps its size, its frames land on the device pixels by nearest neighbour with no blending, a
// click reaches the game as the field pixel shown under it, and the toolbar icons are drawn for the scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <vector>

#include "platform/Resources.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtToolbar.h"

using namespace tolvi;

namespace {

LParam pressedAt = -1;

LParam RecordPresses(WindowId window, std::uint32_t message, WParam, LParam lParam) {
    if (window == WindowId::PlayField && message == MsgLeftButtonDown)
        pressedAt = lParam;
    return 0;
}

// The scale factor has to be in the environment before the application reads it.
bool ScaleFactorSet(const char* factor) { return qputenv("QT_SCALE_FACTOR", factor); }

class HiDpiTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        host.SetMessageHandler(&RecordPresses);
        pressedAt = -1;
    }

    qreal Scale() const { return std::stod(GetParam()); }

    // An odd-sized field, so that the factor 1.5 gives both one- and two-pixel columns and rows.
    static constexpr int FieldWidth = 302, FieldHeight = 198;

    // The window with its play field below a 22-pixel strip, shown with a frame in which every pixel
    // holds its own column (axis 0) or row (axis 1) as its value.
    QWidget* ShowCodedFrame(int axis) {
        if (!host.Window()) {
            host.CreateMainWindow("hidpi", 0, 0, FieldWidth, FieldHeight + 22);
            host.CreatePlayField(0, 22, FieldWidth, FieldHeight);
            host.ShowMainWindow();
        }
        for (int y = 0; y < FieldHeight; ++y)
            for (int x = 0; x < FieldWidth; ++x)
                frame[static_cast<std::size_t>(y) * FieldWidth + x] = static_cast<std::uint16_t>(axis == 0 ? x : y);
        const Rect whole = WholeOf(FieldWidth, FieldHeight);
        host.PresentFrame(reinterpret_cast<const std::uint8_t*>(frame.data()), FieldWidth, FieldHeight, FieldWidth * 2,
                          {&whole, 1});
        return host.PlayField();
    }

    // What the screen shows of the play field, one pixel per device pixel, back in RGB565.
    static QImage Screen(QWidget* field) { return field->grab().toImage().convertToFormat(QImage::Format_RGB16); }

    static std::uint16_t At(const QImage& image, int x, int y) {
        return reinterpret_cast<const std::uint16_t*>(image.constScanLine(y))[x];
    }

    void Press(QWidget* field, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, field->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, field->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(field, &release);
    }

    int argc = 1;
    char name[8] = "test";
    char* argv[1] = {name};
    bool scaled = ScaleFactorSet(GetParam());
    QApplication app{argc, argv};
    // The coded frame, made anew in place; before the host, which reads it when painting.
    std::vector<std::uint16_t> frame = std::vector<std::uint16_t>(static_cast<std::size_t>(FieldWidth) * FieldHeight);
    QtHost host;
};

TEST_P(HiDpiTest, FieldKeepsItsSizeAndEveryDevicePixelShowsOneFieldPixelUnblended) {
    ASSERT_TRUE(scaled);
    QWidget* field = ShowCodedFrame(0);
    ASSERT_DOUBLE_EQ(field->devicePixelRatioF(), Scale());
    EXPECT_EQ(field->size(), QSize(FieldWidth, FieldHeight));
    const int shownWidth = static_cast<int>(std::lround(FieldWidth * Scale()));
    const int shownHeight = static_cast<int>(std::lround(FieldHeight * Scale()));
    for (int axis = 0; axis < 2; ++axis) {
        SCOPED_TRACE(axis == 0 ? "columns" : "rows");
        const QImage screen = Screen(ShowCodedFrame(axis));
        ASSERT_EQ(screen.size(), QSize(shownWidth, shownHeight));
        const int fieldSize = axis == 0 ? FieldWidth : FieldHeight;
        const int shownSize = axis == 0 ? shownWidth : shownHeight;
        // Every device pixel shows exactly a field pixel's value (no blend of two), the field pixels in
        // order, each on at least one device pixel and on whole device pixels only: at an integer factor
        // on exactly that many, at 1.5 on one or two.
        std::vector<int> runs(static_cast<std::size_t>(fieldSize), 0);
        int wrong = 0;
        for (int y = 0; y < shownHeight; ++y)
            for (int x = 0; x < shownWidth; ++x) {
                const int along = axis == 0 ? x : y;
                const int shown = At(screen, x, y);
                const int expected = static_cast<int>(static_cast<long long>(along) * fieldSize / shownSize);
                if (shown != expected && wrong++ == 0)
                    ADD_FAILURE() << "device pixel " << x << "," << y << " shows " << shown << ", not " << expected;
                if ((axis == 0 ? y : x) == 0 && shown < fieldSize)
                    ++runs[static_cast<std::size_t>(shown)];
            }
        EXPECT_EQ(wrong, 0);
        for (int i = 0; i < fieldSize; ++i) {
            if (Scale() == std::floor(Scale()))
                EXPECT_EQ(runs[static_cast<std::size_t>(i)], static_cast<int>(Scale())) << i;
            else
                EXPECT_TRUE(runs[static_cast<std::size_t>(i)] == 1 || runs[static_cast<std::size_t>(i)] == 2) << i;
        }
    }
}

TEST_P(HiDpiTest, AClickReachesTheGameAsTheFieldPixelShownUnderIt) {
    ASSERT_TRUE(scaled);
    for (int axis = 0; axis < 2; ++axis) {
        SCOPED_TRACE(axis == 0 ? "columns" : "rows");
        QWidget* field = ShowCodedFrame(axis);
        const QImage screen = Screen(field);
        const int shownSize = axis == 0 ? screen.width() : screen.height();
        int wrong = 0;
        for (int device = 0; device < shownSize; ++device) {
            const int under = axis == 0 ? At(screen, device, 7) : At(screen, 7, device);
            // The pointer on the device pixel's top-left corner, where a native position lies, and
            // nearly one device pixel further on, still inside it.
            for (const double within : {0.0, 0.9}) {
                const double logical = (device + within) / Scale();
                const double across = 7.5 / Scale();
                Press(field, axis == 0 ? QPointF(logical, across) : QPointF(across, logical));
                const int got = static_cast<int>(axis == 0 ? LowWord(pressedAt) : HighWord(pressedAt));
                if (got != under && wrong++ == 0)
                    ADD_FAILURE() << "device pixel " << device << " + " << within << " shows " << under
                                  << ", the click gave " << got;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(HiDpiTest, ToolbarIconsAreDrawnAtTheScaleNotResampled) {
    ASSERT_TRUE(scaled);
    // The fourth toolbar's strip: eight images of 16 x 12.
    constexpr int Bitmap = 145, Count = 8, Width = 16, Height = 12;
    const std::vector<QIcon> icons = ToolbarIcons(Bitmap, Count, Width, Height);
    const std::span<const std::uint8_t> svg = FindResource("TOOLBAR", Bitmap);
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size())));
    ASSERT_TRUE(renderer.isValid());
    const int w = static_cast<int>(std::lround(Width * Scale()));
    const int h = static_cast<int>(std::lround(Height * Scale()));
    // The strip drawn directly at the device size is what a sharp icon looks like.
    QImage strip(Count * w, h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    renderer.render(&painter);
    painter.end();
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        const QPixmap pixmap = icons[static_cast<std::size_t>(i)].pixmap(QSize(Width, Height), Scale());
        ASSERT_EQ(pixmap.size(), QSize(w, h));
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), Scale());
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), strip.copy(i * w, 0, w, h));
        // A disabled button shows the same image greyed, at the same size.
        const QPixmap disabled =
            icons[static_cast<std::size_t>(i)].pixmap(QSize(Width, Height), Scale(), QIcon::Disabled);
        ASSERT_EQ(disabled.size(), QSize(w, h));
        EXPECT_NE(disabled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), strip.copy(i * w, 0, w, h));
    }
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, HiDpiTest, ::testing::Values("2", "1.5"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param[1] == '\0' ? "Two" : "OneAndAHalf");
                         });

}  // namespace
