/*
 * Drives the real book list window against small tables written to a temporary directory. Each
 * test gets a new window and error dialog, while the tables are written once for the suite and
 * shared. A test opens a list, moves the current row, and adds, sends or removes through the
 * window's own buttons, keys and handlers, then reads back the selection, the current table and
 * the emitted signals. Row numbers and codes are tied together by the generated data: by name, row
 * r holds book r + 1, and by date the order is reversed.
 */
#include "reference/book_list_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "core/table_store.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "reference/book_entry.h"
#include "report_closer.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "table-writer/table_writer.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace reference::booklist;

constexpr int kTranslationBooks = 55; // T1..T55, T41 among them
constexpr int kCommentaryBooks = 5;   // D1..D5, then N1

bool latinBook(char list, int n)
{
    // Latin books are T5, T10 and so on up to T55, and D3 alone in the other list. The tests rely
    // on these numbers when they expect a left-aligned description or a script of 1.
    return list == 'T' ? n % 5 == 0 : n == 3;
}

QByteArray code(char list, int n)
{
    return QByteArray(1, list) + QByteArray::number(n);
}

QByteArray nameOf(char list, int n)
{
    return (latinBook(list, n) ? "Name " : "m ") + code(list, n);
}

QByteArray titleOf(char list, int n)
{
    return (latinBook(list, n) ? "Title " : "o ") + code(list, n);
}

QByteArray textOf(char list, int n)
{
    // The stored text breaks its lines with CR LF; the description box gives back a plain "\n",
    // which is what the tests compare with.
    return "about " + code(list, n) + "\r\nsecond line";
}

QVariantList record(char list, int n, const QByteArray& codeText)
{
    // The values follow the field order of the bookList layout, where the title comes before the
    // name. makeEntry takes them the other way round, so the two calls must not be copied from
    // each other.
    return {QByteArray(latinBook(list, n) ? "1" : "0"), codeText, titleOf(list, n), nameOf(list, n),
            QByteArray::number(1300 + n), QByteArray(latinBook(list, n) ? "English" : "f"), textOf(list, n)};
}

// By name the books stand in code order, by date in the reverse order.
void writeList(const QString& dir, char list, int books, bool withNote)
{
    std::vector<QVariantList> rows;
    for (int n = 1; n <= books; ++n)
        rows.push_back(record(list, n, code(list, n)));
    // The note is last by name and therefore first after the reversal: with five D books it is at
    // row 5 by name and row 0 by date.
    if (withNote)
        rows.push_back(record(list, books + 1, "N1"));
    tablewriter::writeTable(dir + QLatin1Char(list) + "-AUTOR.DB", core::layouts::bookList(), rows);
    std::reverse(rows.begin(), rows.end());
    tablewriter::writeTable(dir + QLatin1Char(list) + "-DATE.DB", core::layouts::bookList(), rows);
}

class BookList : public ::testing::Test {
protected:
    // The tables are written once because the tests just read them. A test that needs other data
    // points DataRoot at a directory of its own.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString dir = s_dir->path() + "/BOOKLIST/";
        writeList(dir, 'T', kTranslationBooks, false);
        writeList(dir, 'D', kCommentaryBooks, true);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    // The order matters. The dialog is registered before the window can report anything, and the
    // program state is reset before DataRoot is set, since the reset would wipe it. The window
    // comes last because its table directory is already derived from DataRoot once it has been
    // built.
    void SetUp() override
    {
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        core::state() = core::ProgramState{};
        core::state().DataRoot = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        w = new reference::TBOOKLIST;
    }
    void TearDown() override
    {
        // The window goes first, while the dialog is still registered; the registration is then
        // cleared before the dialog it points to is deleted.
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    // The window has to be active before keys and focus can be tested. A failed ASSERT leaves just
    // this helper, and the calling test carries on.
    void open(char list)
    {
        w->openList(list);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void add(int row)
    {
        // Adding works on the current row, so the row is set first and the grid's double-click
        // handler is then called directly, without needing a visible cell to click.
        w->setCurrentRow(row);
        w->DBGrid1DblClick();
    }
    QList<QByteArray> codes() const
    {
        QList<QByteArray> c;
        for (const QByteArray& e : w->selectionList())
            c << entryCode(e);
        return c;
    }
    QByteArray expectedEntry(char list, int n) const
    {
        // Builds the entry from the same generators as the table record, so a comparison with it
        // checks that the window read the right fields and passed them in the right order.
        return makeEntry(latinBook(list, n) ? "1" : "0", code(list, n), nameOf(list, n), titleOf(list, n),
                         kindTitle(list));
    }

    static QTemporaryDir* s_dir;
    shell::TMYERRORS* dialog = nullptr;
    reference::TBOOKLIST* w = nullptr;
};
QTemporaryDir* BookList::s_dir = nullptr;

TEST_F(BookList, StartsHiddenClosedAndWithNoListChosen)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tableOpen());
    EXPECT_EQ(w->shownList(), 0);
    EXPECT_TRUE(w->TrRadioButton3->isChecked());
    // The directory is known before a table is opened, so a changed DataRoot calls for a new
    // window.
    EXPECT_EQ(w->table().directory(), core::state().DataRoot + "BOOKLIST\\");
    // With neither list checked an order button opens nothing.
    w->TrRadioButton4->click();
    EXPECT_FALSE(w->tableOpen());
    EXPECT_EQ(w->openCount(), 0);
}

TEST_F(BookList, EachListAndOrderOpensItsTableWithItsCaptions)
{
    struct Case {
        char list;
        bool byDate;
        const char* table;
        QByteArray firstCode;
        int rows;
    };
    const Case cases[] = {
        {'T', false, "T-AUTOR.DB", "T1", kTranslationBooks},
        {'T', true, "T-DATE.DB", "T55", kTranslationBooks},
        {'D', false, "D-AUTOR.DB", "D1", kCommentaryBooks + 1},
        {'D', true, "D-DATE.DB", "N1", kCommentaryBooks + 1},
    };
    // The cases run in one window, so each also checks the change from the list and order before
    // it. The first code tells the two orders apart: T1 against T55, D1 against N1.
    for (const Case& c : cases) {
        (c.byDate ? w->TrRadioButton4 : w->TrRadioButton3)->setChecked(true);
        open(c.list);
        EXPECT_EQ(w->shownList(), c.list);
        EXPECT_TRUE(w->tableOpen()) << c.table;
        EXPECT_EQ(w->currentTableName(), QString::fromLatin1(c.table));
        EXPECT_EQ(w->currentCode(), c.firstCode) << c.table;
        EXPECT_EQ(w->currentRow(), 0);
        QAbstractItemModel* m = w->DBGrid1->model();
        EXPECT_EQ(m->rowCount(), c.rows);
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), display::toScreen(nameCaption(c.list)));
        EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), display::toScreen(kindTitle(c.list)));
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), display::toScreen(dateCaption()));
        EXPECT_EQ(w->focusWidget(), w->DBGrid1);
    }
}

TEST_F(BookList, AnOrderAlreadyShownDoesNotReopenItsTable)
{
    open('D');
    ASSERT_EQ(w->currentTableName(), QStringLiteral("D-AUTOR.DB"));
    // The open counter is the witness here: a table opened again could show the same name and
    // rows, but the count would rise and the current row could be lost.
    const int opens = w->openCount();
    w->setCurrentRow(3);
    ASSERT_EQ(w->currentCode(), "D4");
    // The buttons already checked, and a column title (which checks the name order).
    w->TrRadioButton3->click();
    w->TrRadioButton1->click();
    w->DBGrid1->horizontalHeader()->sectionClicked(1);
    w->openList('D');
    EXPECT_EQ(w->openCount(), opens);
    EXPECT_EQ(w->currentCode(), "D4");
    EXPECT_EQ(w->currentRow(), 3);

    w->TrRadioButton4->click();
    // A real change of order opens exactly one table; the second click on the same button below
    // adds nothing to the count.
    EXPECT_EQ(w->openCount(), opens + 1);
    EXPECT_EQ(w->currentTableName(), QStringLiteral("D-DATE.DB"));
    w->setCurrentRow(2);
    w->TrRadioButton4->click();
    EXPECT_EQ(w->openCount(), opens + 1);
    EXPECT_EQ(w->currentRow(), 2);
    // A column title goes back to the name order.
    w->DBGrid1->horizontalHeader()->sectionClicked(3);
    EXPECT_TRUE(w->TrRadioButton3->isChecked());
    EXPECT_EQ(w->currentTableName(), QStringLiteral("D-AUTOR.DB"));
    EXPECT_EQ(w->openCount(), opens + 2);
}

TEST_F(BookList, ClosingClosesTheTableAndTheCommandOpensItAgain)
{
    open('T');
    w->close();
    EXPECT_FALSE(w->tableOpen());
    // The table name outlives the closing, so it can't be used to tell whether a table is open;
    // tableOpen is the test for that.
    EXPECT_EQ(w->currentTableName(), QStringLiteral("T-AUTOR.DB"));
    open('T');
    EXPECT_TRUE(w->tableOpen());
    EXPECT_EQ(w->currentCode(), "T1");
}

TEST_F(BookList, AMissingTableIsReportedOnce)
{
    testsupport::ReportCloser closer;
    QTemporaryDir empty;
    core::state().DataRoot = platform::toComposedPath(empty.path()) + QLatin1Char('\\');
    // The window from SetUp was built for the full data directory, so it is replaced by one built
    // after DataRoot was changed.
    delete w;
    w = new reference::TBOOKLIST;
    open('T');
    EXPECT_FALSE(w->tableOpen());
    // Comparing the whole list checks the text and also that there was just one report.
    EXPECT_EQ(closer.messages, QList<QByteArray>{shell::messages::tableOpenFailed("ACTIVE")});
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    // Adding does nothing while the table is closed.
    w->DBGrid1DblClick();
    EXPECT_TRUE(w->selectionList().isEmpty());
}

TEST_F(BookList, AddingBuildsTheEntryWithTheKindTitleOfTheList)
{
    open('T');
    add(6);  // T7, Persian
    add(14); // T15, Latin
    open('D');
    add(2); // D3, Latin
    add(3); // D4, Persian
    const QList<QByteArray> expected{expectedEntry('T', 7), expectedEntry('T', 15), expectedEntry('D', 3),
                                     expectedEntry('D', 4)};
    // The entries of both lists share one selection in the order they were added, each with the
    // kind title of the list it came from.
    EXPECT_EQ(w->selectionList(), expected);
    EXPECT_EQ(w->selectionList().at(0),
              "0{T7} m T7 : o T7 - " + kindTitle('T'));
    EXPECT_EQ(w->selectionList().at(2), "1{D3} Name D3 : Title D3 - " + kindTitle('D'));
}

TEST_F(BookList, ABookAlreadyChosenAddsNothingAndChoosesItsEntry)
{
    open('T');
    add(1);
    add(2);
    add(3);
    // Clearing the choice first makes sure that the index 1 found below was set by the refused
    // second add of T3.
    w->setSelectedEntry(-1);
    add(2);
    EXPECT_EQ(codes(), (QList<QByteArray>{"T2", "T3", "T4"}));
    EXPECT_EQ(w->selectedEntry(), 1);
    // The same book in the other order is the same code.
    w->TrRadioButton4->click();
    w->setSelectedEntry(-1);
    // By date row r holds book 55 - r, so row 55 - 4 = 51 is T4.
    add(kTranslationBooks - 4); // T4 by date
    ASSERT_EQ(w->currentCode(), "T4");
    EXPECT_EQ(codes(), (QList<QByteArray>{"T2", "T3", "T4"}));
    EXPECT_EQ(w->selectedEntry(), 2);
    // A new book is appended and the choice stays.
    add(0);
    EXPECT_EQ(codes(), (QList<QByteArray>{"T2", "T3", "T4", "T55"}));
    EXPECT_EQ(w->selectedEntry(), 2);
}

TEST_F(BookList, TheFiftiethIsAcceptedAndTheFiftyFirstRefused)
{
    testsupport::ReportCloser closer;
    open('T');
    // Rows 0 to 50 are 51 books. Without T41 at row 40 that leaves exactly 50 entries, the last of
    // them T51.
    for (int row = 0; row <= 50; ++row)
        if (row != 40) // T41
            add(row);
    ASSERT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(codes().last(), "T51");
    EXPECT_TRUE(closer.messages.isEmpty());

    add(51);
    EXPECT_EQ(closer.messages, QList<QByteArray>{limitMessage()});
    EXPECT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(findCode(w->selectionList(), "T52"), -1);
    // Full, even a book already chosen gives the message.
    add(0);
    // The limit is tested before the search for a duplicate, so T1, although already in the
    // selection, brings the message a second time.
    EXPECT_EQ(closer.messages.size(), 2);
    // Enter at 50 neither adds nor moves.
    w->setCurrentRow(52);
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    // Enter differs from a double click at the limit: it stays silent, and the current row remains
    // at T53.
    EXPECT_EQ(closer.messages.size(), 2);
    EXPECT_EQ(w->currentRow(), 52);

    // Removing the first entry, T1, brings the selection down to 49, so T52 now fits as the
    // fiftieth and T2 becomes the first.
    w->setSelectedEntry(0);
    w->LMDOfficeButton5->click();
    add(51);
    EXPECT_EQ(closer.messages.size(), 2);
    EXPECT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(codes().first(), "T2");
    EXPECT_EQ(codes().last(), "T52");
}

TEST_F(BookList, TheTwoNotesAreNeverChosenAndTheReportDoesNotWait)
{
    struct Case {
        char list;
        int row;
        QByteArray code;
    };
    // Row 40 by name is T41. In the other list the five books fill rows 0 to 4, so row 5 is N1.
    const Case cases[] = {{'T', 40, "T41"}, {'D', kCommentaryBooks, "N1"}};
    for (const Case& c : cases) {
        open(c.list);
        add(c.row);
        ASSERT_EQ(w->currentCode(), c.code);
        // Reported without waiting: the call has returned with the dialog up.
        EXPECT_TRUE(dialog->isVisible()) << c.code.constData();
        EXPECT_EQ(dialog->message(), notSelectableMessage());
        EXPECT_TRUE(w->selectionList().isEmpty());
        // The dialog is dismissed so that its visibility in the next case comes from a new report.
        dialog->Button1->click();
    }
}

TEST_F(BookList, EnterAddsAndMovesToTheNextBook)
{
    open('T');
    w->setCurrentRow(38);
    w->DBGrid1->setFocus();
    // Starting at T39, the three presses meet T39, T40 and T41. The middle press uses the keypad's
    // Enter, which Qt reports as a different key from Return.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w->DBGrid1, i == 1 ? Qt::Key_Enter : Qt::Key_Return);
    dialog->Button1->click(); // T41 was refused without waiting
    EXPECT_EQ(codes(), (QList<QByteArray>{"T39", "T40"}));
    // The refused T41 is passed over as well: three presses from row 38 end on row 41, so a note
    // doesn't stop someone working down the list with Enter.
    EXPECT_EQ(w->currentRow(), 41);
    EXPECT_EQ(w->currentCode(), "T42");
    EXPECT_EQ(w->DBMemo1->toPlainText(), display::toScreen("about T42\nsecond line"));
    // On the last book Enter adds and stays.
    w->setCurrentRow(kTranslationBooks - 1);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(codes().last(), "T55");
    EXPECT_EQ(w->currentRow(), kTranslationBooks - 1);
}

TEST_F(BookList, SelectAllSkipsTheNotesStopsAtFiftyAndReturns)
{
    testsupport::ReportCloser closer;
    open('D');
    // D1 is already chosen when everything is selected, and must still appear just once and in its
    // place.
    add(0);
    w->setCurrentRow(2);
    w->LMDOfficeButton6->click();
    EXPECT_EQ(codes(), (QList<QByteArray>{"D1", "D2", "D3", "D4", "D5"}));
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(w->currentCode(), "D3");
    EXPECT_TRUE(closer.messages.isEmpty());
    // The note N1 is left out without a report, unlike a direct attempt to add it.
    EXPECT_FALSE(dialog->isVisible());

    open('T');
    w->setCurrentRow(10);
    w->LMDOfficeButton6->click();
    // The five D entries from before are gone: selecting all starts from an empty selection.
    // Otherwise just 45 translations would fit and the first code would not be T1.
    ASSERT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(codes().first(), "T1");
    EXPECT_EQ(findCode(w->selectionList(), "T41"), -1);
    EXPECT_EQ(codes().last(), "T51");
    // T52 to T55 each gave the limit message.
    EXPECT_EQ(closer.messages, QList<QByteArray>(4, limitMessage()));
    // The run through the table ends with the current book restored, here row 10, which is T11.
    EXPECT_EQ(w->currentCode(), "T11");
}

TEST_F(BookList, ADoubleClickedEntrySwitchesToItsListAndLocatesTheBook)
{
    struct Case {
        const char* what;
        char shown;
        bool byDate;
        int entry;
        char list;
        const char* table;
        QByteArray code;
    };
    const Case cases[] = {
        {"translation from list D", 'D', false, 0, 'T', "T-AUTOR.DB", "T9"},
        {"translation from list D by date", 'D', true, 0, 'T', "T-DATE.DB", "T9"},
        {"commentary from list T", 'T', false, 2, 'D', "D-AUTOR.DB", "D4"},
        {"commentary from list T by date", 'T', true, 2, 'D', "D-DATE.DB", "D4"},
        {"in the list shown", 'T', false, 1, 'T', "T-AUTOR.DB", "T30"},
    };
    w->resize(600, 400);
    for (const Case& c : cases) {
        // The order and the selection are set again for each case, since the window keeps both
        // from the case before.
        w->TrRadioButton3->setChecked(true);
        w->setSelectionList({expectedEntry('T', 9), expectedEntry('T', 30), expectedEntry('D', 4)});
        open(c.shown);
        // Pending events are handled first, so that the entry's rectangle is measured on a
        // finished layout.
        QTest::qWait(0);
        (c.byDate ? w->TrRadioButton4 : w->TrRadioButton3)->click();
        // The grid is moved to a row that holds none of the expected books, so the right code
        // below has to come from locating it.
        w->setCurrentRow(1);
        w->setSelectedEntry(c.entry);
        QListWidgetItem* item = w->PGridListBox2->item(c.entry);
        // A click outside the viewport would miss the entry, so its position is checked before the
        // mouse events are sent.
        ASSERT_TRUE(w->PGridListBox2->viewport()->rect().contains(w->PGridListBox2->visualItemRect(item).center()));
        const QPoint onItem = w->PGridListBox2->visualItemRect(item).center();
        // A double click starts with a click.
        QTest::mouseClick(w->PGridListBox2->viewport(), Qt::LeftButton, {}, onItem);
        QTest::mouseDClick(w->PGridListBox2->viewport(), Qt::LeftButton, {}, onItem);
        EXPECT_EQ(w->shownList(), c.list) << c.what;
        EXPECT_EQ(w->currentTableName(), QString::fromLatin1(c.table)) << c.what;
        EXPECT_EQ(w->currentCode(), c.code) << c.what;
        // Locating a book reads the selection and leaves its entries in place.
        EXPECT_EQ(w->selectionList().size(), 3) << c.what;
        const int row = w->currentRow();
        // The user role of the name column gives the stored bytes rather than the display text.
        // Comparing them with the name made for the code shows that the grid's model and the
        // current record stand on the same book.
        EXPECT_EQ(w->DBGrid1->model()->index(row, 2).data(Qt::UserRole).toByteArray(),
                  nameOf(c.code[0], c.code.mid(1).toInt()))
            << c.what;
    }
}

TEST_F(BookList, EnterOnAnEntryLocatesItsBook)
{
    open('T');
    // The list on show is T while the entry is D2, so Enter has to change the list before it can
    // find the book.
    w->setSelectionList({expectedEntry('T', 12), expectedEntry('D', 2)});
    w->setSelectedEntry(1);
    w->PGridListBox2->setFocus();
    QTest::keyClick(w->PGridListBox2, Qt::Key_Return);
    EXPECT_EQ(w->shownList(), 'D');
    EXPECT_EQ(w->currentCode(), "D2");
    EXPECT_EQ(w->selectionList().size(), 2);
}

TEST_F(BookList, KeysOrderAndPruneTheSelection)
{
    struct Case {
        const char* what;
        int selected;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QList<int> order; // book numbers after the key
        int selectedAfter;
    };
    // Shift with Home or End swaps the entry with the first or last one and does not push the
    // others along: from 1 2 3 4, Home on the third gives 3 2 1 4. The choice follows the moved
    // entry. After a delete the index stays, now on the following entry, or becomes -1 if the last
    // one was removed.
    const Case cases[] = {
        {"shift up", 2, Qt::Key_Up, Qt::ShiftModifier, {1, 3, 2, 4}, 1},
        {"shift down", 1, Qt::Key_Down, Qt::ShiftModifier, {1, 3, 2, 4}, 2},
        {"shift home", 2, Qt::Key_Home, Qt::ShiftModifier, {3, 2, 1, 4}, 0},
        {"shift end", 1, Qt::Key_End, Qt::ShiftModifier, {1, 4, 3, 2}, 3},
        {"shift up on the first", 0, Qt::Key_Up, Qt::ShiftModifier, {1, 2, 3, 4}, 0},
        {"shift down on the last", 3, Qt::Key_Down, Qt::ShiftModifier, {1, 2, 3, 4}, 3},
        {"up alone moves the choice only", 2, Qt::Key_Up, Qt::NoModifier, {1, 2, 3, 4}, 1},
        {"ctrl shift up is not a move", 2, Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, {1, 2, 3, 4}, -2},
        {"delete", 1, Qt::Key_Delete, Qt::NoModifier, {1, 3, 4}, 1},
        {"delete the last", 3, Qt::Key_Delete, Qt::NoModifier, {1, 2, 3}, -1},
    };
    open('T');
    for (const Case& c : cases) {
        QList<QByteArray> entries;
        for (int n = 1; n <= 4; ++n)
            entries << expectedEntry('T', n);
        // Each case starts from the same four entries, so the result of one key does not feed the
        // next.
        w->setSelectionList(entries);
        w->setSelectedEntry(c.selected);
        w->PGridListBox2->setFocus();
        QTest::keyClick(w->PGridListBox2, c.key, c.mods);
        QList<QByteArray> expected;
        for (int n : c.order)
            expected << expectedEntry('T', n);
        EXPECT_EQ(w->selectionList(), expected) << c.what;
        // A selectedAfter of -2 means that the case leaves the choice unchecked; -1 can't serve
        // for that, as it is the real value for no choice.
        if (c.selectedAfter != -2) {
            EXPECT_EQ(w->selectedEntry(), c.selectedAfter) << c.what;
        }
    }
}

TEST_F(BookList, SendingHandsTheEntriesInOrderToTheWindowAndEmptiesTheSelection)
{
    open('T');
    // The array is indexed by window number, so slot 0 is not used. The callback holds it by
    // reference, which lets a later change to shows[1] reach the window without setting the
    // callback again.
    bool shows[3] = {false, false, false};
    w->setWindowShowsWork([&shows](int window) { return shows[window]; });
    QSignalSpy spy(w, &reference::TBOOKLIST::sendToWindow);
    add(4);
    add(1);
    add(9);
    w->LMDOfficeButton2->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    // Rows 4, 1 and 9 are T5, T2 and T10. The signal carries them in the order they were added,
    // not in table order.
    EXPECT_EQ(spy.at(0).at(1).value<QList<QByteArray>>(),
              (QList<QByteArray>{expectedEntry('T', 5), expectedEntry('T', 2), expectedEntry('T', 10)}));
    EXPECT_TRUE(w->selectionList().isEmpty());
    EXPECT_EQ(w->Gauge1->value(), 0);
    // This button leaves the list open, unlike the one that sends and closes.
    EXPECT_TRUE(w->isVisible());

    // Empty, to a window without a work: nothing; with a work: it reads its own list again.
    w->LMDOfficeButton1->click();
    EXPECT_EQ(spy.size(), 1);
    shows[1] = true;
    w->LMDOfficeButton1->click();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
    // An empty list in the signal is a meaningful value, so a receiver must not take it for a
    // missing argument.
    EXPECT_TRUE(spy.at(1).at(1).value<QList<QByteArray>>().isEmpty());
}

TEST_F(BookList, SendAndCloseChoosesTheFirstFreeWindowElseTheListsOwn)
{
    struct Case {
        const char* what;
        char list;
        bool shows1, shows2;
        int window;
    };
    // Window 1 is taken if it shows no work, then window 2. When both are full the list decides: D
    // goes to window 1 and T to window 2. The list has no say while a window is free, as the case
    // with list D and window 2 shows.
    const Case cases[] = {
        {"both free", 'T', false, false, 1},
        {"window 1 full", 'D', true, false, 2},
        {"window 2 full", 'T', false, true, 1},
        {"both full, list D", 'D', true, true, 1},
        {"both full, list T", 'T', true, true, 2},
    };
    for (const Case& c : cases) {
        open(c.list);
        w->setWindowShowsWork([&c](int window) { return window == 1 ? c.shows1 : c.shows2; });
        add(1);
        add(0);
        // The selection is copied before the click because sending empties it.
        const QList<QByteArray> chosen = w->selectionList();
        // A new spy for each case starts its count at zero, so exactly one signal per click can be
        // required.
        QSignalSpy spy(w, &reference::TBOOKLIST::sendToWindow);
        w->LMDOfficeButton4->click();
        ASSERT_EQ(spy.size(), 1) << c.what;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.window) << c.what;
        EXPECT_EQ(spy.at(0).at(1).value<QList<QByteArray>>(), chosen) << c.what;
        EXPECT_TRUE(w->selectionList().isEmpty()) << c.what;
        EXPECT_FALSE(w->isVisible()) << c.what;
        EXPECT_FALSE(w->tableOpen()) << c.what;
    }
    // Nothing chosen: it only closes, even over windows with works.
    open('T');
    // Both windows report a work, yet nothing is sent. An empty selection means a reread for the
    // plain send buttons but just a close for this one.
    w->setWindowShowsWork([](int) { return true; });
    QSignalSpy spy(w, &reference::TBOOKLIST::sendToWindow);
    w->LMDOfficeButton4->click();
    EXPECT_EQ(spy.size(), 0);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(BookList, TheSelectionOutlivesTheWindowAndClears)
{
    open('T');
    add(0);
    add(1);
    w->close();
    open('D');
    // The selection belongs to the window object and not to the open table, so closing and
    // changing the list leave it as it was.
    EXPECT_EQ(codes(), (QList<QByteArray>{"T1", "T2"}));
    w->setSelectedEntry(0);
    w->LMDOfficeButton5->click();
    EXPECT_EQ(codes(), QList<QByteArray>{"T2"});
    // With T1 removed, T2 moves up to index 0 and is the chosen entry, so repeated removal works
    // its way through the list.
    EXPECT_EQ(w->selectedEntry(), 0);
    w->LMDOfficeButton11->click();
    EXPECT_TRUE(w->selectionList().isEmpty());
    // Remove with nothing chosen does nothing.
    add(0);
    // Adding to the emptied selection may set a choice, so it is cleared explicitly before the
    // button is tried.
    w->setSelectedEntry(-1);
    w->LMDOfficeButton5->click();
    EXPECT_EQ(codes(), QList<QByteArray>{"D1"});
}

TEST_F(BookList, TheDescriptionFollowsTheBookOnTheSideOfItsScript)
{
    open('T');
    w->resize(600, 300);
    QTest::qWait(0);
    const int paneWidth = w->MemoPane->width();
    struct Case {
        int row;
        bool latin;
    };
    // The rows alternate between Latin (T5, T10) and Persian (T6, T1), so position, alignment and
    // font are checked as they change in both directions.
    for (const Case c : {Case{4, true}, Case{5, false}, Case{9, true}, Case{0, false}}) {
        w->setCurrentRow(c.row);
        const int n = c.row + 1;
        const QByteArray text = "about " + code('T', n) + "\nsecond line";
        const Qt::Alignment align = w->DBMemo1->document()->defaultTextOption().alignment();
        if (c.latin) {
            EXPECT_EQ(w->DBMemo1->toPlainText(), QString::fromLatin1(text));
            EXPECT_EQ(align, Qt::AlignLeft) << n;
            EXPECT_EQ(w->DBMemo1->x(), 0) << n;
            EXPECT_EQ(w->DBMemo1->font().family(), QStringLiteral("Verdana"));
        } else {
            EXPECT_EQ(w->DBMemo1->toPlainText(), display::toScreen(text));
            EXPECT_EQ(align, Qt::AlignRight) << n;
            // The box is 1500 wide whatever the pane's width, and for Persian its right edge is
            // kept at the pane's right edge. In a pane of 400, for example, x would be 400 - 1500
            // = -1100, with the start of each line in view.
            EXPECT_EQ(w->DBMemo1->x(), paneWidth - 1500) << n;
            EXPECT_EQ(w->DBMemo1->font().family(), QStringLiteral("sarv_nur_mnu1"));
        }
        EXPECT_EQ(w->DBMemo1->width(), 1500);
    }
}

TEST_F(BookList, TheLastColumnFillsTheGridAndTheLayoutRestores)
{
    open('T');
    w->resize(620, 320);
    QTest::qWait(0);
    // Measured anew at each call, so the later checks use the column widths of that moment.
    const auto fixed = [this] {
        return w->DBGrid1->columnWidth(0) + w->DBGrid1->columnWidth(1) + w->DBGrid1->columnWidth(2);
    };
    EXPECT_EQ(fixed(), 90 + 70 + 190);
    // The last column takes what the other three leave of the viewport, less 4 pixels.
    EXPECT_EQ(w->DBGrid1->columnWidth(3), w->DBGrid1->viewport()->width() - fixed() - 4);
    // Both splitters are moved away from their default positions first, so that the sizes below
    // must come from the restore button.
    w->LMD2PaneSplitCtrl1->setSizes({100, 500});
    w->SherlockPane1->setSizes({40, 200});
    w->LMDOfficeButton3->click();
    EXPECT_EQ(w->LMD2PaneSplitCtrl1->sizes().value(0), 233);
    EXPECT_NEAR(w->SherlockPane1->sizes().value(0), w->SherlockPane1->height() / 2, 1);
    EXPECT_EQ(w->DBGrid1->columnWidth(3), w->DBGrid1->viewport()->width() - fixed() - 4);
    w->close();
    // Closing leaves the last column a further 16 pixels narrower than the open layout does.
    EXPECT_EQ(w->DBGrid1->columnWidth(3), w->DBGrid1->viewport()->width() - fixed() - 4 - 16);
}

TEST_F(BookList, TheOrderButtonsAreKeptInTheSettings)
{
    open('D');
    w->TrRadioButton4->click();
    w->saveSettings();
    const QString file = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1"));
    {
        // The block ends the life of this QSettings object before a new window reads the same
        // file.
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("BOOKLIST"));
        EXPECT_EQ(s.value(QStringLiteral("TrRadioButton3.Checked")).toString(), shell::boolText(false));
        EXPECT_EQ(s.value(QStringLiteral("TrRadioButton4.Checked")).toString(), shell::boolText(true));
    }
    delete w;
    w = new reference::TBOOKLIST;
    // A new window starts in name order. That is checked first, so that the date order found
    // afterwards can be credited to restoreSettings.
    ASSERT_TRUE(w->TrRadioButton3->isChecked());
    w->restoreSettings();
    EXPECT_TRUE(w->TrRadioButton4->isChecked());
    EXPECT_FALSE(w->TrRadioButton3->isChecked());
    open('T');
    // The restored button takes effect on the next open: the list is opened straight from its date
    // table.
    EXPECT_EQ(w->currentTableName(), QStringLiteral("T-DATE.DB"));
    // The settings file lies outside the temporary directory, so it has to be removed here or a
    // later restore would find it.
    QFile::remove(file);
}

TEST_F(BookList, EscapeCloses)
{
    open('T');
    // The key goes to the grid, which shows that Escape reaches the window even while a child has
    // the focus.
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tableOpen());
}

} // namespace
