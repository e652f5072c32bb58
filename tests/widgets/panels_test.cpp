/*
 * Checks gradients, tiled frames and a clock face by painting them into images and reading the
 * pixels back. Images start in a marker colour that none of the expected paintings contains, which
 * lets the tests tell painted from untouched areas where they draw directly. Expected colours come
 * from the arithmetic of steps and tile offsets or from the theme, while the clock is judged by
 * pixel counts rather than exact shapes. One test instead follows the panel's resize signal.
 */
#include "widgets/panels.h"

#include "widgets/theme.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTime>

namespace {

// Must stay different from every colour the tests expect, including those of the numbered tile, or
// an unpainted pixel could pass as a painted one.
const QColor kUntouched(255, 0, 255);

QImage rendered(QWidget& w)
{
    // A new image has undefined contents, so it is filled before use. The format has no alpha,
    // which keeps pixel values and whole images directly comparable.
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(kUntouched);
    w.render(&img);
    return img;
}

std::string str(const QColor& c)
{
    // Text makes a failed comparison readable as red, green and blue.
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// Every row the same as the first.
bool rowsAlike(const QImage& img)
{
    for (int y = 1; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != img.pixel(x, 0))
                return false;
    return true;
}

TEST(Panels, SteppedGradientHasItsStepsBetweenTheTwoColours)
{
    const struct {
        // Step i begins at width * i / steps in whole numbers, so the widths may be uneven: 5
        // steps over 203 pixels begin at 0, 40, 81, 121 and 162. In the last case each of the 7
        // pixels is a step of its own.
        int steps;
        int width;
    } cases[] = {{1, 50}, {2, 51}, {5, 203}, {30, 400}, {7, 7}};
    const QColor from(0, 128, 128), to(200, 20, 84);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps over " << c.width);
        widgets::GradientPanel panel(from, to, c.steps);
        EXPECT_EQ(panel.steps(), c.steps);
        panel.resize(c.width, 6);
        const QImage img = rendered(panel);
        // Once all rows are known to be alike, the checks below need to read only the first.
        EXPECT_TRUE(rowsAlike(img));
        EXPECT_EQ(str(img.pixelColor(0, 0)), str(from));
        // A single step has room for the first colour only; with two or more, the last step
        // reaches the second colour exactly.
        EXPECT_EQ(str(img.pixelColor(c.width - 1, 0)), str(c.steps == 1 ? from : to));
        QSet<QRgb> colours;
        for (int x = 0; x < c.width; ++x) {
            colours.insert(img.pixel(x, 0));
            // A colour changes only where a step begins.
            if (x > 0 && img.pixel(x, 0) != img.pixel(x - 1, 0)) {
                bool stepStart = false;
                for (int i = 1; i < c.steps; ++i)
                    stepStart = stepStart || c.width * i / c.steps == x;
                EXPECT_TRUE(stepStart) << "at " << x;
            }
        }
        // The exact count also catches a step that was left out or that repeats its neighbour's
        // colour, which the check of the boundaries alone would let through.
        EXPECT_EQ(colours.size(), c.steps);
        EXPECT_FALSE(colours.contains(kUntouched.rgb()));
    }
}

TEST(Panels, SmoothGradientIsTheBandAcrossTheWidth)
{
    for (int width : {40, 300, 1500}) {
        SCOPED_TRACE(width);
        widgets::GradientPanel panel(widgets::theme::bandStart(), widgets::theme::bandEnd());
        EXPECT_EQ(panel.steps(), 0);
        panel.resize(width, 5);
        const QImage img = rendered(panel);

        QImage band(panel.size(), QImage::Format_RGB32);
        band.fill(kUntouched);
        // The temporary painter is destroyed at the end of this statement, so the painting is
        // finished before the image is compared.
        QPainter(&band).fillRect(band.rect(), widgets::theme::band(width));
        EXPECT_EQ(img, band);

        // Teal on the left, the dark sea green on the right, and no steps.
        const QColor left = img.pixelColor(0, 0), right = img.pixelColor(width - 1, 0);
        // Pixels are sampled slightly inside the ends of the gradient, so the outermost ones may
        // differ a little from the end colours.
        EXPECT_LE(std::abs(left.green() - widgets::theme::bandStart().green()), 2) << str(left);
        EXPECT_LE(std::abs(right.green() - widgets::theme::bandEnd().green()), 2) << str(right);
        QSet<QRgb> colours;
        for (int x = 0; x < width; ++x) {
            colours.insert(img.pixel(x, 0));
            if (x > 0) {
                // Green may stay the same or fall from left to right, but not rise: a rise would
                // mean a reversed or repeating gradient.
                EXPECT_LE(img.pixelColor(x, 0).green(), img.pixelColor(x - 1, 0).green()) << "at " << x;
            }
        }
        // For each of these widths this asks for at least 20 colours, enough to rule out a
        // gradient of a few broad steps.
        EXPECT_GE(colours.size(), std::min(width, 40) / 2);
    }
}

TEST(Panels, GradientPanelReportsEveryNewSize)
{
    widgets::GradientPanel panel(Qt::black, Qt::white);
    panel.resize(100, 20);
    // A hidden widget gets its resize event only when shown. Showing it before connecting keeps
    // that first event out of the list and lets the later sizes arrive at once.
    panel.show();
    QList<QSize> sizes;
    QObject::connect(&panel, &widgets::GradientPanel::resized, [&] { sizes.append(panel.size()); });
    panel.resize(240, 30);
    panel.resize(90, 30);
    EXPECT_EQ(sizes, (QList<QSize>{{240, 30}, {90, 30}}));
}

// A tile whose every pixel has its own colour.
QPixmap numberedTile()
{
    // The colour tells the position: pixel (2, 1) is (90, 80, 200). The unequal sides make swapped
    // axes or a wrong offset visible.
    QImage img(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.setPixelColor(x, y, QColor(40 * x + 10, 60 * y + 20, 200));
    return QPixmap::fromImage(img);
}

TEST(Panels, EdgesAreTiledStripByStripInOrder)
{
    const QPixmap tile = numberedTile();
    const QImage tileImage = tile.toImage();
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(kUntouched);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&img);
        // Strips: top x 2..12 y 1..3, left x 2..3, right x 10..12, bottom y 6..9.
        widgets::FrameStrip::paintEdges(p, QRect(2, 1, 11, 9), QMargins(2, 3, 3, 4), tile);
    }
    // A strip's tiling starts at its own corner, and a later strip covers an earlier one. Pixel
    // (11, 1) is 1 right of the right strip's corner (10, 1), so it shows tile pixel (1, 0);
    // counted from the top strip's corner (2, 1) it would be 9 % 3 = 0, so (0, 0).
    const struct {
        QPoint at;
        QPoint tilePixel; // (-1, -1): untouched
    } cases[] = {
        {{5, 2}, {0, 1}},   // top
        {{11, 1}, {1, 0}},  // top and right: right is drawn later, from its own corner
        {{2, 5}, {0, 0}},   // left
        {{12, 4}, {2, 1}},  // right
        {{3, 8}, {1, 0}},   // left and bottom: bottom
        {{10, 7}, {2, 1}},  // right and bottom: bottom
        {{12, 9}, {1, 1}},  // the last pixel of the area
        {{7, 5}, {-1, -1}}, // inside
        {{1, 5}, {-1, -1}}, // outside the area
        {{13, 3}, {-1, -1}},
        {{6, 10}, {-1, -1}},
    };
    for (const auto& c : cases) {
        const QColor expected = c.tilePixel.x() < 0 ? kUntouched : tileImage.pixelColor(c.tilePixel);
        EXPECT_EQ(str(img.pixelColor(c.at)), str(expected)) << c.at.x() << "," << c.at.y();
    }
}

TEST(Panels, FrameStripFillsWithItsTile)
{
    const QPixmap tiles[] = {widgets::FrameStrip::tile(), widgets::FrameStrip::dialogTile(), numberedTile()};
    EXPECT_NE(tiles[0].toImage(), tiles[1].toImage());
    for (const QPixmap& tile : tiles) {
        widgets::FrameStrip strip(tile);
        // 13 by 7 is no multiple of the 3 by 2 tile, so the fill must also cut tiles off at the
        // right and bottom edges.
        strip.resize(13, 7);
        const QImage img = rendered(strip);
        const QImage t = tile.toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y), t.pixel(x % t.width(), y % t.height())) << x << "," << y;
    }
    widgets::FrameStrip plain;
    plain.resize(13, 7);
    const QImage img = rendered(plain);
    // A strip made without a tile uses the first one. The expected pixel assumes that 7 modulo the
    // tile's width is 1 and 6 modulo its height is 0, so a tile of another size may need another
    // position here.
    EXPECT_EQ(img.pixel(7, 6), tiles[0].toImage().pixel(1, 0));
}

} // namespace

namespace {
// Pixel counts by colour, in which blended edges or areas left unpainted show up under other.
struct Face {
    int lit = 0;    // digit segments
    int dots = 0;   // separator dots
    int other = 0;  // anything but the black face
};

Face clockFace(const QTime& t)
{
    QImage img(87, 16, QImage::Format_RGB32);
    img.fill(kUntouched);
    QPainter p(&img);
    widgets::DigitalClock::drawFace(p, img.rect(), t);
    // Ends the painting before the image is read.
    p.end();
    Face f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == widgets::theme::panelColour())
                ++f.lit;
            else if (c == QColor(Qt::yellow))
                ++f.dots;
            else if (c != QColor(Qt::black))
                ++f.other;
        }
    return f;
}
} // namespace

// The face is black with lit segments and yellow dots; a digit lights as many
// segments as it has, so 8 lights more than 0, which lights more than 1.
TEST(Panels, ClockFaceLightsTheSegmentsOfEachDigit)
{
    EXPECT_EQ(widgets::DigitalClock::format(QTime(9, 5, 3)), QStringLiteral("9:05:03"));
    // All three times show five digits, so only the segments differ. "8:08:08" has three eights
    // and two zeros, which is still more than five zeros: 3 * 7 + 2 * 6 = 33 segments against 30,
    // and five ones have 10.
    const Face one = clockFace(QTime(1, 11, 11));
    const Face zero = clockFace(QTime(0, 0, 0));
    const Face eight = clockFace(QTime(8, 8, 8)); // "8:08:08"
    for (const Face& f : {one, zero, eight}) {
        // Zero means that the face covers its whole rectangle and is drawn without smoothed edges.
        EXPECT_EQ(f.other, 0) << "only black, the digit colour and yellow";
        EXPECT_GT(f.dots, 0);
        EXPECT_EQ(f.dots, one.dots) << "two separators, whatever the time";
    }
    EXPECT_GT(zero.lit, one.lit);
    EXPECT_GT(eight.lit, zero.lit);
}
