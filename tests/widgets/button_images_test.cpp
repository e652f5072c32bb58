#include "widgets/button_images.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

QImage face(int index, QIcon::Mode mode)
{
    return widgets::buttonImage(index).pixmap(24, 24, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

TEST(ButtonImages, TheTwoArrowsAreMirrorImages)
{
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
        SCOPED_TRACE(int(mode));
        const QImage right = face(2, mode), left = face(3, mode);
        ASSERT_EQ(right.size(), QSize(24, 24));
        ASSERT_NE(right, left);
        int worst = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                worst = std::max(worst, channelDistance(right.pixel(x, y), left.pixel(23 - x, y)));
        EXPECT_LE(worst, 8);
    }
}

TEST(ButtonImages, StatesOfEveryPicture)
{
    int pictures = 0;
    for (int index = -1; index < 32; ++index) {
        SCOPED_TRACE(index);
        const QIcon icon = widgets::buttonImage(index);
        if (icon.isNull())
            continue;
        ++pictures;
        const QImage normal = face(index, QIcon::Normal);
        const QImage disabled = face(index, QIcon::Disabled);
        ASSERT_EQ(normal.size(), QSize(24, 24));
        ASSERT_EQ(disabled.size(), QSize(24, 24));
        bool drawn = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const QRgb n = normal.pixel(x, y), d = disabled.pixel(x, y);
                drawn = drawn || qAlpha(n) > 0;
                // Disabled: grey, and half as opaque as the normal face.
                ASSERT_EQ(qRed(d), qGreen(d)) << x << "," << y;
                ASSERT_EQ(qGreen(d), qBlue(d)) << x << "," << y;
                ASSERT_LE(std::abs(qAlpha(d) - qAlpha(n) / 2), 1) << x << "," << y;
            }
        EXPECT_TRUE(drawn);
    }
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(widgets::buttonImage(-1).isNull());
    EXPECT_FALSE(widgets::programImage().isNull());
}

} // namespace
