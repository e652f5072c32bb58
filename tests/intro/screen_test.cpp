// The screen surface: rows are the padded scan lines of a 16-bit image, and
// Present puts exactly those pixels on the paint box.
#include "intro/screen64.h"

#include <gtest/gtest.h>

#include <QWidget>

using intro::TBitmap64;
using intro::TScreen64;

namespace {

std::uint16_t at(const QImage& image, int x, int y)
{
    return reinterpret_cast<const std::uint16_t*>(image.constScanLine(y))[x];
}

} // namespace

TEST(Screen, RowsAreTheImageScanLinesAndEffectsStayInsideThem)
{
    QWidget box;
    box.resize(3, 2); // 6 bytes of pixels in a row padded to 8
    TScreen64 screen(&box, true);
    ASSERT_EQ(screen.width(), 3);
    ASSERT_EQ(screen.height(), 2);
    EXPECT_EQ(screen.depth(), 16);
    EXPECT_EQ(screen.bytesPerPixel(), 2);
    EXPECT_TRUE(screen.externalPixels());
    EXPECT_EQ(screen.RowAddress(1) - screen.RowAddress(0), 8);

    TBitmap64 source(3, 2, 16);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, std::uint16_t(0x100 * (y + 1) + x + 1));
    screen.Blit(0, 0, source);
    screen.HalfBlendRect(0, 1, 2, 1, 0); // second row halved: (v >> 1) & 0xFBEF
    const QImage image = screen.snapshot();
    EXPECT_EQ(at(image, 0, 0), 0x0101);
    EXPECT_EQ(at(image, 2, 0), 0x0103);
    EXPECT_EQ(at(image, 0, 1), (0x0201 >> 1) & 0xFBEF); // 0x0100
    EXPECT_EQ(at(image, 2, 1), (0x0203 >> 1) & 0xFBEF); // 0x0101
    EXPECT_EQ(screen.PixelAt(2, 1), 0x0101);
}

TEST(Screen, FillPacksTheColourAndPresentShowsTheSurface)
{
    QWidget box;
    box.resize(5, 3);
    TScreen64 screen(&box, true);
    screen.Fill(QColor(255, 128, 8)); // 31<<11 | 32<<5 | 1
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(screen.PixelAt(x, y), 0xFC01) << x << "," << y;
    screen.SetPixel(4, 2, 0x001F);
    screen.Present();
    // What the paint box paints is the surface: orange with one blue corner.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), QColor(255, 130, 8).rgb());
    EXPECT_EQ(shown.pixel(4, 2), QColor(0, 0, 255).rgb());
}
