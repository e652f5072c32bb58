/*
 * Drives a navigation bar whose groups of box, label and number input are built from a table of
 * kinds. Ticking a box or showing an item leaves one kind switched on. A changed number is first
 * announced through itemValueChanged and then, if the user-edit mark is still set, reported
 * through itemChosen. That mark is static and so shared by all bars, which is why the fixture
 * clears it before and after each test.
 */
#include "widgets/item_navigation_bar.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "widgets/theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// One row per kind: its letter, its highest number, the digits its input must have room for and
// the object names of its parts. The order of the rows is the order on the bar, from right to
// left.
constexpr widgets::ItemGroupSpec kGroups[] = {
    {'K', 239, 3, "boxK", "labelK", "inputK"},
    {'L', 79, 2, "boxL", "labelL", "inputL"},
    {'S', 472, 3, "boxS", "labelS", "inputS"},
    {'H', 9, 1, "boxH", "labelH", "inputH"},
};
// Must keep the order of the table, because the layout test walks from one group to the next by
// it.
constexpr char kKinds[] = {'K', 'L', 'S', 'H'};

class ItemNavigationBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgets::ItemNavigationBar::setUserEdit(false);
        bar.resize(900, 30);
        bar.show();
        // The inputs get keyboard focus only in an active window, and focus is what sets the
        // user-edit mark.
        QApplication::setActiveWindow(&bar);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    }
    void TearDown() override { widgets::ItemNavigationBar::setUserEdit(false); }

    widgets::ItemNavigationBar bar{kGroups, {7, 503}};
};

TEST_F(ItemNavigationBar, PartsComeFromTheTable)
{
    for (const widgets::ItemGroupSpec& g : kGroups) {
        SCOPED_TRACE(g.kind);
        ASSERT_NE(bar.box(g.kind), nullptr);
        EXPECT_EQ(bar.box(g.kind)->objectName(), QLatin1String(g.boxName));
        EXPECT_EQ(bar.label(g.kind)->objectName(), QLatin1String(g.labelName));
        EXPECT_EQ(bar.input(g.kind)->objectName(), QLatin1String(g.inputName));
        EXPECT_EQ(bar.input(g.kind)->maximum(), g.max);
        EXPECT_EQ(bar.input(g.kind)->minimum(), 1);
        // Nine pixels a digit on top of 22: K with three digits is 49 wide, H with one is 31.
        EXPECT_EQ(bar.input(g.kind)->width(), 22 + 9 * g.digits);
        EXPECT_EQ(bar.input(g.kind)->toolTip(), QStringLiteral("1 - %1").arg(g.max));
        EXPECT_EQ(bar.label(g.kind)->text(), display::toScreen(display::caption(core::kindWord(g.kind))));
    }
    // A letter that is not in the table gives null, so callers with an unchecked kind have to test
    // the result.
    EXPECT_EQ(bar.box('X'), nullptr);
    EXPECT_EQ(bar.input('X'), nullptr);
    EXPECT_EQ(bar.pageInput()->minimum(), 0);
    EXPECT_EQ(bar.pageInput()->maximum(), 503);
    EXPECT_EQ(bar.pageInput()->value(), 7);
    EXPECT_FALSE(bar.pageInput()->isEnabled());
    EXPECT_EQ(bar.unitInput()->maximum(), core::kUnitCount);
    EXPECT_TRUE(bar.unitMode()->isChecked());
    for (QWidget* hidden : std::initializer_list<QWidget*>{bar.unitInput(), bar.unitMode(), bar.pageMode(), bar.modeLabel()})
        EXPECT_FALSE(hidden->isVisible());
}

TEST_F(ItemNavigationBar, GroupsAreLaidOutFromTheRight)
{
    for (int width : {700, 900, 1200}) {
        SCOPED_TRACE(width);
        bar.resize(width, 30);
        QCoreApplication::processEvents();
        // QRect's right() is the last pixel inside, so 1 is added to get the edge. In a bar 700
        // wide the first box ends at 694.
        int right = width - 6; // the first box's right edge, exclusive
        for (char kind : kKinds) {
            SCOPED_TRACE(kind);
            const QCheckBox* box = bar.box(kind);
            const QLabel* label = bar.label(kind);
            const QSpinBox* input = bar.input(kind);
            const int gap = kind == 'K' ? 1 : 4;
            EXPECT_EQ(box->geometry().right() + 1, right);
            EXPECT_EQ(label->geometry().right() + 1 + gap, box->x());
            EXPECT_EQ(input->geometry().right() + 1, label->x());
            // The middle of a 30 pixel bar is 15; one pixel of difference is allowed for parts of
            // odd or even height.
            for (const QWidget* part : std::initializer_list<const QWidget*>{box, label, input})
                EXPECT_LE(std::abs(part->geometry().center().y() - 15), 1) << part->objectName().toStdString();
            // Groups touch: the next box ends where this input begins.
            right = input->x();
        }
        EXPECT_EQ(bar.pageInput()->x(), 2);
        EXPECT_EQ(bar.pageLabel()->x(), 2 + bar.pageInput()->width() + 2);
        // After the loop, right is the left edge of the last group. The narrowest bar, 700, is the
        // one where the page label could run into it.
        EXPECT_LT(bar.pageLabel()->geometry().right(), right);
    }
}

TEST_F(ItemNavigationBar, BandRunsFromTealOnTheLeftToTheDarkEnd)
{
    QImage img(bar.size(), QImage::Format_RGB32);
    // Draws the background without the child widgets, so none of them can cover the corners read
    // below.
    bar.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(img.pixelColor(0, 0), widgets::theme::bandStart());
    EXPECT_EQ(img.pixelColor(bar.width() - 1, bar.height() - 1), widgets::theme::bandEnd());
}

TEST_F(ItemNavigationBar, TickingAKindLeavesOnlyItsPartsOn)
{
    ASSERT_TRUE(bar.box('K')->isChecked()); // the first group starts ticked
    // K is ticked at the start and comes last here, so each click moves the tick to another kind.
    for (char ticked : {'S', 'H', 'K'}) {
        SCOPED_TRACE(ticked);
        bar.box(ticked)->click();
        for (char kind : kKinds) {
            EXPECT_EQ(bar.box(kind)->isChecked(), kind == ticked) << kind;
            EXPECT_EQ(bar.input(kind)->isEnabled(), kind == ticked) << kind;
            EXPECT_EQ(bar.label(kind)->isEnabled(), kind == ticked) << kind;
        }
    }
}

TEST_F(ItemNavigationBar, ShowingAnItemSetsItsNumberAndTicksItAlone)
{
    QSignalSpy chosen(&bar, &widgets::ItemNavigationBar::itemChosen);
    bar.showItem('L', 42);
    EXPECT_EQ(bar.input('L')->value(), 42);
    for (char kind : kKinds)
        EXPECT_EQ(bar.box(kind)->isChecked(), kind == 'L') << kind;
    EXPECT_TRUE(bar.input('L')->isEnabled());
    bar.showItem('\0', 0); // a row without an item code
    for (char kind : kKinds)
        EXPECT_FALSE(bar.box(kind)->isChecked()) << kind;
    // Showing an item changes a number from the program's side, so it must not come back as a
    // choice.
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(ItemNavigationBar, OnlyTheUsersChoiceIsReported)
{
    QSignalSpy chosen(&bar, &widgets::ItemNavigationBar::itemChosen);
    QSignalSpy changed(&bar, &widgets::ItemNavigationBar::itemValueChanged);
    // The mark is not set, so this change is announced but not reported as a choice.
    bar.input('K')->setValue(50);
    EXPECT_EQ(chosen.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0], (QVariantList{QVariant::fromValue('K'), 50}));

    QSpinBox* input = bar.input('K');
    input->setFocus();
    ASSERT_TRUE(widgets::ItemNavigationBar::userEdit()); // the focus marks it
    QTest::keyClick(input, Qt::Key_Up);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0], (QVariantList{QVariant::fromValue('K'), 51}));

    // A press in the input reports the number it holds.
    widgets::ItemNavigationBar::setUserEdit(false);
    // A press on the number lands in the line edit inside the spin box, not in the spin box
    // itself. It reports 51 again although the value did not change and the mark had been cleared.
    QLineEdit* edit = input->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[1], (QVariantList{QVariant::fromValue('K'), 51}));
}

TEST_F(ItemNavigationBar, AHandlerOfTheChangeThatClearsTheMarkStopsTheChoice)
{
    QSignalSpy chosen(&bar, &widgets::ItemNavigationBar::itemChosen);
    // The handler runs between the announcement and the choice. Clearing the mark there for 173
    // holds back that one report, so 172 and 174 are left.
    QObject::connect(&bar, &widgets::ItemNavigationBar::itemValueChanged, &bar, [](char kind, int value) {
        if (kind == 'S' && value == 173)
            widgets::ItemNavigationBar::setUserEdit(false);
    });
    bar.box('S')->click();
    for (int value : {172, 173, 174}) {
        // Set again in each round, because the handler clears it at 173 and 174 would then be
        // missing as well.
        widgets::ItemNavigationBar::setUserEdit(true);
        bar.input('S')->setValue(value);
    }
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[0].value(1).toInt(), 172);
    EXPECT_EQ(chosen[1].value(1).toInt(), 174);
}

} // namespace
