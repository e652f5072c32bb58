/*
 * Shows a real reader pane and compares its strips, splitter, bodies and arrows with exact pixel
 * rectangles and line numbers. The fixture gives every test a new pane of 640 by 480 that is
 * already exposed, and tests needing another size go through resizeTo, so that geometry is read
 * after pending events have run. The tests reach the inner widgets through the pane's own
 * accessors, so a change to a strip's width or to the body's width has to be made here too.
 */
#include "widgets/reader_pane.h"

#include "widgets/colour_memo.h"
#include "widgets/explanation_pane.h"
#include "widgets/panels.h"

#include <gtest/gtest.h>

#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

using Edge = widgets::ReaderPane::Edge;

class ReaderPane : public ::testing::Test {
protected:
    // Child widgets count as visible only while their window is shown, so the visibility checks
    // and mouse clicks need the pane on screen first. A failed assertion here keeps the test body
    // from running.
    void SetUp() override
    {
        pane.resize(640, 480);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    void resizeTo(int width, int height)
    {
        pane.resize(width, height);
        // Layout work may wait in the event queue after a resize, so it is run before the caller
        // reads any geometry.
        QCoreApplication::processEvents();
    }
    widgets::ReaderPane pane;
};

TEST_F(ReaderPane, StripsLineTheFourEdgesAroundTheSplitter)
{
    for (const QSize size : {QSize(640, 480), QSize(300, 200)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        resizeTo(size.width(), size.height());
        EXPECT_EQ(pane.strip(Edge::Top)->geometry(), QRect(0, 0, size.width(), 10));
        EXPECT_EQ(pane.strip(Edge::Bottom)->geometry(), QRect(0, size.height() - 10, size.width(), 10));
        // The side strips run between the top and bottom ones. At 640 by 480 the left one is 10 by
        // 460 at (0, 10), the right one 11 by 460 at (629, 10), and the splitter keeps 619 by 460.
        EXPECT_EQ(pane.strip(Edge::Left)->geometry(), QRect(0, 10, 10, size.height() - 20));
        EXPECT_EQ(pane.strip(Edge::Right)->geometry(), QRect(size.width() - 11, 10, 11, size.height() - 20));
        EXPECT_EQ(pane.splitter()->geometry(), QRect(10, 10, size.width() - 21, size.height() - 20));
    }
}

TEST_F(ReaderPane, FrameHidesAndShowsAsOne)
{
    ASSERT_TRUE(pane.frameShown());
    pane.setFrameShown(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.frameShown());
    for (Edge e : {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right})
        EXPECT_FALSE(pane.strip(e)->isVisible()) << static_cast<int>(e);
    // The splitter takes the whole pane.
    EXPECT_EQ(pane.splitter()->geometry(), pane.rect());
    pane.setFrameShown(true);
    for (Edge e : {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right})
        EXPECT_TRUE(pane.strip(e)->isVisible()) << static_cast<int>(e);
}

TEST_F(ReaderPane, WideBodiesStayAgainstTheRightEdgeOfTheirPanes)
{
    pane.setLowerOpen(true);
    for (int width : {200, 700, 1600, 2000}) {
        SCOPED_TRACE(width);
        resizeTo(width, 400);
        const QWidget* upper = pane.upperPane();
        const QWidget* lower = pane.lowerPane();
        ASSERT_GT(lower->height(), 0);
        // The body keeps its 1500 pixels whatever the pane's width. An upper pane 179 wide puts it
        // at x = -1321, with its left part cut off; one 1979 wide puts it at 479, with free room
        // on the left.
        EXPECT_EQ(pane.body()->geometry(), QRect(upper->width() - 1500, 0, 1500, upper->height()));
        EXPECT_EQ(pane.lowerPane()->memo()->geometry(), QRect(lower->width() - 1500, 0, 1500, lower->height()));
    }
}

TEST_F(ReaderPane, ArrowsScrollTheBodyByALine)
{
    // Far more lines than the pane has room for, so that the body can scroll.
    QList<QByteArray> lines;
    for (int i = 0; i < 200; ++i)
        lines.append("line " + QByteArray::number(i));
    pane.body()->setLines(lines);
    ASSERT_EQ(pane.body()->firstVisibleLine(), 0);
    const struct {
        QToolButton* arrow;
        int firstLine;
    } clicks[] = {{pane.scrollDownButton(), 1}, {pane.scrollDownButton(), 2}, {pane.scrollUpButton(), 1},
                  {pane.scrollUpButton(), 0}, {pane.scrollUpButton(), 0}};
    for (const auto& c : clicks) {
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(pane.body()->firstVisibleLine(), c.firstLine);
    }
    // The arrows sit on the right strip, one above the other.
    EXPECT_EQ(pane.scrollUpButton()->parentWidget(), pane.strip(Edge::Right));
    EXPECT_LT(pane.scrollUpButton()->geometry().bottom(), pane.scrollDownButton()->y());
}

TEST_F(ReaderPane, LowerPaneMovesOnlyOnAChangeOfState)
{
    resizeTo(640, 510); // a splitter of 490 pixels
    const int total = pane.splitter()->height();
    ASSERT_EQ(pane.splitter()->sizes().value(1), 0);
    pane.setLowerOpen(true);
    EXPECT_TRUE(pane.lowerOpen());
    const QList<int> open = pane.splitter()->sizes();
    ASSERT_EQ(open.size(), 2);
    // The sizes leave out the handle, so the share is taken of the two panes' sum. The tolerance
    // allows for whole pixels: 194 of 485 is exactly 0.4.
    EXPECT_NEAR(double(open[1]) / (open[0] + open[1]), 0.4, 0.01);
    // Where the user puts the bar holds while the state stays.
    const int handle = pane.splitter()->handleWidth();
    // The two sizes and the handle add up to the splitter's height, so QSplitter has no surplus to
    // share out. The result is read back rather than assumed, as minimum sizes may still shift it.
    pane.splitter()->setSizes({100, total - handle - 100});
    const QList<int> chosen = pane.splitter()->sizes();
    // Repeating the present state must not bring back the opening share of 0.4.
    pane.setLowerOpen(true);
    EXPECT_EQ(pane.splitter()->sizes(), chosen);
    pane.setLowerOpen(false);
    EXPECT_EQ(pane.splitter()->sizes().value(1), 0);
}

TEST_F(ReaderPane, MarkerFollowsTheBodyBackground)
{
    // Two different colours, so a marker that took its colour only once would fail on the second.
    for (const QColor c : {QColor(10, 20, 30), QColor(250, 240, 0)}) {
        pane.body()->setBackground(c);
        EXPECT_EQ(pane.body()->hotSpot().markerColour, c);
    }
}

} // namespace
