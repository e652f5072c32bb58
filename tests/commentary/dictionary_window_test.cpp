/*
 * Drives the dictionary window with keys and clicks over small tables written to a temporary
 * directory. A test writes its table first and then opens the window, because the window looks for
 * the file when it is shown. Results are read from the table's record number, the grid, the status
 * bar panels and the messages a ReportCloser collects. The error dialog, the program state and the
 * registry file are shared by the whole process, so the fixture sets them up afresh around each
 * test. For jumps a small fake main text records the move asked for and holds the body that
 * receives the caret.
 */
#include "commentary/dictionary_window.h"

#include "commentary/dictionary_grid.h"
#include "core/program_state.h"
#include "core/unit_map.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "report_closer.h"
#include "shell/error_dialog.h"
#include "table-writer/table_writer.h"
#include "test_support.h"
#include "widgets/colour_memo.h"
#include "widgets/font_panel.h"
#include "widgets/persian_edit.h"
#include "widgets/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using commentary::TMOJAMDATA;

// One table row, its fields in column order. The sentence marks the word with braces; plain goes
// to KALAME_BE_ERAB, the column that find and filter compare, and holds the word in reversed
// order, so typing "AQ" looks for "QA".
struct Occurrence {
    QByteArray address, sentence, word, plain;
};

// The find and filter cases: plain words as the table stores them.
std::vector<Occurrence> smallTable()
{
    // The tests below name these rows by record number, so a new row belongs at the end and
    // changes the counts of 9. Rows 5 and 6 differ in the codes 249 and 177, two spellings of one
    // letter; row 8 carries a quote.
    return {
        {"0K1p10u1", "AA {AAB} NEXT BB", "AAB", "AAB"},   // 1
        {"0K1p10u1", "X {ABC}", "ABC", "ABC"},            // 2
        {"0K2p11u2", "Y {XQAB} Z", "XQAB", "XQAB"},       // 3
        {"0K2p11u3", "{QAZ} W", "QAZ", "QAZ"},            // 4
        {"0L1p12u4", "{ZZK} W", "ZZK", testsupport::bytes({'Z', 249, 'K'})}, // 5
        {"0L1p12u4", "{ZZM} W", "ZZM", testsupport::bytes({'Z', 177, 'M'})}, // 6
        {"0S1p13u5", "{QAT} W", "QAT", "QAT"},            // 7
        {"0S1p13u5", "{Q'A} W", "Q'A", "Q'AB"},           // 8
        {"0S1pXu5", "{BAD} W", "BAD", "BAD"},             // 9: no page number
    };
}

void writeDictionary(const QString& file, const std::vector<Occurrence>& rows)
{
    tablewriter::TableWriter w(file, core::layouts::dictionary(), tablewriter::Existing::Replace);
    for (const Occurrence& o : rows)
        w.addRow({o.address, o.sentence, o.word, o.plain});
    w.createIndex("KALAME_BE_ERAB");
    w.finish();
}

// As a keyboard layout types: a key event carrying each character's text.
void type(QWidget* edit, const QString& text)
{
    // Qt numbers its letter keys by the upper-case character, hence toUpper for the key code,
    // while the event's text keeps the character as typed.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Owns the window and the error dialog as plain pointers freed in TearDown. The temporary
// directory is a member, so each test starts with an empty one.
class DictionaryWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        // The state outlives a test, so a pending jump or a path left by the previous one is
        // cleared before DataRoot is set.
        core::state() = core::ProgramState{};
        core::state().DataRoot = platform::toComposedPath(dir.path()) + QStringLiteral("\\OTHERDATA\\");
        // A leftover registry value would send the window to another directory instead of the one
        // below DataRoot.
        QFile::remove(platform::registryFilePath());
    }
    void TearDown() override
    {
        // The window goes first, while the dialog it may report to still exists; then the global
        // pointer is cleared before the dialog is deleted.
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
        QFile::remove(platform::registryFilePath());
    }
    void write(const std::vector<Occurrence>& rows = smallTable())
    {
        // The place below DataRoot where the window looks when the registry names no directory.
        writeDictionary(dir.path() + "/OTHERDATA/MOJAM/VELMDATA.DB", rows);
    }
    void open()
    {
        w = new TMOJAMDATA;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // The table may open after the window is shown. The wait ends either way: with an open
        // table, or with the find edit disabled, which is how a failed opening shows.
        QTRY_VERIFY(w->Table1.isOpen() || !w->Persia1->isEnabled());
    }
    // Counts from 1, while grid rows count from 0: record 4 is row 3.
    int record() { return w->Table1.recordNumber(); }
    QByteArray plain() { return w->Table1.asText("KALAME_BE_ERAB"); }
    // Puts the codes into the edit directly, without the keyboard conversion, and starts the
    // search with Return. The walk runs inside the key click, so the result can be checked as soon
    // as this returns.
    void find(const QByteArray& typed)
    {
        w->Persia1->setCodes(typed);
        w->Persia1->setFocus();
        QTest::keyClick(w->Persia1, Qt::Key_Return);
    }
    void filter(const QByteArray& typed)
    {
        w->Persia2->setCodes(typed);
        w->Persia2->setFocus();
        QTest::keyClick(w->Persia2, Qt::Key_Return);
    }
    // Panel 0 holds the number of rows shown, panel 2 the current record number.
    QByteArray panel(int i) const { return w->FriendlyStatusBar1->panelText(i); }

    QTemporaryDir dir;
    shell::TMYERRORS* dialog = nullptr;
    TMOJAMDATA* w = nullptr;
};

TEST_F(DictionaryWindow, OpensOnFirstShowWithTheCountInPanelZero)
{
    write();
    open();
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(panel(0), "9");
    EXPECT_EQ(w->DBGrid1->rowCount(), 9);
    EXPECT_EQ(w->DBGrid1->currentRow(), 0);
    EXPECT_TRUE(w->Persia1->isEnabled());
}

TEST_F(DictionaryWindow, RegistryValueNamesTheDirectoryWithOrWithoutEndingSeparator)
{
    const QString other = dir.path() + "/ELSEWHERE";
    // The table lies directly in the named directory, and none is written below DataRoot, so
    // reading "ONLY" proves that the registry value was followed.
    writeDictionary(other + "/VELMDATA.DB", {{"0K1p1u1", "{A}", "A", "ONLY"}});
    for (const QString& value : {platform::toComposedPath(other), platform::toComposedPath(other) + "\\"}) {
        // A backslash is an escape character in the registry file's text, so each one of the path
        // is doubled.
        ASSERT_TRUE(testsupport::writeFile(platform::registryFilePath(),
                                           "[VELMKTR]\nMASIREMOJAM=\"" + value.toUtf8().replace("\\", "\\\\") + "\"\n"));
        delete w;
        w = nullptr;
        open();
        ASSERT_TRUE(w->Table1.isOpen()) << value.toStdString();
        EXPECT_EQ(plain(), "ONLY");
    }
}

TEST_F(DictionaryWindow, MissingTableDisablesTheSearchAndReports)
{
    // Has to exist before the window is shown, since the report comes out of the failed opening.
    testsupport::ReportCloser reports;
    // The report takes the activation; the window is shown, not waited on.
    w = new TMOJAMDATA;
    w->show();
    QTRY_VERIFY(!w->Persia1->isEnabled());
    EXPECT_FALSE(w->Table1.isOpen());
    for (QWidget* c : {static_cast<QWidget*>(w->Persia1), static_cast<QWidget*>(w->Persia2),
                       static_cast<QWidget*>(w->LMDExplorerButton1), static_cast<QWidget*>(w->LMDExplorerButton3),
                       static_cast<QWidget*>(w->LMDExplorerButton4)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // The report may arrive after the edit is disabled, so it is waited for; one failed opening
    // gives one message.
    QTRY_COMPARE(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith("MOJAM ! "));
    EXPECT_EQ(panel(0), "0");
}

TEST_F(DictionaryWindow, FindInItsThreeFormsAndNothingFound)
{
    write();
    open();
    // "(AQ" becomes "QA" and stops at XQAB, record 3; the prefix form passes that row and stops at
    // QAZ, record 4. Codes 177, Z give Z, 177 with the alternate Z, 249, and the alternate's row 5
    // comes before row 6.
    const struct {
        const char* what;
        QByteArray typed;
        int record;
    } cases[] = {
        {"locate ignores case", "/zaq", 4},
        {"contains", "(AQ", 3},
        {"prefix", "AQ", 4},
        {"prefix of the alternate spelling first", testsupport::bytes({177, 'Z'}), 5},
        {"blanks around the word", "  BA  ", 2},
    };
    for (const auto& c : cases) {
        // Starting on the last record shows that the search begins at the top of the table and
        // does not just go on from the current row.
        ASSERT_TRUE(w->Table1.moveToRecord(9));
        testsupport::ReportCloser reports;
        find(c.typed);
        EXPECT_EQ(record(), c.record) << c.what;
        EXPECT_EQ(w->DBGrid1->currentRow(), c.record - 1) << c.what;
        EXPECT_EQ(w->Persia1->codes(), c.typed.trimmed()) << c.what;
        // Gives a queued report time to appear before its absence is checked.
        QTest::qWait(20);
        EXPECT_TRUE(reports.messages.isEmpty()) << c.what;
    }
    // Nothing: back to the record it started from, with the word in the message.
    ASSERT_TRUE(w->Table1.moveToRecord(2));
    testsupport::ReportCloser reports;
    find("NOPE");
    QTRY_COMPARE(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith("NOPE\r"));
    // A search that finds nothing visits other records on its way, so the starting record has to
    // be restored.
    EXPECT_EQ(record(), 2);
    EXPECT_FALSE(w->walking());
}

TEST_F(DictionaryWindow, TypedPersianAndEnterRunFindAndFilter)
{
    const QString word = QStringLiteral("کتاب");
    const QByteArray codes = widgets::typedCodes(word);
    std::vector<Occurrence> rows = smallTable();
    // The stored word has one letter more than the typed one, so both the locate and the filter
    // must match on its beginning.
    rows.push_back({"0K9p9u9", "{W}", "W", commentary::PrepareSearchWords(codes).SearchWord + "Z"}); // 10
    write(rows);
    open();
    testsupport::ReportCloser reports;
    w->Persia1->setFocus();
    type(w->Persia1, "/" + word);
    EXPECT_EQ(w->Persia1->codes(), "/" + codes) << testsupport::show(w->Persia1->codes());
    QTest::keyClick(w->Persia1, Qt::Key_Return);
    EXPECT_EQ(record(), 10);
    w->Persia2->setFocus();
    type(w->Persia2, word);
    // Enter on the keypad is a key of its own in Qt, apart from Return, and has to start the
    // filter as well.
    QTest::keyClick(w->Persia2, Qt::Key_Enter);
    EXPECT_EQ(panel(0), "1");
    QTest::qWait(20);
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(DictionaryWindow, EscDuringTheWalkStopsItWhereItIs)
{
    std::vector<Occurrence> rows;
    // The fillers F1000 to F1399 do not contain the word sought, which puts the one match at
    // record 401.
    for (int i = 0; i < 400; ++i)
        rows.push_back({"0K1p1u1", "{F}", "F", "F" + QByteArray::number(1000 + i)});
    rows.push_back({"0K1p1u1", "{T}", "T", "TARGET"});
    write(rows);
    open();
    w->setEventInterval(0);
    ASSERT_TRUE(w->Table1.moveToRecord(7));
    testsupport::ReportCloser reports;
    // Esc arrives after some fifty rounds of events, in the middle of the walk.
    int hops = 50;
    // Each call queues the next, so one round of events is used up per hop and the fiftieth call
    // sends Esc. It goes to the widget that has the focus at that moment, as a real key would.
    std::function<void()> hop = [&] {
        if (--hops > 0)
            QMetaObject::invokeMethod(w, hop, Qt::QueuedConnection);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    // Queued before the find, because find returns only when the walk has ended. The hops depend
    // on the walk handling events, for which the interval was set to 0.
    QMetaObject::invokeMethod(w, hop, Qt::QueuedConnection);
    find("(TEGRA");
    EXPECT_EQ(hops, 0);
    EXPECT_TRUE(w->StopSearch);
    const int reached = record();
    // The bounds show a stop in mid-table. Unlike a search that finds nothing, a stopped one stays
    // on the record it reached and reports nothing.
    EXPECT_GT(reached, 20);
    EXPECT_LT(reached, 400);
    EXPECT_EQ(w->Gauge1->value(), reached - 1);
    QTest::qWait(20);
    EXPECT_TRUE(reports.messages.isEmpty());
    // Without Esc the same walk reaches the word.
    find("(TEGRA");
    // The earlier stop must not carry over: the second walk runs through to the match.
    EXPECT_EQ(record(), 401);
}

TEST_F(DictionaryWindow, FilterOnTheWordsAndTheirAlternateSpelling)
{
    write();
    open();
    // The expected words are in table order, QAZ (record 4) before QAT (record 7), not in
    // alphabetical order. The last case has a quote and an OR in the word; if they were read as
    // syntax, rows would come through.
    const struct {
        const char* what;
        QByteArray typed;
        std::vector<QByteArray> plains;
    } cases[] = {
        {"no alternate", "AQ", {"QAZ", "QAT"}},
        {"with the alternate", testsupport::bytes({177, 'Z'}),
         {testsupport::bytes({'Z', 249, 'K'}), testsupport::bytes({'Z', 177, 'M'})}},
        {"a quote is part of the word", "A'Q", {"Q'AB"}},
        {"a quote cannot widen the filter", "A' OR KALAME_BE_ERAB='", {}},
    };
    for (const auto& c : cases) {
        testsupport::ReportCloser reports;
        filter(c.typed);
        std::vector<QByteArray> got;
        // Walks the table itself, whose first and next pass over the rows the filter hides.
        for (bool more = w->Table1.first(); more; more = w->Table1.next())
            got.push_back(plain());
        EXPECT_EQ(got, c.plains) << c.what;
        EXPECT_EQ(panel(0), QByteArray::number(qsizetype(c.plains.size()))) << c.what;
        EXPECT_EQ(w->DBGrid1->rowCount(), qint64(c.plains.size())) << c.what;
        QTest::qWait(20);
        EXPECT_EQ(reports.messages.size(), c.plains.empty() ? 1 : 0) << c.what;
    }
    // Empty: the whole table again.
    filter("   ");
    // Blanks alone count as an empty word, which removes the filter instead of matching nothing.
    EXPECT_EQ(panel(0), "9");
    EXPECT_FALSE(w->Table1.filtered());
}

TEST_F(DictionaryWindow, FilterMatchingNothingShowsZeroAndTheSecondMessage)
{
    write();
    open();
    testsupport::ReportCloser reports;
    filter("NONE");
    EXPECT_EQ(panel(0), "0");
    EXPECT_EQ(w->DBGrid1->rowCount(), 0);
    QTRY_COMPARE(reports.messages.size(), 1);
    EXPECT_TRUE(reports.messages[0].startsWith('\r'));
    // The typed word is quoted in the message as it was entered, not in the reversed form used for
    // the comparison.
    EXPECT_TRUE(reports.messages[0].contains("\r\" NONE \"\r! "));
    // The find walks only what the filter lets through.
    find("AQ");
    // "AQ" would find QAZ in the full table; under the empty filter it is reported as not found,
    // which makes the second message.
    QTRY_COMPARE(reports.messages.size(), 2);
}

TEST_F(DictionaryWindow, ShowAllEmptiesTheEditsAndTheFilter)
{
    write();
    open();
    filter("AQ");
    w->Persia1->setCodes("XYZ");
    // The button has to clear both edits as well as the filter; a word left in Persia2 would
    // suggest that the filter still applies.
    w->LMDExplorerButton4->click();
    EXPECT_TRUE(w->Persia1->codes().isEmpty());
    EXPECT_TRUE(w->Persia2->codes().isEmpty());
    EXPECT_EQ(panel(0), "9");
    EXPECT_EQ(record(), 1);
    EXPECT_EQ(w->size(), QSize(600, 350));
}

// Pixels of a cell other than the grid colour.
int inkIn(const QImage& image, const QRect& cell)
{
    int n = 0;
    // The comparison is exact, so a blended edge pixel of a letter counts as ink too.
    const QRgb panel = QColor(192, 220, 192).rgb();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            n += image.pixel(x, y) != panel;
    return n;
}

TEST_F(DictionaryWindow, NarrowCellShowsNothingAndAddressCellIsDrawn)
{
    write();
    open();
    w->DBGrid1->setColumnWidth(2, 40);
    // cellRect counts from the corner of the viewport, so the viewport is grabbed and not the
    // whole grid.
    const QImage image = w->DBGrid1->viewport()->grab().toImage();
    // The cells' inner parts, inside the grid lines.
    const QRect narrow = w->DBGrid1->cellRect(1, 2).adjusted(1, 1, -2, -2);
    const QRect address = w->DBGrid1->cellRect(1, 0).adjusted(1, 1, -2, -2);
    // A cell too narrow for its text stays blank instead of showing a cut word.
    EXPECT_EQ(inkIn(image, narrow), 0);
    EXPECT_GT(inkIn(image, address), 50);
}

TEST_F(DictionaryWindow, SearchStripPartsDoNotOverlapAtTheSmallestSize)
{
    write();
    open();
    w->resize(545, 210);
    QTRY_COMPARE(w->width(), 545);
    // From the left: close, show all; from the right: filter edit and button, find edit and button.
    const QList<QWidget*> leftToRight = {w->LMDExplorerButton2, w->LMDExplorerButton4, w->LMDExplorerButton3,
                                         w->Persia1, w->LMDExplorerButton1, w->Persia2};
    // QRect's right() is the last column inside the rectangle, so "less than" lets neighbours
    // touch but not share a pixel.
    for (qsizetype i = 1; i < leftToRight.size(); ++i)
        EXPECT_LT(leftToRight[i - 1]->geometry().right(), leftToRight[i]->geometry().left())
            << leftToRight[i]->objectName().toStdString();
    EXPECT_LE(w->Persia2->geometry().right(), w->LMDPanelFill1->width());
    EXPECT_EQ(w->Gauge1->geometry(), QRect(0, w->LMDPanelFill1->height() - 2, w->LMDPanelFill1->width(), 2));
}

TEST_F(DictionaryWindow, SentenceColumnTakesTheRest)
{
    // The sentence column gets the viewport's width less 130, 90 and 4 pixels; a viewport of 600
    // would leave it 376.
    write();
    open();
    // As first shown, and after a change of size.
    EXPECT_EQ(w->DBGrid1->columnWidth(1), w->DBGrid1->viewport()->width() - 130 - 90 - 4);
    EXPECT_GT(w->DBGrid1->columnWidth(1), 200);
    w->resize(800, 300);
    QTRY_COMPARE(w->DBGrid1->columnWidth(1), w->DBGrid1->viewport()->width() - 130 - 90 - 4);
}

// The main text as the jump sees it: the move it is asked for and its body.
struct FakeMainText {
    int unit = 0, page = 0;
    // Noted inside moveTo, because the jump state has to be set before the move and is cleared
    // again once the jump is over.
    bool pendingDuringMove = false;
    widgets::TExtColorMemo body;
    TMOJAMDATA::MainTextLink link()
    {
        // The link keeps pointers to this object and its body, so the object must live as long as
        // a jump can be made.
        TMOJAMDATA::MainTextLink l;
        l.moveTo = [this](int u, int p) {
            unit = u;
            page = p;
            pendingDuringMove = core::state().JumpPending && core::state().JumpUnit == u && core::state().JumpPage == p;
        };
        l.body = &body;
        return l;
    }
};

TEST_F(DictionaryWindow, JumpMovesTheMainTextAndPutsTheCaretAtTheWord)
{
    write();
    open();
    FakeMainText main;
    main.body.show();
    w->setMainText(main.link());
    // Record 1 has the word AAB and the anchor NEXT. AAB stands at 0, 6 and 15, and the one before
    // NEXT, at 15, is wanted. Record 2 ends with its marked word, so the first ABC is taken, at
    // 28.
    const struct {
        const char* what;
        int record, unit, page, caret;
    } cases[] = {
        {"anchor after the word: the occurrence before it", 1, 1, 10, 15},
        {"empty anchor: the first occurrence", 2, 1, 10, 28},
    };
    // Lines start at 0, 13 and 28 (CR LF between them).
    main.body.setLines({"AAB x AAB y", "z AAB NEXT BB", "ABC"});
    for (const auto& c : cases) {
        // A jump hides the window, so each case shows and activates it again.
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(w->Table1.moveToRecord(c.record));
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(main.unit, c.unit) << c.what;
        EXPECT_EQ(main.page, c.page) << c.what;
        EXPECT_TRUE(main.pendingDuringMove) << c.what;
        EXPECT_FALSE(core::state().JumpPending) << c.what;
        EXPECT_EQ(main.body.caretPosition(), c.caret) << c.what;
        EXPECT_FALSE(w->isVisible()) << c.what;
    }
}

TEST_F(DictionaryWindow, AddressWithoutNumbersIsNotJumpedTo)
{
    write();
    open();
    FakeMainText main;
    w->setMainText(main.link());
    // The address of record 9 has "X" for its page. The unit 5 in it is readable, but half an
    // address must not start a move, set the pending state or hide the window.
    ASSERT_TRUE(w->Table1.moveToRecord(9));
    w->DBGrid1DblClick();
    EXPECT_EQ(main.unit, 0);
    EXPECT_FALSE(core::state().JumpPending);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DictionaryWindow, GridFollowsKeysAndClicks)
{
    write();
    open();
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(record(), 3);
    QTest::keyClick(w->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(record(), 9);
    // The second row shown, wherever the grid has scrolled to.
    const qint64 top = w->DBGrid1->topRow();
    // Makes sure the grid has really scrolled; otherwise the click below would not test the step
    // from a place on screen to a record.
    EXPECT_GT(top, 0);
    const QRect cell = w->DBGrid1->cellRect(top + 1, 1);
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    // The row clicked is top + 1 counted from 0, so its record is top + 2.
    EXPECT_EQ(record(), top + 2);
    EXPECT_EQ(panel(2), QByteArray::number(record()));
}

TEST_F(DictionaryWindow, ColoursAndTypedWordsSurviveInTheSettings)
{
    write();
    open();
    // Codes above 127 and a quote have to come back unchanged from a settings file that is text.
    const QByteArray typed = testsupport::bytes({177, 'Z', 200, '\''});
    w->Persia1->setCodes(typed);
    w->Persia2->setCodes("/(x");
    w->ColorButton1->setColour(QColor(10, 20, 30));
    w->ColorButton2->setColour(QColor(40, 50, 60));
    w->saveSettings();
    const QString file = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR"));
    {
        // The inner block closes this reader before a new window reads the same file.
        QSettings ini(file, QSettings::IniFormat);
        EXPECT_TRUE(ini.childGroups().contains(QStringLiteral("MOJAM")));
    }
    delete w;
    w = new TMOJAMDATA;
    // The new window starts with its default red, so the colour checked further down can only come
    // from restoreSettings.
    EXPECT_EQ(w->ColorButton1->colour(), QColor(Qt::red));
    w->restoreSettings();
    EXPECT_EQ(w->Persia1->codes(), typed);
    EXPECT_EQ(w->Persia2->codes(), "/(x");
    EXPECT_EQ(w->ColorButton1->colour(), QColor(10, 20, 30));
    EXPECT_EQ(w->ColorButton2->colour(), QColor(40, 50, 60));
    EXPECT_GE(w->minimumWidth(), 545);
    EXPECT_GE(w->minimumHeight(), 210);
    // TearDown removes the registry file but not this one, and stored words would reach later
    // tests that restore settings.
    QFile::remove(file);
}

TEST_F(DictionaryWindow, ClosingGivesTheMainTextBodyTheFocus)
{
    write();
    open();
    FakeMainText main;
    // Qt gives keyboard focus to visible widgets, so the body has to be shown before the window
    // closes.
    main.body.show();
    w->setMainText(main.link());
    QApplication::setActiveWindow(w);
    w->LMDExplorerButton2->click();
    EXPECT_FALSE(w->isVisible());
    QTRY_VERIFY(main.body.hasFocus() || QApplication::focusWidget() == &main.body);
}

TEST_F(DictionaryWindow, StayOnTopKeepsThePlaceAndSize)
{
    write();
    open();
    w->setGeometry(120, 140, 640, 330);
    const QRect before = w->geometry();
    // Qt hides a widget when its window flags change, so the window must be shown again and put
    // back where it was.
    w->LMDSysMenu1Click();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), before);
}

// Ctrl+C on the grid copies the current row's sentence as readable text, its
// address read as the item, unit and page.
TEST_F(DictionaryWindow, CtrlCCopiesTheCurrentSentenceAndWhereItStands)
{
    const QString first = QStringLiteral("کتاب خوب و سخن");
    const QString second = QStringLiteral("نامه از شما");
    // The unit is looked up, not written out, so the address agrees with the unit map. The check
    // stops the test if the map gives no unit for L2.
    const int unit = core::unitMap().firstUnitOf("L2");
    ASSERT_GT(unit, 0);
    // The table holds display codes, so the copy has to turn them back into the text they were
    // encoded from.
    write({{"0K1p10u1", display::encode(first), "A", "A"},
           {"0L2p12u" + QByteArray::number(unit), display::encode(second), "B", "B"}});
    open();
    ASSERT_EQ(w->DBGrid1->currentRow(), 0);
    // The address 0K1p10u1 is read as item 1, unit 1, page 10: the unit is named before the page,
    // the reverse of their order in the address.
    EXPECT_EQ(testsupport::copyWithCtrlC(w->DBGrid1), first + QStringLiteral("\nخطبه 1، بخش 1، صفحه 10"));
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    ASSERT_EQ(w->DBGrid1->currentRow(), 1);
    EXPECT_EQ(testsupport::copyWithCtrlC(w->DBGrid1), second + QStringLiteral("\nنامه 2، بخش ") + QString::number(unit) + QStringLiteral("، صفحه 12"));
    EXPECT_EQ(record(), 2) << "the copy leaves the table on its record";
}

} // namespace
