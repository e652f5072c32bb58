/*
 * Runs the list window and the documents window against small real tables and checks rows, memo
 * text, status panels, reports, prints and painted cells. The fixture writes the tables once for
 * the suite, then gives each of its tests a fresh list window and program state. Expected keywords
 * and texts come from the same helpers that fill the tables. Once a list is open, grid, table,
 * memo and panels must stay in step. The cell tests need no window: they paint into an image and
 * read its pixels.
 */
#include "reference/personalities_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "reference/contextual_shaping.h"
#include "reference/documents_window.h"
#include "reference/list_parts.h"
#include "reference/print_preview_window.h"
#include "own_data_root.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "table-writer/table_writer.h"
#include "test_support.h"
#include "widgets/page_printer.h"
#include "widgets/status_bar.h"
#include "widgets/theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using reference::lists::ListPrint;
using shell::Command;

constexpr int kProverbs = 7;
constexpr int kPeople = 4;
constexpr int kDocuments = 5;

// Keywords and texts in base letter codes, as the lists hold them.
QByteArray keyword(const char* list, int n)
{
    return display::baseLetters(display::caption(list)) + ' ' + QByteArray::number(n);
}

QList<QByteArray> textLines(const char* list, int n)
{
    QList<QByteArray> lines;
    for (int k = 0; k <= n % 3; ++k)
        lines << display::baseLetters(display::caption("متن")) + ' ' + QByteArray(list) + QByteArray::number(n * 10 + k);
    return lines;
}

// Writes records 1 to entries in order; a long keyword, if given, replaces that of record 2. Text
// lines are stored with CR LF between them, while the tests expect a single LF from the memo,
// because QPlainTextEdit hands its text back that way.
void writeList(const QString& path, const char* list, int entries, const QByteArray& longKeyword = {})
{
    std::vector<QVariantList> rows;
    for (int n = 1; n <= entries; ++n)
        rows.push_back({n == 2 && !longKeyword.isEmpty() ? longKeyword : keyword(list, n), textLines(list, n).join("\r\n")});
    tablewriter::writeTable(path, core::layouts::namedList(), rows);
}

QByteArray longKeyword()
{
    return display::baseLetters(display::caption("سرآغاز بسیار بسیار بسیار بسیار بسیار بسیار دراز پایان"));
}

// The base class calls writeTables once before the first test, and sets the data root and the
// error dialog before each one. Tests may move through the tables but must not change them, since
// later tests read the same files.
class ListWindows : public testsupport::OwnDataRoot<ListWindows> {
public:
    static void writeTables(const QString& root)
    {
        writeList(root + "/MASALHA/AMSAL.DB", "m", kProverbs);
        writeList(root + "/SHAKHS/SHAKHS-F.DB", "s", kPeople, longKeyword());
        // No verses list on this disc.
        std::vector<QVariantList> docs;
        for (int n = 1; n <= kDocuments; ++n)
            docs.push_back({QByteArray("d") + QByteArray::number(n), QByteArray("text of d") + QByteArray::number(n)});
        tablewriter::writeTable(root + "/ASANID/ASANID.DB", core::layouts::documents(), docs);
    }

protected:
    void SetUp() override
    {
        OwnDataRoot::SetUp();
        w = new reference::TASANID_SHAKHSIATHA;
    }
    void TearDown() override
    {
        // The list window was given the preview by setPrintComposition, so it goes first; the
        // base, which deletes the error dialog, goes last. In a test that made no preview the
        // pointer is null and deleting it does nothing.
        delete w;
        delete preview;
        OwnDataRoot::TearDown();
    }
    // Returns what openList returned and waits for activation only on success, since key presses
    // and focus need an active window. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    bool open(Command command)
    {
        const bool opened = w->openList(*reference::lists::namedList(command));
        if (opened) {
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return opened;
    }
    QByteArray panel(int index) const { return w->FriendlyStatusBar1->panelText(index); }
    QByteArray memoText() const { return display::fromScreen(w->DBMemo1->toPlainText()); }
    void makePreview()
    {
        preview = new reference::Tprintprev;
        w->setPrintComposition(preview);
    }
    // Collects line tops page after page, so the values rise within a page and drop where the next
    // page begins. The print test stops comparing distances at that drop.
    std::vector<qreal> printedTops() const
    {
        std::vector<qreal> tops;
        for (int p = 1; p <= preview->Prn->PageCount(); ++p)
            for (qreal t : preview->Prn->lineTops(p))
                tops.push_back(t);
        return tops;
    }

    reference::TASANID_SHAKHSIATHA* w = nullptr;
    reference::Tprintprev* preview = nullptr;
};

TEST_F(ListWindows, AListOpensWithItsCountRecordAndTitle)
{
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(open(Command::Proverbs));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(panel(reference::lists::kCountPanel), QByteArray::number(kProverbs));
    EXPECT_EQ(panel(reference::lists::kRecordPanel), "1");
    EXPECT_EQ(panel(reference::lists::kTitlePanel),
              reference::lists::listTitle(*reference::lists::namedList(Command::Proverbs)));
    EXPECT_EQ(w->DBGrid1->records()->rowCount(), kProverbs);
    EXPECT_EQ(w->DBGrid1->records()->text(0), keyword("m", 1));
    EXPECT_EQ(memoText(), textLines("m", 1).join('\n'));
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(ListWindows, ASecondListReplacesTheTableTitleAndCounts)
{
    ASSERT_TRUE(open(Command::Proverbs));
    // Row 5 is record 6, a position the second list with its 4 records does not have, so the
    // record panel can read 1 only if the position starts over.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->records()->index(5, 0));
    ASSERT_EQ(panel(reference::lists::kRecordPanel), "6");
    ASSERT_TRUE(open(Command::Personalities));
    EXPECT_EQ(w->Table1.tableName(), QStringLiteral("SHAKHS-F.DB"));
    EXPECT_EQ(panel(reference::lists::kCountPanel), QByteArray::number(kPeople));
    EXPECT_EQ(panel(reference::lists::kRecordPanel), "1");
    EXPECT_EQ(panel(reference::lists::kTitlePanel),
              reference::lists::listTitle(*reference::lists::namedList(Command::Personalities)));
    EXPECT_EQ(w->DBGrid1->records()->rowCount(), kPeople);
    EXPECT_EQ(memoText(), textLines("s", 1).join('\n'));
}

TEST_F(ListWindows, AListThatCannotBeOpenedLeavesTheWindowHidden)
{
    // writeTables makes no AYAT-LIST table, so the open fails: the window stays hidden and exactly
    // one report names the list.
    EXPECT_FALSE(open(Command::Verses));
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith("AYAT-LIST! "));
    EXPECT_EQ(reports.messages[0], reference::lists::openFailedMessage(*reference::lists::namedList(Command::Verses)));
}

TEST_F(ListWindows, GridAndTableFollowEachOther)
{
    ASSERT_TRUE(open(Command::Proverbs));
    // Grid rows count from 0 and records from 1, so choosing row 3 makes record 4 current. The
    // link is then tried the other way, with next() on the table moving the grid to row 4, and
    // last by keyboard, from record 5 to 6.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->records()->index(3, 0));
    EXPECT_EQ(w->Table1.recordNumber(), 4);
    EXPECT_EQ(panel(reference::lists::kRecordPanel), "4");
    EXPECT_EQ(memoText(), textLines("m", 4).join('\n'));
    w->Table1.next();
    EXPECT_EQ(w->DBGrid1->currentRow(), 4);
    EXPECT_EQ(panel(reference::lists::kRecordPanel), "5");
    // Down in the active grid moves the record too.
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(w->Table1.recordNumber(), 6);
}

// Ctrl+C in the active window: the grid copies the chosen keyword, the memo
// its text, both readable rather than screen codes.
TEST_F(ListWindows, CtrlCCopiesTheChosenKeywordAndTheText)
{
    ASSERT_TRUE(open(Command::Proverbs));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->records()->index(3, 0));
    EXPECT_EQ(testsupport::copyWithCtrlC(w->DBGrid1), display::decode(keyword("m", 4)));
    EXPECT_EQ(testsupport::copyWithCtrlC(w->DBMemo1), display::decode(textLines("m", 4).join('\n')));
    EXPECT_EQ(w->Table1.recordNumber(), 4) << "copying moves nothing";
}

TEST_F(ListWindows, TheKeywordColumnFillsItsPaneLessTwenty)
{
    ASSERT_TRUE(open(Command::Proverbs));
    // The rule is checked against the width the grid has at that moment, so it does not matter
    // what sizes the window and the splitter really grant.
    const auto expectRule = [this] {
        EXPECT_EQ(w->DBGrid1->columnWidth(0), reference::lists::keywordColumnWidth(w->DBGrid1->width()));
    };
    expectRule();
    for (const QSize size : {QSize(640, 300), QSize(450, 200)}) {
        w->resize(size);
        QApplication::processEvents();
        expectRule();
    }
    const int before = w->DBGrid1->width();
    w->LMD2PaneSplitCtrl1->setSizes({150, w->LMD2PaneSplitCtrl1->width() - 150});
    // setSizes does not emit splitterMoved, which Qt sends for a dragged handle, so the signal is
    // emitted by hand to stand for the drag.
    emit w->LMD2PaneSplitCtrl1->splitterMoved(150, 1);
    QApplication::processEvents();
    EXPECT_NE(w->DBGrid1->width(), before);
    expectRule();
}

// The list window leaves columns of 19 pixels or less undrawn.
TEST_F(ListWindows, NarrowColumnsAreNotDrawn)
{
    ASSERT_TRUE(open(Command::Proverbs));
    // 19 and 20 stand on the two sides of the limit. visualRect gives viewport coordinates, so the
    // picture is taken of the viewport. Row 1 is used because record 1 is current after opening,
    // and a chosen cell has a black top line even when drawn.
    for (const int width : {19, 20, 60}) {
        w->DBGrid1->setColumnWidth(0, width);
        const QImage shot = w->DBGrid1->viewport()->grab().toImage();
        const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->records()->index(1, 0));
        ASSERT_EQ(cell.width(), width);
        // A drawn cell has its raised frame's white top line.
        const bool drawn = QColor(shot.pixel(cell.center().x(), cell.top())) == QColor(Qt::white);
        EXPECT_EQ(drawn, width > reference::lists::kNarrowestDrawnColumn) << width;
    }
}

TEST_F(ListWindows, EscapeClosesTheWindowAndItsTable)
{
    // Both ways out are tried on the same window, so the list must open again after its table was
    // closed.
    ASSERT_TRUE(open(Command::Proverbs));
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Table1.isOpen());
    ASSERT_TRUE(open(Command::Proverbs));
    QTest::mouseClick(w->LMDOfficeButton1, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

// n entries, each print's lines; every line preceded by an empty one.
TEST_F(ListWindows, EachPrintWritesWhatItsRecordsContribute)
{
    makePreview();
    ASSERT_TRUE(open(Command::Proverbs));
    // Record 3 is current before every print. Each print starts from record 1, yet table and grid
    // must stand on record 3 again afterwards.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->records()->index(2, 0));
    // Records 1 to 7 have 2, 3, 1, 2, 3, 1 and 2 lines, 14 in all, so the prints yield 7, 14 and
    // 21 lines.
    int textCount = 0;
    for (int n = 1; n <= kProverbs; ++n)
        textCount += int(textLines("m", n).size());
    const struct {
        ListPrint print;
        QAction* item;
        int lines;
    } cases[] = {
        {ListPrint::Keywords, w->MenuItem1, kProverbs},
        {ListPrint::Texts, w->MenuItem2, textCount},
        {ListPrint::KeywordsAndTexts, w->print1, kProverbs + textCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.print));
        QList<QByteArray> written;
        ASSERT_TRUE(w->writeRecords(c.print, [&written](const QByteArray& line) { written << line; }));
        ASSERT_EQ(written.size(), c.lines);
        if (c.print != ListPrint::Texts)
            EXPECT_EQ(written[0], reference::contextualShaping(keyword("m", 1)));
        else
            EXPECT_EQ(written[0], reference::contextualShaping(textLines("m", 1)[0]));
        EXPECT_EQ(w->Table1.recordNumber(), 3);

        ASSERT_TRUE(c.item->isEnabled());
        c.item->trigger();
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(preview->CHAPADDRESS->isChecked());
        const std::vector<qreal> tops = printedTops();
        ASSERT_EQ(int(tops.size()), c.lines);
        // MarginTop is in millimetres; dividing by 25.4 and multiplying by the resolution gives
        // pixels. Each printed line takes two line heights, the empty one and its own, so the
        // first starts half a step below the margin.
        const qreal top = preview->Prn->MarginTop * preview->Prn->resolution() / 25.4;
        const qreal step = tops[1] - tops[0];
        EXPECT_NEAR(tops[0] - top, step / 2, 1.0) << "one empty line before the first";
        for (std::size_t k = 1; k < tops.size() && tops[k] > tops[k - 1]; ++k)
            EXPECT_NEAR(tops[k] - tops[k - 1], step, 1.0) << k;
        EXPECT_EQ(w->Table1.recordNumber(), 3);
        EXPECT_EQ(w->DBGrid1->currentRow(), 2);
    }
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(ListWindows, PrintsWaitForThePreview)
{
    // No list is opened here: handing over the preview is enough to enable the items.
    for (QAction* print : {w->print1, w->MenuItem1, w->MenuItem2})
        EXPECT_FALSE(print->isEnabled());
    makePreview();
    for (QAction* print : {w->print1, w->MenuItem1, w->MenuItem2})
        EXPECT_TRUE(print->isEnabled());
}

// Cells.
QImage drawCell(const QByteArray& text, bool chosen, QSize size = QSize(120, 18))
{
    QImage img(size, QImage::Format_RGB32);
    // Magenta shows up any pixel the painting leaves out. The text colour set below is (0, 128,
    // 0), which a chosen cell is expected to show as its ground.
    img.fill(Qt::magenta);
    QPainter p(&img);
    reference::CellLook look;
    look.font = display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize);
    look.text = Qt::darkGreen;
    look.background = widgets::theme::panelColour();
    reference::paintRecordCell(p, img.rect(), text, look, chosen);
    return img;
}

TEST(RecordCells, RaisedAndSunkenFrames)
{
    const QImage raised = drawCell("ab", false);
    const QImage sunken = drawCell("ab", true);
    // The cell is 120 by 18, so b - 2 is row 16 and r - 2 is column 118. The points at column 20
    // lie inside the frame and left of the short right-aligned text, so they show the plain
    // ground.
    const int r = raised.width(), b = raised.height();
    const struct {
        const QImage* image;
        QPoint at;
        QColor colour;
    } cases[] = {
        {&raised, {50, 0}, Qt::white},           {&raised, {1, 8}, Qt::white},
        {&raised, {50, b - 2}, Qt::black},        {&raised, {r - 2, 8}, QColor(128, 128, 128)},
        {&raised, {r - 1, 8}, Qt::black},         {&raised, {20, 8}, widgets::theme::panelColour()},
        {&sunken, {50, 0}, Qt::black},            {&sunken, {50, 1}, QColor(128, 128, 128)},
        {&sunken, {1, 8}, Qt::black},             {&sunken, {2, 8}, QColor(128, 128, 128)},
        {&sunken, {50, b - 2}, Qt::white},        {&sunken, {r - 2, 8}, Qt::white},
        {&sunken, {20, 8}, QColor(0, 128, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QColor(c.image->pixel(c.at)), c.colour) << (c.image == &raised ? "raised " : "sunken ") << c.at.x()
                                                         << "," << c.at.y();
}

// The text stands 6 pixels from the right edge; chosen, it is drawn in yellow.
TEST(RecordCells, TextRightAlignedAndYellowWhenChosen)
{
    const QByteArray word = display::caption("کلمه");
    // Finds the outermost columns with a colour other than the ground, leaving out 3 pixels on
    // each side for the frame. With no ink the result is (width, -1), which the ASSERT_LT below
    // rejects.
    const auto inkColumns = [](const QImage& img, const QColor& background) {
        int left = img.width(), right = -1;
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x)
                if (QColor(img.pixel(x, y)) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair(left, right);
    };
    const auto [left, right] = inkColumns(drawCell(word, false), widgets::theme::panelColour());
    ASSERT_LT(left, right);
    EXPECT_LE(right, 120 - 6);
    EXPECT_GE(right, 120 - 9);
    // The green ground (0, 128, 0) fails both the red and the green limit, so in a chosen cell
    // only the text can count.
    const auto yellowPixels = [](const QImage& img) {
        int n = 0;
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x) {
                const QColor c = img.pixel(x, y);
                n += c.red() > 100 && c.green() > 150 && c.blue() < 80; // yellow ink, also where it blends
            }
        return n;
    };
    EXPECT_GT(yellowPixels(drawCell(word, true)), 3);
    EXPECT_EQ(yellowPixels(drawCell(word, false)), 0);
}

// A keyword wider than its column shows its end, "..." in front.
TEST(RecordCells, ALongTextKeepsItsEnd)
{
    const QByteArray end = display::caption("پایان");
    const QByteArray text = display::caption("سرآغاز بسیار بسیار بسیار بسیار بسیار دراز") + ' ' + end;
    const QSize size(90, 18);
    const QImage cut = drawCell(text, false, size);
    const QImage tail = drawCell(end, false, size);
    // The last word stands where it stands alone.
    const QFontMetrics fm(display::displayFont(widgets::theme::menuFont(), widgets::theme::menuPointSize));
    // The word's width is measured in the font drawCell uses and gives the columns to compare, up
    // to the 6-pixel margin. There the cut text must match the lone word pixel for pixel.
    const int endWidth = fm.horizontalAdvance(display::toScreen(end));
    for (int y = 2; y < size.height() - 2; ++y)
        for (int x = size.width() - 6 - endWidth + 1; x < size.width() - 6; ++x)
            ASSERT_EQ(cut.pixel(x, y), tail.pixel(x, y)) << x << "," << y;
    // The start is dropped: nothing is drawn over the left frame.
    for (int y = 2; y < size.height() - 3; ++y)
        EXPECT_EQ(QColor(cut.pixel(1, y)), QColor(Qt::white)) << y;
    EXPECT_NE(cut, drawCell(display::caption("سرآغاز"), false, size));
}

// The documents window opens its table whenever it is shown.
TEST_F(ListWindows, DocumentsOpenTheirTableOnEveryShow)
{
    reference::TFormasanid docs;
    EXPECT_FALSE(docs.Table1.isOpen());
    for (int round = 0; round < 2; ++round) {
        docs.show();
        QApplication::setActiveWindow(&docs);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&docs));
        // The table may open only after show() has returned, so the check runs the event loop
        // until it is open.
        QTRY_VERIFY(docs.Table1.isOpen());
        EXPECT_EQ(docs.Table1.directory(), core::state().DataRoot + QStringLiteral("ASANID\\"));
        EXPECT_EQ(docs.DBGrid1->records()->rowCount(), kDocuments);
        EXPECT_EQ(docs.DBMemo1->toPlainText(), QStringLiteral("text of d1"));
        docs.DBGrid1->setCurrentIndex(docs.DBGrid1->records()->index(3, 0));
        EXPECT_EQ(docs.DBMemo1->toPlainText(), QStringLiteral("text of d4"));
        if (round == 0)
            QTest::keyClick(docs.DBGrid1, Qt::Key_Escape);
        else
            QTest::mouseClick(docs.LMDButton1, Qt::LeftButton);
        EXPECT_FALSE(docs.isVisible());
        EXPECT_FALSE(docs.Table1.isOpen());
    }
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(ListWindows, DocumentsThatCannotOpenAreReported)
{
    // This folder does not exist in the suite's directory, so the open fails. The change does not
    // reach other tests, because SetUp puts the data root back.
    core::state().DataRoot = platform::toComposedPath(dataPath()) + QStringLiteral("\\nothing\\");
    reference::TFormasanid docs;
    docs.show();
    QTRY_COMPARE(reports.messages.size(), 1);
    EXPECT_EQ(reports.messages[0], shell::messages::tableOpenFailed("ASANID"));
    EXPECT_FALSE(docs.Table1.isOpen());
    EXPECT_EQ(docs.DBGrid1->records()->rowCount(), 0);
}

} // namespace
