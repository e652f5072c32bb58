#include "widgets/explanation_pane.h"

#include "widgets/colour_memo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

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

TEST_F(ExplanationPane, MemoIsAnchoredRightAndTheListFillsThePane)
{
    pane.showList();
    for (const QSize size : {QSize(120, 80), QSize(800, 300), QSize(1700, 150)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        pane.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane.list()->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(pane.memo()->geometry(), QRect(size.width() - widgets::kWideBodyWidth, 0, 1500, size.height()));
    }
}

TEST_F(ExplanationPane, DoubleClickOnTheMemoIsReportedOnce)
{
    pane.showMemo();
    QSignalSpy spy(&pane, &widgets::ExplanationPane::memoDoubleClicked);
    const QPoint inView(pane.memo()->viewport()->width() - 20, 10);
    QTest::mouseClick(pane.memo()->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseDClick(pane.memo()->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
