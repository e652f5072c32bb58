/*
 * Checks the status bar in three steps: how a long text is shortened, where the panels lie, and
 * where a caption's pixels land. The first uses a made-up width function and needs no font; the
 * last renders the bar to an image and looks for pixels that differ from the background.
 */
#include "widgets/status_bar.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

// Each code one unit wide, "." a third of one, so widths are easy to follow.
qreal unitWidth(const QByteArray& t)
{
    qreal w = 0;
    for (char c : t)
        w += c == '.' ? 1.0 / 3 : 1.0;
    return w;
}

TEST(StatusBar, LongTextsKeepTheirEnd)
{
    // The dots take 1 of the room and whole codes fill the rest from the end: 4.1 leaves 3.1,
    // enough for "def", while 1.5 leaves 0.5, enough for none. An empty text gets no dots.
    const struct {
        const char* text;
        qreal room;
        const char* shown;
    } cases[] = {
        {"abcdef", 6, "abcdef"},  // fits whole
        {"abcdef", 5, "...cdef"}, // 1 for the dots, 4 left
        {"abcdef", 4.1, "...def"},
        {"abcdef", 3.5, "...ef"},
        {"abcdef", 2.1, "...f"},
        {"abcdef", 1.5, "..."}, // nothing of the text fits
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::shortenKeepingEnd(c.text, c.room, unitWidth), QByteArray(c.shown)) << c.text << " " << c.room;
}

TEST(StatusBar, PanelsRunFromTheRightAndOneTakesTheRest)
{
    widgets::StatusBar bar;
    bar.resize(400, 19);
    // Panel 0 starts at 400 - 70 = 330, panel 1 at 330 - 88 = 242, and the last takes the 242
    // pixels that remain. An index past the last panel gives a null rectangle.
    bar.setPanels({{70, false, {}}, {88, true, {}}, {-1, false, {}}});
    EXPECT_EQ(bar.panelRect(0), QRect(330, 0, 70, 19));
    EXPECT_EQ(bar.panelRect(1), QRect(242, 0, 88, 19));
    EXPECT_EQ(bar.panelRect(2), QRect(0, 0, 242, 19));
    EXPECT_EQ(bar.panelRect(3), QRect());
}

TEST(StatusBar, TextIsDrawnRightAlignedOnePixelFromThePanelEdge)
{
    // The caption is in display-font codes, so the fonts are loaded before anything is drawn.
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    widgets::StatusBar bar;
    bar.resize(300, 19);
    bar.setTextColour(Qt::black);
    bar.setPanels({{120, false, display::caption("رکورد")}, {-1, false, {}}});
    QImage img(bar.size(), QImage::Format_RGB32);
    bar.render(&img);
    const QColor back = bar.palette().color(QPalette::Window);
    // Both start outside the image, so if nothing is drawn rightmost stays at -1 and the assertion
    // below stops the test.
    int rightmost = -1;
    int leftmost = img.width();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != back) {
                rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    const QRect panel = bar.panelRect(0);
    ASSERT_GE(rightmost, 0) << "something was drawn";
    // The panel covers x from 180 to 299, and QRect::right() is 299, so the last inked column must
    // lie from 295 to 298.
    EXPECT_LE(rightmost, panel.right() - 1);
    EXPECT_GE(rightmost, panel.right() - 4); // glyphs may have a little side bearing
    EXPECT_GE(leftmost, panel.left());
}

} // namespace
