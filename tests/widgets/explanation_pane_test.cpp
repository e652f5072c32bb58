/*
 * Drives the explanation pane, in which a text memo and a topics list take turns in the same area.
 * The pane is shown as a window of its own, filled through setTopics and read back through topics,
 * so sorting can be judged by the order of the rows. Mouse events go to the viewports of the memo,
 * the list and its header, and signal spies count what the pane passes on.
 */
#include "widgets/explanation_pane.h"

#include "widgets/colour_memo.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// The fixture has the same name as the widget under test, so inside the tests the widget must be
// written with its namespace. The pane has to be on screen first, since isVisible is false for a
// child of a hidden window.
class ExplanationPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        pane.resize(500, 200);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    widgets::ExplanationPane pane;
};

TEST_F(ExplanationPane, ShowsOnePartAtATime)
{
    EXPECT_FALSE(pane.memo()->isVisible());
    EXPECT_FALSE(pane.list()->isVisible());
    pane.showList();
    EXPECT_TRUE(pane.list()->isVisible());
    EXPECT_FALSE(pane.memo()->isVisible());
    pane.showMemo();
    EXPECT_TRUE(pane.memo()->isVisible());
    EXPECT_FALSE(pane.list()->isVisible());
}

// The list, made when first wanted in a window already built, still stands
// next after the memo in the window's tab order.
TEST(ExplanationPaneInAWindow, TheListFollowsTheMemoInTheTabOrder)
{
    QWidget window;
    auto* pane = new widgets::ExplanationPane(&window);
    auto* after = new QWidget(&window);
    after->setFocusPolicy(Qt::StrongFocus);
    pane->showList();
    const QList<QWidget*> watched{pane->memo(), pane->list(), after};
    QList<QWidget*> order;
    // The focus chain is a ring that includes inner children such as viewports, so the walk stops
    // when it is back at the window and keeps just the watched widgets.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (watched.contains(w))
            order << w;
    EXPECT_EQ(order, watched);
}

TEST_F(ExplanationPane, MemoIsAnchoredRightAndTheListFillsThePane)
{
    pane.showList();
    for (const QSize size : {QSize(120, 80), QSize(800, 300), QSize(1700, 150)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        pane.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane.list()->geometry(), QRect(QPoint(0, 0), size));
        // The memo is laid out even while the list hides it. Its width stays 1500, so in a pane
        // narrower than that it begins at a negative x and its left part is cut off.
        EXPECT_EQ(pane.memo()->geometry(), QRect(size.width() - widgets::kWideBodyWidth, 0, 1500, size.height()));
    }
}

TEST_F(ExplanationPane, DoubleClickOnTheMemoIsReportedOnce)
{
    pane.showMemo();
    QSignalSpy spy(&pane, &widgets::ExplanationPane::memoDoubleClicked);
    // A memo wider than the pane has its left part outside it, so the point is counted from the
    // right end of the viewport, where the text is in view.
    const QPoint inView(pane.memo()->viewport()->width() - 20, 10);
    QTest::mouseClick(pane.memo()->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseDClick(pane.memo()->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ExplanationPane, TopicsListHoldsHiddenCodesAndTitlesUnderItsHeader)
{
    const QList<widgets::Topic> topics{{"12-1", "zeta"}, {"3", "alpha"}, {"7-2", "mid"}};
    pane.setTopics("count 3", topics);
    pane.showList();
    QCoreApplication::processEvents();
    QTreeWidget* list = pane.list();
    EXPECT_EQ(pane.topics(), topics);
    EXPECT_EQ(pane.topicsHeader(), QByteArray("count 3"));
    EXPECT_FALSE(list->header()->isHidden());
    EXPECT_EQ(list->columnCount(), 2);
    // The codes stay in column 0 at width 0, so they can be read from the rows without being seen.
    // The titles get the rest: 500 - 16 = 484 pixels.
    EXPECT_EQ(list->columnWidth(0), 0);
    EXPECT_EQ(list->columnWidth(1), pane.width() - 16);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(pane.selectedTopic().has_value());

    // A fill replaces the rows and the header.
    pane.setTopics("count 0", {});
    EXPECT_TRUE(pane.topics().isEmpty());
    EXPECT_EQ(pane.topicsHeader(), QByteArray("count 0"));
}

TEST_F(ExplanationPane, HeaderClicksSortByTitleFirstAscendingThenReversed)
{
    // The titles "b" and "b " differ by one trailing blank, so the expected orders also show that
    // the blank counts: ascending is a, b, "b ", c, which is codes 3, 1, 4, 2.
    const QList<widgets::Topic> topics{{"1", "b"}, {"2", "c"}, {"3", "a"}, {"4", "b "}};
    const auto codes = [this] {
        QByteArray out;
        for (const widgets::Topic& t : pane.topics())
            out += t.address;
        return out;
    };
    pane.setTopics("h", topics);
    // A repeated click on a column reverses the order, and a click on the other column starts
    // ascending again. Column 0 sorts by title too; by code it would give 1234.
    struct Click {
        int column;
        const char* order;
    } clicks[] = {{1, "3142"}, {1, "2413"}, {1, "3142"}, {0, "3142"}, {0, "2413"}, {1, "3142"}};
    for (const Click& c : clicks) {
        pane.sortTopics(c.column);
        EXPECT_EQ(codes(), QByteArray(c.order)) << c.column;
    }
    // A new fill is in table order and counts as not sorted.
    pane.setTopics("h", topics);
    EXPECT_EQ(codes(), QByteArray("1234"));
    // The rows were last sorted ascending by this column, so if the fill had not cleared that
    // state, this click would reverse them to 2413.
    pane.sortTopics(1);
    EXPECT_EQ(codes(), QByteArray("3142"));
}

TEST_F(ExplanationPane, TheHeaderClickAndTheDoubleClickOnARowAreReported)
{
    pane.setTopics("h", {{"1", "one"}, {"2", "two"}});
    pane.showList();
    QCoreApplication::processEvents();
    QTreeWidget* list = pane.list();
    QSignalSpy header(&pane, &widgets::ExplanationPane::topicsHeaderClicked);
    QSignalSpy chosen(&pane, &widgets::ExplanationPane::topicDoubleClicked);
    QHeaderView* h = list->header();
    // Column 0 has no width, so a point 5 pixels into section 1 is needed to hit the titles.
    // Header clicks are handled on the header's viewport.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].value(0).toInt(), 1);
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    const QPoint onRow(row.right() - 5, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(chosen.size(), 0);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(chosen.size(), 1);
    ASSERT_TRUE(pane.selectedTopic().has_value());
    EXPECT_EQ(*pane.selectedTopic(), (widgets::Topic{"2", "two"}));
}

} // namespace
