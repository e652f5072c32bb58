/*
 * Checks the button pictures and painted icons by rendering them to images and reading single
 * pixels. Most tests fetch a picture through face(), which fixes size and pixel format, and then
 * compare channels within a small tolerance or count soft edge pixels. The tests cover the normal
 * and disabled faces, scale factors between 1 and 2, and painting straight onto a device. Sizes
 * are asserted before pixels are read, because the loops index up to fixed bounds.
 */
#include "widgets/button_images.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Converting to ARGB32 gives every face the same format with colour not multiplied by alpha, so
// faces can be compared whole and channel by channel.
QImage face(int index, QIcon::Mode mode)
{
    return widgets::buttonImage(index).pixmap(24, 24, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference in any one channel, not their sum: (10, 20, 30) against (12, 15, 30) at
// equal alpha gives 5.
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
        // Without this, one symmetrical picture used for both arrows would pass the mirror check.
        ASSERT_NE(right, left);
        int worst = 0;
        // Column x of one arrow is held against column 23 - x of the other, so 0 meets 23. The
        // worst pixel decides, and up to 8 steps of 255 are allowed for smoothed edges.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                worst = std::max(worst, channelDistance(right.pixel(x, y), left.pixel(23 - x, y)));
        EXPECT_LE(worst, 8);
    }
}

TEST(ButtonImages, StatesOfEveryPicture)
{
    int pictures = 0;
    // The range runs past both ends on purpose: an index without a picture gives a null icon and
    // is skipped, and the count after the loop makes sure that not all were.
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
                // The halving is in whole numbers: a solid pixel of 255 gives 127, so 126 to 128
                // pass.
                ASSERT_LE(std::abs(qAlpha(d) - qAlpha(n) / 2), 1) << x << "," << y;
            }
        EXPECT_TRUE(drawn);
    }
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(widgets::buttonImage(-1).isNull());
    EXPECT_FALSE(widgets::programImage().isNull());
}

// Pixels neither clear nor solid: the soft edge of a shape.
int softPixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int soft = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            soft += qAlpha(argb.pixel(x, y)) > 0 && qAlpha(argb.pixel(x, y)) < 255;
    return soft;
}

// At a desktop's scale factor a picture is drawn at the screen's pixels:
// sharp, with narrower soft edges than the 100 % picture enlarged.
TEST(ButtonImages, PicturesAreDrawnAtTheScreensPixelRatio)
{
    for (int index : {2, 8, 16}) {
        for (qreal ratio : {1.25, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << index << " at " << ratio);
            const QPixmap pix = widgets::buttonImage(index).pixmap(QSize(24, 24), ratio);
            // The size asked for is in logical units and the pixmap is in device pixels: 24
            // becomes 30, 36 and 48 at the three ratios.
            const QSize device = (QSizeF(24, 24) * ratio).toSize();
            ASSERT_EQ(pix.size(), device);
            EXPECT_DOUBLE_EQ(pix.devicePixelRatio(), ratio);
            // The comparison picture is the 24-pixel face stretched to the same device size, so
            // both counts of soft pixels cover the same area.
            const QImage enlarged = face(index, QIcon::Normal).scaled(device, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation);
            EXPECT_LT(softPixels(pix.toImage()), softPixels(enlarged));
        }
    }
}

// A picture a window paints itself: drawn at each ratio from its own units,
// greyed when disabled.
TEST(ButtonImages, PaintedIconsAreDrawnAtEachRatio)
{
    // The drawing function holds a reference to this counter, so it must be declared before the
    // icon and outlive it.
    int paints = 0;
    const QIcon icon = widgets::paintedIcon(8, [&paints](QPainter& p) {
        ++paints;
        p.fillRect(QRectF(0, 0, 4, 8), QColor(0, 160, 0));
    });
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage pix = icon.pixmap(QSize(8, 8), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        // The picture's own units stay 8 by 8 while the side grows to 8, 10, 12 and 16 pixels. The
        // filled rectangle is 4 units wide, so it ends at the middle each time.
        const int side = qRound(8 * ratio);
        ASSERT_EQ(pix.size(), QSize(side, side));
        // The left half is painted, whatever the ratio.
        EXPECT_EQ(pix.pixel(0, side - 1), qRgb(0, 160, 0));
        EXPECT_EQ(qAlpha(pix.pixel(side - 1, 0)), 0);
    }
    EXPECT_EQ(paints, 4);
    // Ratio 2.0 was already drawn in the loop; asking again must be answered without calling the
    // drawing function.
    icon.pixmap(QSize(8, 8), 2.0);
    EXPECT_EQ(paints, 4); // drawn once per size
    const QImage disabled = icon.pixmap(QSize(8, 8), QIcon::Disabled).toImage();
    EXPECT_EQ(qRed(disabled.pixel(0, 0)), qGreen(disabled.pixel(0, 0)));
}

// Painted straight onto a scaled device (a tool button's paint), the
// picture fills its place at the device's own pixels.
TEST(ButtonImages, PaintedAtTheDevicesPixelRatio)
{
    QImage target(48, 48, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2, the 24-unit rectangle painted below covers all 48 pixels of each side.
    target.setDevicePixelRatio(2.0);
    target.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has ended before the pixels of the target
        // are read.
        QPainter p(&target);
        widgets::buttonImage(8).paint(&p, QRect(0, 0, 24, 24));
    }
    const QImage sharp = widgets::buttonImage(8).pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(sharp.size(), QSize(48, 48));
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            differing += channelDistance(target.pixel(x, y), sharp.pixel(x, y)) > 8;
    EXPECT_EQ(differing, 0);
}

} // namespace
