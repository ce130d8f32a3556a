// Toolbar icons cut from a strip: a toolbar that uses only the first images of a wider strip gets them
// at their true size, and the new-puzzle image is drawn.
#include <gtest/gtest.h>

#include "TestApplication.h"

#include <QApplication>
#include <QImage>

#include "platform/qt/QtToolbar.h"

namespace {

QImage Pixels(const QIcon& icon) { return icon.pixmap(QSize(28, 12), 1.0).toImage().convertToFormat(QImage::Format_ARGB32); }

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

}  // namespace
