/*
 * Drives the calligraphy window against two small picture tables, one per picture set, filled with
 * flat colours so that one pixel tells which record is shown. The fixture plays the main text: the
 * window asks it for the current unit, and its next and previous requests change that number.
 * Tests open a set, send keys to the focused widget or click the buttons, then read the bound
 * picture, the table and the views. The table is expected to be closed again once the window
 * hides.
 */
#include "shell/calligraphy_window.h"

#include "shell/commands.h"
#include "table-writer/table_writer.h"
#include "fake_preview.h"
#include "test_support.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using shell::TKHATIFORM;
using shell::calligraphy::PictureSet;

// Each unit's picture is filled with a colour of its own.
QRgb colourOf(int unit)
{
    // The red channel alone would repeat after 256 units, so the green one carries the rest: 384
    // gives (128, 61, 200) and 385 gives (129, 61, 200). Blue stays at 200, so no unit can match
    // the missing-picture colour, whose blue is 255.
    return qRgb(unit % 256, 60 + unit / 256, 200);
}
const QRgb kMissingColour = qRgb(255, 0, 255);

QByteArray bmp(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP keeps the pixels exactly, so tests can compare colours for equality after the trip
    // through the table.
    img.save(&buffer, "BMP");
    return bytes;
}

QImage filled(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The first set: 1, 383, 385 (wide and tall, so the view scrolls) and 386;
// no 384. The second set: 384 and 500.
void writeDisc(const QString& root)
{
    const QString dir = root + "/OTHERDATA/AKSHA/";
    const auto rows = [](std::initializer_list<int> units) {
        std::vector<QVariantList> out;
        for (int u : units)
            out.push_back({QByteArray::number(u), bmp(filled(u == 385 ? QSize(800, 600) : QSize(300, 200), colourOf(u)))});
        return out;
    };
    tablewriter::writeTable(dir + "AKS_K.DB", core::layouts::pictures(), rows({1, 383, 385, 386}), {"NAME"});
    tablewriter::writeTable(dir + "AKS_U.DB", core::layouts::pictures(), rows({384, 500}), {"NAME"});
    testsupport::writeFile(dir + "error.bmp", bmp(filled(QSize(100, 50), kMissingColour)));
}

struct CalligraphyDisc {
    static void write(const QString& root) { writeDisc(root); }
};

class CalligraphyWindow : public testsupport::ShellWindowTest<CalligraphyDisc> {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        w = new TKHATIFORM;
        // The source and the signal handlers share one counter, so a request made by the window
        // changes what its next question about the unit returns.
        w->setUnitSource([this] { return unit; });
        QObject::connect(w, &TKHATIFORM::nextUnitRequested, [this] { ++unit; });
        QObject::connect(w, &TKHATIFORM::previousUnitRequested, [this] { --unit; });
    }
    void TearDown() override
    {
        delete w;
        ShellWindowTest::TearDown();
    }
    // A failed ASSERT here leaves this helper, not the test that called it. The window is
    // activated because keys go to the focus widget and because losing activation is what closes
    // it.
    void open(PictureSet set, int mainTextUnit)
    {
        unit = mainTextUnit;
        ASSERT_TRUE(w->openSet(set));
        activate(w);
    }
    // A key as the user presses it: to the widget that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : w, key, mods);
    }
    QRgb shownColour() const { return w->boundPicture().pixel(0, 0); }
    QByteArray shownName() { return w->table().asText("NAME"); }
    QColor viewBackground() const { return w->ScrollBox1->viewport()->palette().color(QPalette::Window); }
    QScrollBar* horizontal() const { return w->ScrollBox1->horizontalScrollBar(); }

    TKHATIFORM* w = nullptr;
    int unit = 1;
};

TEST_F(CalligraphyWindow, OpensOnTheUnitsPictureInTheWholeSet)
{
    // Unit 384 tells the sets apart: the first set has no such record and shows 385 instead, while
    // the second has its own. Unit 385 in the second set and unit 2 in the first have no picture,
    // so the view is empty and the error picture appears.
    const struct {
        PictureSet set;
        int unit;
        QRgb colour;
        int records; // the whole set, or 0 for the empty filtered view
    } cases[] = {
        {PictureSet::First, 384, colourOf(385), 4},
        {PictureSet::Second, 384, colourOf(384), 2},
        {PictureSet::First, 383, colourOf(383), 4},
        {PictureSet::Second, 385, kMissingColour, 0},
        {PictureSet::First, 2, kMissingColour, 0},
    };
    // One window serves all the cases without being closed in between, so opening a set must also
    // replace the one already open.
    for (const auto& c : cases) {
        unit = c.unit;
        ASSERT_TRUE(w->openSet(c.set)) << c.unit;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(shownColour(), c.colour) << "set " << int(c.set) << " unit " << c.unit;
        EXPECT_EQ(w->table().recordCount(), c.records) << "set " << int(c.set) << " unit " << c.unit;
        EXPECT_EQ(viewBackground(), shell::calligraphy::background(c.set));
        EXPECT_EQ(w->Image1->pixmap().toImage().pixel(0, 0), c.colour) << "the scroll view shows it";
    }
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(CalligraphyWindow, FirstAndLastPictureButtons)
{
    open(PictureSet::First, 1);
    EXPECT_FALSE(w->GHABLI->isEnabled());
    EXPECT_TRUE(w->BADI->isEnabled());
    // Paging follows the records, not the unit numbers, so from 1 it goes to 383, 385 and 386
    // across the gaps. Unit 1 is the first record, which is why the back button starts disabled.
    const int units[] = {383, 385, 386};
    for (int u : units) {
        w->BADI->click();
        EXPECT_EQ(shownColour(), colourOf(u));
        EXPECT_TRUE(w->GHABLI->isEnabled());
    }
    EXPECT_FALSE(w->BADI->isEnabled()) << "on the last picture";
    w->GHABLI->click();
    EXPECT_EQ(shownName(), "385");
    EXPECT_TRUE(w->BADI->isEnabled());
    // A unit without a picture: the view is empty and paging moves nothing.
    unit = 2;
    ASSERT_TRUE(w->openSet(PictureSet::First));
    w->BADI->click();
    EXPECT_EQ(shownColour(), kMissingColour);
    EXPECT_FALSE(w->BADI->isEnabled());
}

TEST_F(CalligraphyWindow, AWidePictureStartsAtItsRightEndAndLeftStopsAtOne)
{
    open(PictureSet::First, 385);
    ASSERT_TRUE(horizontal()->isVisible());
    EXPECT_EQ(horizontal()->value(), horizontal()->maximum());
    // From 6, five presses of one step reach 1 and the other five must leave it there; the stop is
    // 1 although the bar's own minimum is 0.
    horizontal()->setValue(6);
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Left);
    EXPECT_EQ(horizontal()->value(), 1);
    press(Qt::Key_Right);
    EXPECT_EQ(horizontal()->value(), 2);
    QScrollBar* vertical = w->ScrollBox1->verticalScrollBar();
    ASSERT_TRUE(vertical->isVisible());
    vertical->setValue(3);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Up);
    EXPECT_EQ(vertical->value(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(vertical->value(), 2);
    // In the zoom view the arrows move nothing.
    w->N2Click();
    press(Qt::Key_Right);
    EXPECT_EQ(horizontal()->value(), 2);
}

TEST_F(CalligraphyWindow, CtrlCommaAndFullStopMoveTheMainTextAndThePictureFollows)
{
    open(PictureSet::Second, 383);
    EXPECT_EQ(shownColour(), kMissingColour);
    // The comma asks for the next unit, so the counter goes from 383 to 384, and the picture is
    // looked up again in the set that is already open.
    press(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(unit, 384);
    EXPECT_EQ(shownColour(), colourOf(384)) << "the second set's own 384";
    EXPECT_EQ(w->table().tableName(), "AKS_U.DB");
    EXPECT_EQ(viewBackground(), QColor(220, 219, 193)) << "the first set's background after following";
    press(Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(unit, 383);
    EXPECT_EQ(shownColour(), kMissingColour);

    open(PictureSet::First, 383);
    press(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(unit, 384);
    EXPECT_EQ(shownColour(), colourOf(385));
    // Without Ctrl the keys are not the window's.
    press(Qt::Key_Comma);
    EXPECT_EQ(unit, 384);
}

TEST_F(CalligraphyWindow, CtrlAltPComposesTheShownPictureOnThePreviewAndCtrlPDoesNot)
{
    testsupport::FakePreview preview;
    open(PictureSet::First, 383);
    // Not connected to a preview: nothing happens.
    press(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    w->setPrintComposition(&preview);
    press(Qt::Key_P, Qt::ControlModifier);
    // The count is still zero after two presses: the one made with no preview connected and the
    // one without Alt.
    EXPECT_EQ(preview.starts, 0);
    press(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(preview.starts, 1);
    EXPECT_EQ(preview.refreshes, 1);
    ASSERT_EQ(preview.prn.PageCount(), 1);
    // The page holds the shown picture, four times its size at the margins.
    QImage page(preview.prn.pagePixels(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    preview.prn.playPage(p, 1, 72);
    p.end();
    const int margin = 71; // 25.4 mm counted as 25 mm at 72 dots per inch
    // The picture is enlarged on its way to the page, so colours are matched within a total
    // channel difference of 30. The picture's (127, 61, 200) and white differ by 377, so the two
    // cannot be confused.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 30;
    };
    // The first probe lies just inside the picture's top left corner, the second just above its
    // top edge and the third just left of its left edge, which pins the corner to within a few
    // pixels.
    EXPECT_TRUE(near(page.pixel(margin + 2, margin + 2), colourOf(383)));
    EXPECT_TRUE(near(page.pixel(margin + 2, margin - 3), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(page.pixel(margin - 3, margin + 2), qRgb(255, 255, 255)));
    EXPECT_TRUE(reports.messages.isEmpty());
    // The preview is a local that is destroyed before TearDown deletes the window, so the window
    // must let go of it here.
    w->setPrintComposition(nullptr);
}

TEST_F(CalligraphyWindow, CtrlDigitsRunTheWindowCommands)
{
    int runs[6] = {};
    const shell::Command ids[] = {shell::Command::ShowMainText, shell::Command::ArrangeIcons,
                                  shell::Command::NextWindow,   shell::Command::MinimiseRestore,
                                  shell::Command::RestoreAll,   shell::Command::MinimiseAll};
    // The handlers go into the shared registry and refer to the local counters, so they have to be
    // unbound before the test returns.
    for (int i = 0; i < 6; ++i)
        shell::commands().bind(ids[i], [&runs, i] { ++runs[i]; });
    open(PictureSet::First, 1);
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6};
    for (int i = 0; i < 6; ++i) {
        press(keys[i], Qt::ControlModifier);
        EXPECT_EQ(runs[i], 1) << "Ctrl+" << i + 1;
    }
    shell::commands().unbindAll();
}

TEST_F(CalligraphyWindow, SwitchingViewsAndFitting)
{
    open(PictureSet::First, 385);
    // N1Click acts on the view in use: in the scroll view it toggles fitting to the viewport, and
    // in the zoom view it gives up the aspect ratio. N2Click switches between the two views.
    w->N1Click();
    EXPECT_TRUE(w->stretched());
    EXPECT_EQ(w->Image1->size(), w->ScrollBox1->viewport()->size()) << "the whole picture in the window";
    w->N1Click();
    EXPECT_EQ(w->Image1->size(), QSize(800, 600)) << "natural size again";

    w->N2Click();
    ASSERT_TRUE(w->ZImage1->isVisible());
    EXPECT_FALSE(w->ScrollBox1->isVisible());
    EXPECT_EQ(w->ZImage1->picture().pixel(0, 0), colourOf(385));
    const QRect kept = w->ZImage1->pictureRect();
    EXPECT_NEAR(double(kept.width()) / kept.height(), 800.0 / 600.0, 0.02);
    w->N1Click();
    EXPECT_EQ(w->ZImage1->pictureRect(), w->ZImage1->rect()) << "aspect not kept";
    w->BADI->click();
    EXPECT_EQ(w->ZImage1->picture().pixel(0, 0), colourOf(386)) << "paging fills the zoom view";
    w->N2Click();
    EXPECT_TRUE(w->ScrollBox1->isVisible());
    EXPECT_EQ(w->Image1->pixmap().toImage().pixel(0, 0), colourOf(386));
}

TEST_F(CalligraphyWindow, AMissingSetIsReportedAndTheWindowStaysHidden)
{
    core::state().DataRoot = dataRoot("NOWHERE");
    EXPECT_FALSE(w->openSet(PictureSet::Second));
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].endsWith("\r" + shell::calligraphy::setCaption(PictureSet::Second)));
}

TEST_F(CalligraphyWindow, EscAndAnotherActiveWindowCloseIt)
{
    open(PictureSet::First, 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->table().isOpen()) << "closing closes the table";

    open(PictureSet::First, 1);
    activateAnother();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->table().isOpen());
}

} // namespace
