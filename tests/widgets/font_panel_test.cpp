/*
 * Drives the floating font panel and its font list against a live memo. Opening or attaching gives
 * the panel a target, the controls hold the face, size and colours, and apply writes them to that
 * target. The font box builds its entries at the first drop-down, moves a font picked from the
 * list to the top and shows a preview window while the list is open. The fonts must be loaded
 * before that first drop-down, and the host window must be active for the key presses to arrive.
 * The table and geometry functions are checked on their own, without the fixture.
 */
#include "widgets/font_panel.h"

#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/explanation_pane.h"
#include "widgets/font_box.h"
#include "widgets/reader_pane.h"
#include "widgets/theme.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

using widgets::FontPanel;
using widgets::TWPopOutFntCBox;

// Spelled in capitals, so a family name from the system has to be put in capitals before it is
// looked up here.
const QStringList kTextFaces = {"VELM_COURIER1", "VELM_FERDOSI1", "VELMSADEH", "VELMTHULUTH1", "VELMTRAFIC"};

QString faceOf(const QByteArray& entry)
{
    return TWPopOutFntCBox::faceOf(entry);
}

// Key presses and focus changes need an active window. The assertion returns from this helper
// alone, so the calling test runs on after a failure here.
void showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Opens the list and picks the entry at `index` with the keys, as a user would.
void chooseFromList(TWPopOutFntCBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    // The box's current index stays put while the highlight moves in the open list, so the
    // distance is counted from it; at most one of the two loops runs.
    for (int i = box->currentIndex(); i < index; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    for (int i = box->currentIndex(); i > index; --i)
        QTest::keyClick(view, Qt::Key_Up);
    // Checked before Return, so that a lost key press fails here instead of picking another font.
    ASSERT_EQ(view->currentIndex().row(), index);
    QTest::keyClick(view, Qt::Key_Return);
}

// Gives the row of the first entry with this face, or -1 when the list lacks it or has not been
// built yet. Rows shift after a choice, so a result holds until the next one.
int indexOfFace(const TWPopOutFntCBox* box, const QString& face)
{
    const QList<QByteArray> entries = box->entries();
    for (int i = 0; i < entries.size(); ++i)
        if (faceOf(entries[i]) == face)
            return i;
    return -1;
}

// The memo and the panel are children of the host, which deletes them. The memo is made first, so
// the panel lies above it and receives the clicks where they overlap.
class FontPanelTest : public ::testing::Test {
protected:
    // Runs once for the suite and before a box builds its list, because the list offers installed
    // families and several tests count on all five text faces.
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }

    void SetUp() override
    {
        host.resize(600, 400);
        memo = new widgets::TExtColorMemo(&host);
        memo->setGeometry(0, 0, 600, 400);
        // The panel's box starts with VELMTHULUTH1, so this different face lets a test tell a kept
        // font from an applied one.
        memo->setTextFont(display::displayFont("VELMTRAFIC", 19));
        memo->setLines({"abc", "xGdefWy"});
        panel = new FontPanel(FontPanel::Host::MainText, &host);
        showActive(host);
    }

    void openOnMemo(FontPanel::Markers markers = FontPanel::Markers::Follow)
    {
        panel->open(host.rect(), memo, markers);
        QCoreApplication::processEvents();
    }

    QWidget host;
    widgets::TExtColorMemo* memo = nullptr;
    FontPanel* panel = nullptr;
};

// A name can hold several of the known words, and the table's order decides, not the order in the
// name. "THULUTH COURIER" gives 21 although COURIER stands last in it, and "COURIER SADEH" gives
// 42 although SADEH does. The match is case-sensitive, and a name without a known word has no
// default size.
TEST(FontBoxTable, DefaultSizeLastMatchWins)
{
    const struct {
        const char* name;
        std::optional<int> size;
    } cases[] = {
        {"VELMSADEH:   x", 22},     {"VELM_COURIER1:   x", 42}, {"VELM_FERDOSI1:   x", 34},
        {"VELMTHULUTH1", 21},       {"VELMTRAFIC:   x", 24},     {"TRAFIC SADEH", 24},
        {"COURIER SADEH", 42},      {"THULUTH COURIER", 21},     {"FERDOSI THULUTH TRAFIC", 24},
        {"velm_courier1", std::nullopt}, {"Arial", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widgets::defaultSize(c.name), c.size);
    }
}

TEST(FontBoxTable, ListsOnlyTheDisplayTextFacesInTheSystemOrder)
{
    // The comparison ignores case but needs the whole name: "velmsadeh" is listed in the system's
    // spelling, while "VELM_COURIER1 Bold" is refused.
    const QStringList installed = {"DejaVu Sans", "velmsadeh", "VELMTRAFIC", "sarv_nur_mnu1",
                                   "VELM_COURIER1 Bold", "VELM_COURIER1", "Amiri"};
    const QList<QByteArray> entries = TWPopOutFntCBox::fontEntries(installed);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(faceOf(entries[0]), "velmsadeh");
    EXPECT_EQ(faceOf(entries[1]), "VELMTRAFIC");
    EXPECT_EQ(faceOf(entries[2]), "VELM_COURIER1");
    for (const QByteArray& e : entries) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_TRUE(e.mid(e.indexOf(':')).startsWith(":   "));
        // The colon and three blanks are four characters, so anything beyond four is the label.
        EXPECT_GT(e.size() - e.indexOf(':'), 4) << "a label follows the blanks";
    }
    EXPECT_NE(TWPopOutFntCBox::entrySuffix("VELMSADEH"), TWPopOutFntCBox::entrySuffix("VELMTRAFIC"));
    EXPECT_TRUE(TWPopOutFntCBox::fontEntries({"Arial", "sarv_nur_mnu2"}).isEmpty());
}

TEST(FontBoxTable, FaceIsThePartBeforeTheFirstColon)
{
    // Later colons belong to the label. Text without a colon has an empty face, and that includes
    // VELMTHULUTH1, the plain name the box starts with.
    EXPECT_EQ(TWPopOutFntCBox::faceOf("VELMSADEH:   abc:d"), "VELMSADEH");
    EXPECT_EQ(TWPopOutFntCBox::faceOf("VELMTHULUTH1"), QString());
    EXPECT_EQ(TWPopOutFntCBox::faceOf(":x"), QString());
}

TEST(FontBoxTable, PreviewGoesBelowRightAndFlipsAtTheScreenEdges)
{
    const QRect screen(0, 0, 1024, 768);
    // The preview is 300 by 75 and starts at the box's bottom right corner, so a box at 643 puts
    // it at 643 + 81 = 724 and it ends at 1024. From 644 it would end at 1025, so it moves to 644
    // - 300 = 344. Downwards, 671 + 22 + 75 = 768 still fits, and 672 gives 672 - 75 = 597. The
    // two directions flip independently; the last case flips both.
    const struct {
        QRect box;
        QPoint topLeft;
    } cases[] = {
        {{100, 100, 81, 22}, {181, 122}},
        {{643, 100, 81, 22}, {724, 122}},  // reaches the right edge exactly
        {{644, 100, 81, 22}, {344, 122}},  // one past: its right edge at the box's left
        {{100, 671, 81, 22}, {181, 693}},  // reaches the bottom exactly
        {{100, 672, 81, 22}, {181, 597}},  // one past: its bottom at the box's top
        {{940, 740, 81, 22}, {640, 665}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.x() << "," << c.box.y());
        EXPECT_EQ(TWPopOutFntCBox::previewGeometry(c.box, screen), QRect(c.topLeft, QSize(300, 75)));
    }
    // On a second screen that begins at x 1024 the right edge is 1824. The preview ends at 1100 +
    // 81 + 300 = 1481 and stays; measured against the width of 800 alone it would flip.
    EXPECT_EQ(TWPopOutFntCBox::previewGeometry({1100, 300, 81, 22}, QRect(1024, 0, 800, 600)).topLeft(),
              QPoint(1181, 322));
}

TEST_F(FontPanelTest, StartsHiddenWithTheDesignValues)
{
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->objectName(), "ExFloatPanel1");
    EXPECT_EQ(panel->size(), QSize(125, 113));
    EXPECT_EQ(panel->fontBox()->fontName(), "VELMTHULUTH1");
    // -1 means that no font has been picked from the list yet, so there is no line to draw.
    EXPECT_EQ(panel->fontBox()->usedBoundary(), -1);
    EXPECT_EQ(panel->fontBox()->size(), QSize(81, 22));
    EXPECT_EQ(panel->sizeInput()->minimum(), 8);
    EXPECT_EQ(panel->sizeInput()->maximum(), 50);
    EXPECT_EQ(panel->sizeInput()->value(), 19);
    EXPECT_EQ(panel->textColourButton()->colour(), QColor(Qt::black));
    EXPECT_EQ(panel->backgroundButton()->colour(), QColor(192, 220, 192));
    ASSERT_NE(panel->resetItem(), nullptr);
    EXPECT_EQ(panel->resetItem()->objectName(), "MenuItem2");

    FontPanel translation(FontPanel::Host::Translation);
    EXPECT_EQ(translation.size(), QSize(123, 113));
    // An invalid colour stands for no choice; applying such a panel leaves the memo's text colour
    // as it was.
    EXPECT_FALSE(translation.textColourButton()->colour().isValid());
    EXPECT_EQ(translation.backgroundButton()->colour(), QColor(192, 220, 192));
    EXPECT_EQ(translation.defaultMenu(), nullptr);
}

TEST_F(FontPanelTest, TwelveCustomColoursBlueGreenRed)
{
    // The six digits are three pairs in the order blue, green, red: AB is blue, CD green and EF
    // red. The next sample, C0DCC0, reads the same in both directions, so this is the one that
    // proves the order. Too few digits or letters beyond F give an invalid colour.
    EXPECT_EQ(widgets::ColorButton::parseCustomColour("ColorN=ABCDEF"), QColor(0xEF, 0xCD, 0xAB));
    EXPECT_EQ(widgets::ColorButton::parseCustomColour("ColorE=C0DCC0"), QColor(192, 220, 192));
    EXPECT_FALSE(widgets::ColorButton::parseCustomColour("ColorE=C0DC").isValid());
    EXPECT_FALSE(widgets::ColorButton::parseCustomColour("ColorE=GGGGGG").isValid());

    const QList<QColor>& text = panel->textColourButton()->customColours();
    const QList<QColor>& back = panel->backgroundButton()->customColours();
    ASSERT_EQ(text.size(), 12);
    ASSERT_EQ(back.size(), 12);
    EXPECT_EQ(text[0], QColor(0xCA, 0xBC, 0xEA));
    EXPECT_EQ(text[11], QColor(0xFA, 0xBE, 0xCD));
    EXPECT_EQ(back[0], QColor(192, 220, 192));
    // The two lists differ in the first place and agree in the other eleven.
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(back[i], text[i]) << i;

    // Each button's click offers its own custom colours.
    openOnMemo();
    // Qt keeps one set of custom colours for all colour dialogs of the program, so a button has to
    // put its own into it on every click. Clicking both in turn shows that the second does not
    // offer the first one's.
    for (widgets::ColorButton* b : {panel->backgroundButton(), panel->textColourButton()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        QTest::mouseClick(b, Qt::LeftButton);
        auto* dialog = b->findChild<QColorDialog*>("colourChoice");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(QColorDialog::customColor(i), b->customColours()[i]) << i;
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
        EXPECT_EQ(b->colour(), QColor(10, 20, 30));
        QCoreApplication::processEvents();
    }
}

TEST_F(FontPanelTest, OpeningCentresAHiddenPanelAndSwitchesTheTarget)
{
    // Halves are rounded down: the panel of 125 by 113 is moved back by 62 and 56 from the middle
    // of the area. A 301 by 201 area gives 150 - 62 = 88 and 100 - 56 = 44. The last area gives x
    // = 10 + 50 - 62 = -2, so the position is not kept inside the host.
    const struct {
        QRect area;
        QPoint at;
    } cases[] = {
        {{0, 0, 600, 400}, {300 - 62, 200 - 56}},
        {{0, 0, 301, 201}, {150 - 62, 100 - 56}},
        {{10, 20, 100, 90}, {10 + 50 - 62, 20 + 45 - 56}},
    };
    for (const auto& c : cases) {
        // Hidden before each round, because opening a visible panel does not move it.
        panel->hide();
        panel->open(c.area, memo);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->pos(), c.at);
    }
    // Shown, it stays where it is; the target changes.
    widgets::TExtColorMemo other(&host);
    panel->move(5, 6);
    panel->open(host.rect(), &other);
    EXPECT_EQ(panel->pos(), QPoint(5, 6));
    EXPECT_EQ(panel->target(), &other);
    // The box has to follow the panel's target, since it takes the preview text from the selection
    // of its attached edit.
    EXPECT_EQ(panel->fontBox()->attachedEdit(), &other);

    QSignalSpy closed(panel, &FontPanel::closed);
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(closed.count(), 1);
}

// Attached while hidden, as the translation windows do at creation, and opened
// later: the controls are there, shown, preview on the attached memo and stand
// in the tab order before the widgets made after the panel.
TEST_F(FontPanelTest, APanelAttachedBeforeItIsFirstOpenedHasItsControlsInPlace)
{
    // Made before attach and open, so controls that were created only in those calls would be
    // added behind it in the focus chain and fail the comparison below.
    auto* after = new QPushButton(&host);
    panel->attach(memo);
    // Opened without a target, which keeps the one that was attached.
    panel->open(host.rect());
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->applyButton()->isVisible());
    EXPECT_TRUE(panel->fontBox()->isVisible());
    EXPECT_EQ(panel->fontBox()->attachedEdit(), memo);
    const QList<QWidget*> controls{panel->fontBox(),      panel->sizeInput(),   panel->textColourButton(),
                                   panel->backgroundButton(), panel->applyButton(), panel->closeButton()};
    QList<QWidget*> chain;
    for (QWidget* w = host.nextInFocusChain(); w != &host; w = w->nextInFocusChain())
        chain << w;
    for (QWidget* c : controls) {
        // This must come before the comparison: indexOf gives -1 for a missing widget, and -1
        // would pass as standing before the button.
        ASSERT_TRUE(chain.contains(c));
        EXPECT_LT(chain.indexOf(c), chain.indexOf(after)) << c->objectName().toStdString();
    }
}

TEST_F(FontPanelTest, OnlyInstalledDisplayFontsAreListed)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    EXPECT_EQ(box->count(), 0) << "the list is built on the first drop-down";
    // Opening and closing at once builds the list without making a choice; later tests use the
    // same pair of calls to get at the entries.
    box->showPopup();
    box->hidePopup();
    QStringList expected;
    for (const QString& family : QFontDatabase::families())
        if (kTextFaces.contains(family.toUpper()))
            expected.append(family);
    // Without this check, a failure to load the fonts would leave both lists empty and the
    // comparison below would pass.
    for (const QString& face : kTextFaces)
        EXPECT_TRUE(expected.contains(face)) << face.toStdString() << " is loaded from the program folder";
    QStringList listed;
    for (const QByteArray& e : box->entries()) {
        listed.append(faceOf(e));
        EXPECT_EQ(e, faceOf(e).toLatin1() + TWPopOutFntCBox::entrySuffix(faceOf(e)));
    }
    EXPECT_EQ(listed, expected);
    // A second drop-down does not list them twice.
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(box->count(), expected.size());
}

TEST_F(FontPanelTest, CourierChosenGivesFortyTwoAndApplies)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    QSignalSpy changed(box, &TWPopOutFntCBox::fontNameChanged);
    box->showPopup();
    box->hidePopup();
    const int courier = indexOfFace(box, "VELM_COURIER1");
    ASSERT_GE(courier, 0);
    chooseFromList(box, courier);
    // The keys pass over other rows on the way, yet the change is reported once, for the final
    // pick.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(faceOf(box->fontName()), "VELM_COURIER1");
    EXPECT_EQ(panel->sizeInput()->value(), 42);

    panel->textColourButton()->setColour(QColor(0, 0, 200));
    panel->backgroundButton()->setColour(QColor(250, 240, 200));
    QSignalSpy applied(panel, &FontPanel::applied);
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(memo->textFont().family(), "VELM_COURIER1");
    EXPECT_EQ(memo->textFont().pointSize(), 42);
    EXPECT_EQ(memo->textColour(), QColor(0, 0, 200));
    EXPECT_EQ(memo->background(), QColor(250, 240, 200));
    // The text already in the memo has to change colour too, not just the colour kept for new
    // text.
    EXPECT_EQ(memo->colourAt(0), QColor(0, 0, 200));
}

TEST_F(FontPanelTest, EachFaceSetsItsSizeWhenChosen)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    box->showPopup();
    box->hidePopup();
    const std::pair<const char*, int> cases[] = {
        {"VELMSADEH", 22}, {"VELM_FERDOSI1", 34}, {"VELMTHULUTH1", 21}, {"VELMTRAFIC", 24}, {"VELM_COURIER1", 42},
    };
    for (const auto& [face, size] : cases) {
        SCOPED_TRACE(face);
        // 10 is the default size of none of these faces, so the value checked below must come from
        // the choice.
        panel->sizeInput()->setValue(10);
        // The row is looked up again in each round because the previous choice moved its entry to
        // the top.
        chooseFromList(box, indexOfFace(box, face));
        EXPECT_EQ(faceOf(box->fontName()), face);
        EXPECT_EQ(panel->sizeInput()->value(), size);
    }
}

// The box names a face from the start, but as long as nothing has been picked apply leaves the
// memo's face alone and writes the size and the colours.
TEST_F(FontPanelTest, ApplyingBeforeAnyChoiceKeepsTheFace)
{
    openOnMemo();
    panel->sizeInput()->setValue(30);
    panel->textColourButton()->setColour(QColor(120, 0, 0));
    panel->backgroundButton()->setColour(QColor(255, 255, 255));
    panel->apply();
    EXPECT_EQ(memo->textFont().family(), "VELMTRAFIC");
    EXPECT_EQ(memo->textFont().pointSize(), 30);
    EXPECT_EQ(memo->textColour(), QColor(120, 0, 0));
    EXPECT_EQ(memo->background(), QColor(255, 255, 255));
}

TEST_F(FontPanelTest, UsedFontsMoveToTheTopAboveADoubleLine)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    box->showPopup();
    box->hidePopup();
    // A copy of the untouched order; the steps below describe later orders as indexes into it.
    const QList<QByteArray> start = box->entries();
    ASSERT_EQ(start.size(), 5);

    // index chosen, boundary after, order after (as indexes into start)
    const struct {
        int chosen;
        int boundary;
        std::vector<int> order;
    } steps[] = {
        {2, 0, {2, 0, 1, 3, 4}},  // the third entry to the top
        {4, 1, {4, 2, 0, 1, 3}},  // one more from below the line
        {1, 1, {2, 4, 0, 1, 3}},  // a used one: the line stays
        {0, 1, {2, 4, 0, 1, 3}},
        {3, 2, {1, 2, 4, 0, 3}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.chosen);
        // Taken before the choice, because afterwards the entry is no longer in this row.
        const QByteArray picked = box->entries()[s.chosen];
        chooseFromList(box, s.chosen);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_FALSE(box->previewWindow()->isVisible());
        EXPECT_EQ(box->fontName(), picked);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(box->usedBoundary(), s.boundary);
        QList<QByteArray> expected;
        for (int i : s.order)
            expected.append(start[i]);
        EXPECT_EQ(box->entries(), expected);
    }

    // The double line: 3 and 1 pixels above the bottom of the boundary entry only.
    box->showPopup();
    EXPECT_EQ(box->entries().first(), start[1]);
    const QColor navy(0, 0, 128);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // The row is painted into an image 24 pixels high, whose last line is y = 23. The two
        // lines therefore lie at 21 and 23 with a gap at 22, and after the steps above just row 2
        // has them.
        QImage image(200, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(box->view());
        option.rect = QRect(0, 0, 200, 24);
        // A selected row would be painted with the highlight, which could be taken for the line's
        // colour.
        option.state &= ~QStyle::State_Selected;
        box->itemDelegate()->paint(&p, option, box->model()->index(row, 0));
        p.end();
        const bool line = row == box->usedBoundary();
        EXPECT_EQ(image.pixelColor(5, 23 - 2) == navy, line);
        EXPECT_EQ(image.pixelColor(5, 23) == navy, line);
        EXPECT_NE(image.pixelColor(5, 23 - 1), navy);
    }
    box->hidePopup();
}

TEST_F(FontPanelTest, AKeyChoiceWithTheListClosedSetsTheValueAtOnce)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    // The list must exist first, or the Down key would have no entry to move to.
    box->showPopup();
    box->hidePopup();
    const QList<QByteArray> start = box->entries();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->fontName(), start[1]);
    EXPECT_EQ(box->entries(), start) << "only choices from the list move entries";
    EXPECT_EQ(box->usedBoundary(), -1);
}

TEST_F(FontPanelTest, PreviewStaysOnScreenAtABoxNearTheScreenEdge)
{
    openOnMemo();
    TWPopOutFntCBox* box = panel->fontBox();
    const QRect screen = host.screen()->geometry();
    QWidget* window = box->window();
    // With the panel in the host's corner, the box can be brought near each screen corner by
    // moving the whole window.
    panel->move(0, 0);
    // The four places cover the four outcomes: flipped in both directions, in neither, sideways
    // only and upwards only.
    const QPoint places[] = {
        screen.bottomRight() - QPoint(40, 40), screen.topLeft() + QPoint(10, 10),
        QPoint(screen.right() - 40, screen.top() + 10), QPoint(screen.left() + 10, screen.bottom() - 40)};
    for (const QPoint& corner : places) {
        SCOPED_TRACE(testing::Message() << corner.x() << "," << corner.y());
        // Put the box's top-left at the place.
        window->move(window->pos() + corner - box->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        // A window manager may put the window elsewhere, and the positions checked below would
        // then be worked out from the wrong corner.
        ASSERT_EQ(box->mapToGlobal(QPoint(0, 0)), corner);
        box->showPopup();
        widgets::TPForm* preview = box->previewWindow();
        EXPECT_TRUE(preview->isVisible());
        EXPECT_TRUE(screen.contains(preview->geometry())) << preview->x() << "," << preview->y();
        EXPECT_EQ(preview->geometry(),
                  TWPopOutFntCBox::previewGeometry(QRect(corner, box->size()), screen));
        // The preview must not become the active window, since the open list still needs the keys.
        EXPECT_FALSE(preview->isActiveWindow());
        box->hidePopup();
        EXPECT_FALSE(preview->isVisible());
    }
}

TEST_F(FontPanelTest, PreviewShowsTheSelectionInTheHighlightedFace)
{
    // A child of the host on the stack: it is destroyed at the end of the test and leaves the
    // host's children before the host deletes them.
    QLineEdit edit(&host);
    edit.setText(display::toScreen(display::caption("سلام علیکم")));
    panel->open(host.rect(), &edit);
    TWPopOutFntCBox* box = panel->fontBox();
    widgets::TPForm* preview = box->previewWindow();

    box->showPopup();
    EXPECT_EQ(preview->previewText(), TWPopOutFntCBox::sampleText()) << "nothing selected";
    // Moving the highlight changes the preview's face at once, without a choice. Escape then
    // closes both windows and leaves the box's name as it was.
    QTest::keyClick(box->view(), Qt::Key_Down);
    EXPECT_EQ(preview->face(), faceOf(box->entries()[1]));
    EXPECT_EQ(preview->panel()->font().pixelSize(), 28);
    QTest::keyClick(box->view(), Qt::Key_Escape);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(box->fontName(), "VELMTHULUTH1") << "no choice made";

    // The selection is made while the list is closed, so the new text shows that it is read again
    // at each drop-down. The edit holds screen text, hence the way back through fromScreen.
    edit.setSelection(0, 4);
    box->showPopup();
    EXPECT_EQ(preview->previewText(), display::fromScreen(edit.selectedText()));
    box->hidePopup();
}

TEST_F(FontPanelTest, ABackgroundChangeKeepsTheMarkersInvisible)
{
    // "xGdefWy" on line 2: whole-text positions after "abc" CR LF.
    const int begin = 5 + 1, end = 5 + 5;
    // The line starts at 3 + 2 = 5, so G is at 6 and W at 10. The letters between them, 7 to 9,
    // take the spot's colour, while the two markers take the background's and cannot be seen.
    widgets::HotSpot spot;
    spot.beginChar = 'G';
    spot.endChar = 'W';
    spot.colour = Qt::red;
    spot.markerColour = memo->background();
    spot.active = true;
    memo->setHotSpot(spot);
    ASSERT_EQ(memo->colourAt(begin), memo->background());

    const QColor backgrounds[] = {QColor(255, 255, 255), QColor(10, 30, 60), QColor(192, 220, 192)};
    openOnMemo(FontPanel::Markers::Follow);
    for (const QColor& c : backgrounds) {
        SCOPED_TRACE(c.name().toStdString());
        panel->backgroundButton()->setColour(c);
        QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
        EXPECT_EQ(memo->background(), c);
        EXPECT_EQ(memo->colourAt(begin), c);
        EXPECT_EQ(memo->colourAt(end), c);
        EXPECT_EQ(memo->colourAt(begin + 1), QColor(Qt::red));
    }

    // The explanation memo has no hot spot of its own to follow.
    memo->setHotSpot(spot);
    // Attaching again switches the mode without opening the panel. With Leave, apply changes the
    // background and does not touch the marker colour.
    panel->attach(memo, FontPanel::Markers::Leave);
    panel->backgroundButton()->setColour(QColor(1, 2, 3));
    panel->apply();
    EXPECT_EQ(memo->background(), QColor(1, 2, 3));
    EXPECT_EQ(memo->hotSpot().markerColour, spot.markerColour);
}

TEST_F(FontPanelTest, ResetRestoresTheMainTextDisplay)
{
    // A second pane that nothing changes, so the reset can be compared with freshly made values
    // instead of copies of them.
    widgets::ReaderPane design;
    widgets::ReaderPane pane(&host);
    pane.setGeometry(host.rect());
    pane.show();
    widgets::TExtColorMemo* body = pane.body();
    widgets::TExtColorMemo* explanation = pane.lowerPane()->memo();
    widgets::HotSpot spot = body->hotSpot();
    spot.active = true;
    spot.beginChar = 'G';
    spot.endChar = 'W';
    body->setHotSpot(spot);
    // The reset works on these two memos, not just on the current target; after the loop below the
    // target is the explanation memo, and the body must be restored too.
    panel->setMainTextMemos(body, explanation);
    // The pane was made after the panel and would otherwise cover it.
    panel->raise();

    // Change both memos away from their design.
    for (widgets::TExtColorMemo* m : {body, explanation}) {
        panel->open(host.rect(), m, m == body ? FontPanel::Markers::Follow : FontPanel::Markers::Leave);
        // Until the list has been built the lookup gives -1, and max turns that into row 0. Which
        // font gets picked does not matter here, as long as the memo no longer has its design
        // font.
        chooseFromList(panel->fontBox(), std::max(0, indexOfFace(panel->fontBox(), "VELM_COURIER1")));
        panel->textColourButton()->setColour(QColor(0, 90, 0));
        panel->backgroundButton()->setColour(QColor(240, 240, 255));
        panel->apply();
    }
    // Makes sure the changes arrived; otherwise a reset that does nothing would pass the checks
    // below.
    ASSERT_NE(body->textFont(), design.body()->textFont());
    ASSERT_NE(explanation->background(), design.lowerPane()->memo()->background());

    QSignalSpy reset(panel, &FontPanel::displayReset);
    panel->resetItem()->trigger();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(body->textFont(), design.body()->textFont());
    EXPECT_EQ(body->textFont().family(), "VELMTRAFIC");
    // The design font is set in pixels, so QFont has no point size to ask for here.
    EXPECT_EQ(body->textFont().pixelSize(), 25);
    EXPECT_EQ(body->textColour(), QColor(Qt::black));
    EXPECT_EQ(body->textColour(), design.body()->textColour());
    EXPECT_EQ(body->background(), QColor(192, 220, 192));
    EXPECT_EQ(body->hotSpot().markerColour, QColor(192, 220, 192));
    EXPECT_TRUE(body->hotSpot().active) << "the shown category stays shown";
    EXPECT_EQ(explanation->background(), design.lowerPane()->memo()->background());
    EXPECT_EQ(explanation->textFont(), design.lowerPane()->memo()->textFont());
    EXPECT_EQ(panel->textColourButton()->colour(), QColor(Qt::black));
    EXPECT_EQ(panel->backgroundButton()->colour(), QColor(192, 220, 192));
    EXPECT_EQ(panel->sizeInput()->value(), 19);
}

TEST_F(FontPanelTest, TheControlsOfferTheResetMenu)
{
    QMenu* menu = panel->defaultMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "default_menu");
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1], panel->resetItem());
    EXPECT_TRUE(actions[2]->isSeparator());
    openOnMemo();
    for (QWidget* w : std::initializer_list<QWidget*>{panel->sizeInput(), panel->applyButton(), panel}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // The signal is sent directly in place of a right click. The menu has to open without
        // waiting for an answer, or this line would not return before the check.
        emit w->customContextMenuRequested(QPoint(2, 2));
        EXPECT_TRUE(menu->isVisible());
        // Closed again, so that the next widget has to open it itself.
        menu->hide();
    }
}

TEST_F(FontPanelTest, ATranslationPanelAppliesOnlyWhileItsMemoIsShown)
{
    FontPanel translation(FontPanel::Host::Translation, &host);
    translation.open(host.rect(), memo);
    translation.sizeInput()->setValue(33);
    translation.backgroundButton()->setColour(QColor(200, 10, 10));
    // A translation panel starts without a text colour, so this value must survive the apply.
    const QColor text = memo->textColour();

    // For a hidden memo apply does nothing and sends no signal. The values stay in the controls,
    // and the same call takes effect once the memo is shown again.
    memo->hide();
    QSignalSpy applied(&translation, &FontPanel::applied);
    translation.apply();
    EXPECT_EQ(applied.count(), 0);
    EXPECT_NE(memo->textFont().pointSize(), 33);
    EXPECT_NE(memo->background(), QColor(200, 10, 10));

    memo->show();
    translation.apply();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(memo->textFont().pointSize(), 33);
    EXPECT_EQ(memo->background(), QColor(200, 10, 10));
    EXPECT_EQ(memo->textColour(), text) << "no text colour chosen";
}

TEST_F(FontPanelTest, DraggedByAFreeSpot)
{
    openOnMemo();
    panel->move(100, 100);
    QLabel* spot = panel->findChild<QLabel*>("Label3");
    ASSERT_NE(spot, nullptr);
    // The same point as the press below, but in the panel's coordinates, which the move and the
    // release use.
    const QPoint label = spot->geometry().center();
    QTest::mousePress(spot, Qt::LeftButton, {}, spot->rect().center());
    // Built by hand so that the event says the left button is held during the move. It lies 30
    // right of and 20 below the press, which takes the panel from 100, 100 to 130, 120.
    QMouseEvent move(QEvent::MouseMove, QPointF(label + QPoint(30, 20)), panel->mapToGlobal(QPointF(label + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &move);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, label + QPoint(30, 20));
    EXPECT_EQ(panel->pos(), QPoint(130, 120));
}

} // namespace
