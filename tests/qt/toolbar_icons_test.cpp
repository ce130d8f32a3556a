// Toolbar icons cut from a strip: a toolbar that uses only the first images of a wider strip gets them
// at their true size, and the new-puzzle and edge-pieces images are drawn.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QImage>

#include "platform/qt/QtToolbar.h"

using namespace tolvi;

namespace {

QImage Pixels(const QIcon& icon) {
    return icon.pixmap(QSize(28, 12), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return inked;
}

TEST(ToolbarIcons, ImagesOfAWiderStripKeepTheirSize) {
    TestApplication application;
    // The first toolbar uses two of the strip's three images; the new-puzzle toolbar all three.
    const std::vector<QIcon> two = ToolbarIcons(136, 2, 28, 12);
    const std::vector<QIcon> three = ToolbarIcons(136, 3, 28, 12);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(InkedPixels(Pixels(two[static_cast<std::size_t>(i)])), 20) << i;
        EXPECT_EQ(Pixels(two[static_cast<std::size_t>(i)]), Pixels(three[static_cast<std::size_t>(i)])) << i;
    }
    EXPECT_GT(InkedPixels(Pixels(three[2])), 20);
    EXPECT_NE(Pixels(three[2]), Pixels(three[1]));
}

TEST(ToolbarIcons, TheEdgePiecesImageIsARingOfSquaresSharpAtOneAndTwoTimes) {
    TestApplication application;
    const std::vector<QIcon> four = ToolbarIcons(136, 4, 28, 12);
    ASSERT_EQ(four.size(), 4u);
    // Fourteen squares of 2 x 2 pixels: the border of a 5 x 4 grid, the inner six left out.
    const QImage one = Pixels(four[3]);
    EXPECT_EQ(InkedPixels(one), 14 * 4);
    EXPECT_EQ(qAlpha(one.pixel(7, 1)), 255);  // the top left square
    EXPECT_EQ(qAlpha(one.pixel(10, 4)), 0);  // an inner one, left out
    const QImage two = four[3].pixmap(QSize(28, 12), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(two.size(), QSize(56, 24));
    EXPECT_EQ(InkedPixels(two), 14 * 16);  // drawn at twice the size, not blurred from the small one
}

}  // namespace
