/*
 * Drives the translation window over small works written to a temporary directory and pins the
 * text rules it builds on. An entry handed to receiveSelection picks its reader by its script
 * character ('0' for Table1 and AMemo1, '1' for Table2 and CDBRichEdit1) and its table by its
 * code, while SyncWithMainText supplies the unit whose pages are shown. Tests call handlers or
 * send keys, then read back the reader, the box and the status panels. The window relies on the
 * registered error dialog and the global program state, so the fixture prepares both before a
 * window is made. Printing is observed through a probe in place of the preview.
 */
#include "commentary/translation_window.h"
#include "widgets/page_printer.h"

#include "commentary/translation_rules.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "shell/error_dialog.h"
#include "table-writer/table_writer.h"
#include "test_support.h"
#include "widgets/colour_memo.h"
#include "widgets/font_panel.h"
#include "widgets/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <utility>

namespace {

using commentary::TSHARH_TARJOMEH;
using commentary::WorkEntry;

// The text is built from the record's key, for example "T7 unit 2 page 11", so a page of the wrong
// work, unit or number shows up in the comparison.
QByteArray pageText(const char* work, int unit, int page)
{
    return QByteArray(work) + " unit " + QByteArray::number(unit) + " page " + QByteArray::number(page);
}

// Work "T7" (right to left): unit 1 one page; unit 2 three pages; unit 3 a
// page outside the printed work; unit 4 an empty page of no item.
// Work "T15" (left to right): unit 1 two pages; unit 2 one empty page.
void writeWorks(const QString& root)
{
    // The rows hold unit, page, item code, volume and text; rows with the same unit are its pages.
    // The file name is the book code without its first letter, so "T7" is read from 7.DB.
    const QString all = root + "/OTHERDATA/ALLDATA/";
    tablewriter::writeTable(all + "7.DB", core::layouts::workText(),
                            {{1, 10, QByteArray("K1"), 1, pageText("T7", 1, 10)},
                             {2, 11, QByteArray("K1"), 0, pageText("T7", 2, 11) + "\r\nsecond line"},
                             {2, 12, QByteArray("K1"), 0, pageText("T7", 2, 12)},
                             {2, 13, QByteArray("K1"), 0, pageText("T7", 2, 13)},
                             {3, 2000, QByteArray("K2"), 2, pageText("T7", 3, 2000)},
                             {4, 14, QByteArray("S2000"), 2, QByteArray()}},
                            {"U"});
    tablewriter::writeTable(all + "15.DB", core::layouts::workText(),
                            {{1, 3, QByteArray("L4"), 1, pageText("T15", 1, 3)},
                             {1, 4, QByteArray("L4"), 1, pageText("T15", 1, 4)},
                             {2, 5, QByteArray("L4"), 1, QByteArray()}},
                            {"U"});
    // Beside ALLDATA: what a name that leaves the directory would open.
    tablewriter::writeTable(root + "/OTHERDATA/BAIT.DB", core::layouts::workText(),
                            {{1, 1, QByteArray("K1"), 1, QByteArray("bait")}}, {"U"});
}

QByteArray kindTitle()
{
    return display::caption("ترجمه");
}

// Builds an entry in the form the book list sends: '0', "T7" and "Persian" give "0{T7} Persian :
// title of Persian - " followed by the kind. The blanks around the name matter, because
// WorkEntry::name keeps them.
QByteArray entry(char script, const QByteArray& code, const QByteArray& name)
{
    return QByteArray(1, script) + "{" + code + "} " + name + " : title of " + name + " - " + kindTitle();
}

const QByteArray kPersian = entry('0', "T7", "Persian");
const QByteArray kLatin = entry('1', "T15", "Latin");
// Well formed, but no 33.DB is written, so opening it fails for want of the table and not because
// of its code.
const QByteArray kMissing = entry('0', "D33", "Missing");

// Uses the same formatting function as the window, so the window tests check which record values
// reach the panel. The format itself is pinned separately, with literal pieces, in the
// PositionPanel test.
QByteArray expectedPosition(const QByteArray& page, const QByteArray& code, int volume, int count, bool empty,
                            const QByteArray& placeholder = "...")
{
    commentary::PositionRecord r;
    r.page = page;
    r.code = code;
    r.volume = volume;
    r.count = count;
    r.textEmpty = empty;
    return commentary::positionText(r, TSHARH_TARJOMEH::positionCaptions(), placeholder);
}

// Each test gets a fresh fixture object and thus starts with no window; the tables on disk are
// shared by the whole suite. A test that opens several windows must delete the current one and
// reset w before it calls read again, since open overwrites the pointer.
class TranslationWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Written once for the suite, so a test must not change the tables: later tests count on
        // the same pages.
        s_dir = new QTemporaryDir;
        writeWorks(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        // The dialog is registered before any window exists, so a failed opening has somewhere to
        // report to.
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        // Global state outlives a test. It is reset first, which also clears DataRoot, and
        // DataRoot is then pointed at the temporary works, in backslash form with a closing
        // separator.
        core::state() = core::ProgramState{};
        core::state().DataRoot = platform::toComposedPath(s_dir->path()) + QStringLiteral("\\OTHERDATA\\");
    }
    void TearDown() override
    {
        // The window goes first, while the dialog is still registered; the dialog is unregistered
        // before it is deleted so that no dangling pointer stays behind. Deleting a null w is
        // harmless, which is why tests that delete it themselves set it to null.
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The window has to
    // be active for the tests that work with focus and keys.
    void open(int number = 1)
    {
        w = new TSHARH_TARJOMEH(number);
        w->resize(800, 400);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The book list's send of `entries` with the main text on `unit`.
    void read(const QList<QByteArray>& entries, int unit, int number = 1)
    {
        open(number);
        // The unit is given while the box is still blank. The window opens nothing yet but
        // remembers it, and receiveSelection then opens the first entry on that unit.
        w->SyncWithMainText(unit, 7);
        w->receiveSelection(entries);
    }
    // Panel 0 holds the position text; panel 1, read directly by the tests, holds the work line.
    QByteArray position() const { return w->FriendlyStatusBar1->panelText(0); }
    QByteArray memoText() const { return w->AMemo1->text(); }

    static QTemporaryDir* s_dir;
    shell::TMYERRORS* dialog = nullptr;
    TSHARH_TARJOMEH* w = nullptr;
};
QTemporaryDir* TranslationWindow::s_dir = nullptr;

TEST(WorkEntryParts, NameCodeTableAndWorkLine)
{
    // The code is what stands between the braces, and the table name is that code without its
    // first letter. The name runs from the closing brace to the colon and keeps its blanks, so
    // callers that want it bare must trim it.
    const QByteArray e = "0{T41} Some One : A Title - kind";
    EXPECT_EQ(WorkEntry::script(e), '0');
    EXPECT_EQ(WorkEntry::bookCode(e), "T41");
    EXPECT_EQ(WorkEntry::tableName(e), "41");
    EXPECT_EQ(WorkEntry::workLine(e), " Some One : A Title - kind");
    EXPECT_EQ(WorkEntry::name(e), " Some One ");
    // No colon: the name runs to the end; no braces: no code.
    EXPECT_EQ(WorkEntry::name("1{D5} only"), " only");
    EXPECT_EQ(WorkEntry::bookCode("0 T7 x"), "");
    // An empty entry gives a zero character instead of reading its first byte.
    EXPECT_EQ(WorkEntry::script(""), '\0');
}

TEST(PositionPanel, TheRulesOfPageKindAndVolume)
{
    const commentary::PositionCaptions cap = TSHARH_TARJOMEH::positionCaptions();
    const QByteArray sermon = " : " + cap.kind('K');
    const QByteArray saying = " : " + cap.kind('S');
    // The record's values are in the order page, code, volume, count, empty text.
    struct Case {
        commentary::PositionRecord record;
        QByteArray placeholder;
        QByteArray expected;
    };
    const QByteArray count3 = "3 : " + cap.records + " - ";
    // The kind label brings its own leading blank, as the kindLabel check below shows. With "K7"
    // the middle reads " - 7 : kind - "; with "K2000" the label is empty and the same joints leave
    // " - - ". "s9" shows that the letter may be lower case, and " x5 " that an unknown letter is
    // trimmed, raised to upper case and put behind its number.
    const Case cases[] = {
        {{"12", "K7", 2, 3, false}, "...", count3 + "12 : " + cap.page + " - 7" + sermon + " - 2 : " + cap.volume},
        // No page: the panel is empty, whatever else the record holds.
        {{"2000", "K7", 2, 3, false}, "...", ""},
        // The number 2000 leaves out the kind label.
        {{"12", "K2000", 2, 3, false}, "...", count3 + "12 : " + cap.page + " - - 2 : " + cap.volume},
        // Volume 0: the text ends in " - ".
        {{"12", "K7", 0, 3, false}, "...", count3 + "12 : " + cap.page + " - 7" + sermon + " - "},
        // An empty page shows the placeholder for the page part.
        {{"12", "s9", 1, 3, true}, "....", count3 + ".... - 9" + saying + " - 1 : " + cap.volume},
        // A letter of no kind stays as it is.
        {{"12", " x5 ", 0, 3, false}, "...", count3 + "12 : " + cap.page + " - 5X - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentary::positionText(c.record, cap, c.placeholder), c.expected)
            << c.record.page.toStdString() << " " << c.record.code.toStdString();
    EXPECT_EQ(commentary::kindLabel("K12", cap), " 12" + sermon);
    EXPECT_EQ(commentary::kindLabel("H2000", cap), "");
}

TEST(StatusText, ALongTextKeepsItsEnd)
{
    // One unit of width a character.
    const auto width = [](const QByteArray& t) { return qreal(t.size()); };
    struct Case {
        QByteArray text;
        qreal room;
        QByteArray expected;
    };
    // The test for fitting includes the three dots: 8 characters and 3 dots need 11, so a room of
    // 10 already cuts and keeps 7 characters from the end. A room of 12 keeps 9, "le - kind". The
    // dots are the least that is returned, even for an empty text or a room too small for them.
    const Case cases[] = {
        {"short", 20, "short"},
        {"abcdefgh", 11, "abcdefgh"}, // fits with "..." after it
        {"abcdefgh", 10, "...bcdefgh"}, // fits alone, not with "..."
        {"the name : the title - kind", 12, "...le - kind"},
        {"abc", 2, "..."},
        {"", 0, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentary::cutFromStart(c.text, c.room, width), c.expected) << c.text.toStdString();
}

TEST_F(TranslationWindow, AOnePageUnitDisablesBothButtonsAndALongerOneEnablesBoth)
{
    // The first entry is opened at once and the second only listed, so the Latin table must stay
    // closed.
    read({kPersian, kLatin}, 1);
    ASSERT_TRUE(w->Table1.isOpen());
    EXPECT_FALSE(w->Table2.isOpen());
    EXPECT_TRUE(w->AMemo1->isVisibleTo(w));
    EXPECT_FALSE(w->CDBRichEdit1->isVisibleTo(w));
    EXPECT_EQ(memoText(), pageText("T7", 1, 10));
    EXPECT_FALSE(w->BADI->isEnabled());
    EXPECT_FALSE(w->GHABLI->isEnabled());
    EXPECT_EQ(position(), expectedPosition("10", "K1", 1, 1, false));
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kPersian));
    EXPECT_EQ(w->FriendlyStatusBar1->panelText(1), WorkEntry::workLine(kPersian));

    // Both buttons depend on the number of pages in the unit, not on the place within it: previous
    // is enabled although the unit's first page is shown.
    w->SyncWithMainText(2, 8);
    EXPECT_TRUE(w->BADI->isEnabled());
    EXPECT_TRUE(w->GHABLI->isEnabled());
    EXPECT_EQ(memoText(), pageText("T7", 2, 11) + "\r\nsecond line");
    EXPECT_EQ(position(), expectedPosition("11", "K1", 0, 3, false));
}

TEST_F(TranslationWindow, NextOnTheLastPageStaysAndDisablesNext)
{
    read({kPersian}, 2);
    // The unit starts on page 11, so two steps reach page 13, the last. Next is not disabled on
    // arrival but by the third call, which finds nowhere to go and leaves the page as it is.
    w->BADIClick();
    EXPECT_EQ(memoText(), pageText("T7", 2, 12));
    w->BADIClick();
    EXPECT_EQ(memoText(), pageText("T7", 2, 13));
    EXPECT_TRUE(w->BADI->isEnabled()) << "moving onto the last page leaves next enabled";
    w->BADIClick();
    EXPECT_EQ(memoText(), pageText("T7", 2, 13));
    EXPECT_FALSE(w->BADI->isEnabled());
    EXPECT_TRUE(w->GHABLI->isEnabled());
    // A disabled next does nothing; previous moves back and enables it.
    w->BADIClick();
    EXPECT_EQ(memoText(), pageText("T7", 2, 13));
    // Going back is what makes next usable again after it was disabled at the end.
    w->GHABLIClick();
    EXPECT_EQ(memoText(), pageText("T7", 2, 12));
    EXPECT_TRUE(w->BADI->isEnabled());
    EXPECT_EQ(position(), expectedPosition("12", "K1", 0, 3, false));
}

TEST_F(TranslationWindow, PageTwoThousandEmptiesThePanelAndAnEmptyPageShowsThePlaceholder)
{
    read({kPersian}, 3);
    EXPECT_EQ(memoText(), pageText("T7", 3, 2000));
    // The memo still shows the record; page number 2000 empties just the position panel.
    EXPECT_EQ(position(), QByteArray());
    w->SyncWithMainText(4, 9);
    EXPECT_EQ(memoText(), QByteArray());
    // Page 14 has a record without text, so the panel is not empty: the placeholder stands where
    // the page would, and the item number 2000 drops the kind label.
    EXPECT_EQ(position(), expectedPosition("14", "S2000", 2, 1, true, "..."));
}

TEST_F(TranslationWindow, ThePlaceholderOfAnEmptyLatinPageDiffersBetweenTheWindows)
{
    struct Case {
        int window;
        QByteArray placeholder;
    };
    // The window number alone decides the placeholder here; the entry and the unit are the same in
    // both passes.
    for (const Case& c : {Case{1, "..."}, Case{2, "...."}}) {
        read({kLatin}, 2, c.window);
        ASSERT_TRUE(w->Table2.isOpen());
        EXPECT_TRUE(w->CDBRichEdit1->isVisibleTo(w));
        EXPECT_FALSE(w->AMemo1->isVisibleTo(w));
        EXPECT_EQ(w->CDBRichEdit1->toPlainText(), QString());
        const QByteArray expected = expectedPosition("5", "L4", 1, 1, true, c.placeholder);
        EXPECT_EQ(position(), expected) << "window " << c.window;
        // The separators on both sides are part of the search because "..." also occurs inside
        // "....".
        EXPECT_TRUE(position().contains(" - " + c.placeholder + " - ")) << "window " << c.window;
        if (c.window == 1) {
            EXPECT_FALSE(position().contains("...."));
        }
        delete w;
        w = nullptr;
    }
}

TEST_F(TranslationWindow, ABlankBoxIgnoresTheMainTextAndAnOpenWorkFollowsIt)
{
    open();
    // The initial state of the buttons is recorded, not assumed: the point is that a unit change
    // with a blank box leaves them alone.
    const bool next = w->BADI->isEnabled();
    const bool previous = w->GHABLI->isEnabled();
    w->SyncWithMainText(2, 8);
    EXPECT_FALSE(w->showsWork());
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_FALSE(w->Table2.isOpen());
    EXPECT_EQ(w->BADI->isEnabled(), next);
    EXPECT_EQ(w->GHABLI->isEnabled(), previous);
    EXPECT_EQ(position(), QByteArray());

    // Released after reading: the box is blank again and a unit change opens nothing.
    w->SyncWithMainText(1, 7);
    w->receiveSelection({kPersian});
    ASSERT_TRUE(w->showsWork());
    // setChecked emits no clicked signal, so the handler is called by hand after it. The handler
    // reads the button's new state, hence this order.
    w->N_GOZINESHY->setChecked(false);
    w->N_GOZINESHYClick();
    EXPECT_FALSE(w->showsWork());
    EXPECT_FALSE(w->PopupBox1->isEnabled());
    EXPECT_FALSE(w->BADI->isEnabled());
    // This unit is not shown, but it is remembered: pressing the button again below opens unit 2,
    // not unit 1 that was last on view.
    w->SyncWithMainText(2, 8);
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_FALSE(w->BADI->isEnabled());
    EXPECT_EQ(position(), QByteArray());

    // Pressed again, the last chosen work opens on the unit now shown.
    w->N_GOZINESHY->setChecked(true);
    w->N_GOZINESHYClick();
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kPersian));
    EXPECT_EQ(memoText(), pageText("T7", 2, 11) + "\r\nsecond line");
    EXPECT_TRUE(w->BADI->isEnabled());
}

TEST_F(TranslationWindow, NextAndPreviousWorkDoNothingAtTheEndsOfTheList)
{
    read({kPersian, kLatin}, 1);
    ASSERT_EQ(w->PopupBox1->currentIndex(), 0);
    // ToolButton1 goes to the previous work and ToolButton2 to the next. Neither wraps around, and
    // at an end the open work stays open.
    w->ToolButton1Click();
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kPersian));
    EXPECT_FALSE(w->PopupBox1->latinText());

    w->ToolButton2Click();
    EXPECT_EQ(w->PopupBox1->currentIndex(), 1);
    EXPECT_TRUE(w->PopupBox1->latinText()) << "a Latin work's name is not drawn in a display font";
    // Changing to a work of the other script closes the first table, so one reader at a time is
    // active.
    EXPECT_FALSE(w->Table1.isOpen());
    ASSERT_TRUE(w->Table2.isOpen());
    EXPECT_TRUE(w->CDBRichEdit1->isVisibleTo(w));
    EXPECT_EQ(w->CDBRichEdit1->toPlainText(), QString::fromLatin1(pageText("T15", 1, 3)));
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kLatin));
    EXPECT_EQ(w->FriendlyStatusBar1->panelText(1), WorkEntry::workLine(kLatin));
    EXPECT_TRUE(w->BADI->isEnabled());

    w->ToolButton2Click();
    // Index 1 is the last entry, so a second step forward must not close or reopen anything
    // visible.
    EXPECT_EQ(w->PopupBox1->currentIndex(), 1);
    EXPECT_TRUE(w->Table2.isOpen());
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kLatin));
}

TEST_F(TranslationWindow, WithTheButtonUpChoosingPutsTheFullEntryInTheBoxAndOpensNothing)
{
    read({kPersian, kLatin}, 1);
    w->N_GOZINESHY->setChecked(false);
    w->N_GOZINESHYClick();
    w->ToolButton2Click();
    // The index has moved, but with the button up the box gets the raw entry with its script and
    // code, where an opened work would show the name alone.
    EXPECT_EQ(w->PopupBox1->text(), kLatin);
    EXPECT_FALSE(w->PopupBox1->isEnabled());
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_FALSE(w->Table2.isOpen());
}

TEST_F(TranslationWindow, AnEntryOfAnotherScriptOpensNothingButShowsItsLineAndName)
{
    // Script characters other than '0' and '1' select no reader. This is not treated as a failure:
    // the button stays down, the texts are filled in and no error is reported.
    for (char script : {'2', 'x', ' '}) {
        const QByteArray odd = entry(script, "T7", "Odd");
        read({odd}, 1);
        EXPECT_FALSE(w->Table1.isOpen()) << script;
        EXPECT_FALSE(w->Table2.isOpen()) << script;
        EXPECT_TRUE(w->N_GOZINESHY->isChecked());
        EXPECT_EQ(w->FriendlyStatusBar1->panelText(1), WorkEntry::workLine(odd));
        EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(odd));
        EXPECT_FALSE(dialog->isVisible()) << "nothing failed to open";
        delete w;
        w = nullptr;
    }
}

TEST_F(TranslationWindow, AWorkThatCannotBeOpenedIsReportedWithoutWaiting)
{
    // These codes must not lead to a table outside ALLDATA. Without its first letter "T..\\BAIT"
    // is "..\\BAIT", which joined to the directory would name the BAIT table beside it. The code
    // with a zero byte is given its length of 4, since a C string would end after "T7" and name a
    // work that exists. The row of 64 * 1024 digits tries a name far beyond usual file name
    // limits.
    const QByteArray hostile[] = {
        entry('0', "T..\\BAIT", "Up"),    entry('0', "T../BAIT", "Slash"), entry('0', "TC:BAIT", "Drive"),
        entry('0', QByteArray("T7\0" "x", 4), "Nul"), entry('0', "T..", "Dots"), entry('0', "T", "Empty"),
        entry('0', "T\\", "Backslash"), entry('0', "T7'\"x", "Quotes"), entry('0', "T" + QByteArray(64 * 1024, '7'), "Long"),
        kMissing,
    };
    for (const QByteArray& e : hostile) {
        // A good Latin work is opened first, so that the failed step has something it could
        // wrongly close or replace.
        read({kLatin, e}, 1);
        ASSERT_TRUE(w->Table2.isOpen());
        // Hidden beforehand, so that the visibility checked below can come only from the next
        // step.
        dialog->hide();
        w->ToolButton2Click(); // returns: the report does not wait
        EXPECT_TRUE(dialog->isVisible()) << WorkEntry::bookCode(e).toStdString();
        EXPECT_EQ(dialog->message(), TSHARH_TARJOMEH::workUnavailable());
        // The entry's script asks for Table1, which stays closed. Table2 may be open only with the
        // work it had, "15"; a successful change of script would have closed it.
        EXPECT_FALSE(w->Table1.isOpen());
        EXPECT_FALSE(w->Table2.isOpen() && w->Table2.tableName() != "15");
        // The other reader keeps its work; the box and the panel name the new entry.
        EXPECT_TRUE(w->Table2.isOpen());
        EXPECT_TRUE(w->CDBRichEdit1->isVisibleTo(w));
        EXPECT_FALSE(w->CDBRichEdit1->toPlainText().contains(QLatin1String("bait")));
        EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(e));
        EXPECT_EQ(w->FriendlyStatusBar1->panelText(1), WorkEntry::workLine(e));
        dialog->hide();
        delete w;
        w = nullptr;
    }
}

TEST_F(TranslationWindow, HandingBackAnEmptyListSendsNothing)
{
    open();
    // The spy must exist before the click, as it records only the signals sent after its creation.
    QSignalSpy handed(w, &TSHARH_TARJOMEH::handBack);
    w->MenuItem1Click();
    EXPECT_EQ(handed.count(), 0);

    w->receiveSelection({kPersian, kLatin});
    w->MenuItem1Click();
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.at(0).at(0).value<QList<QByteArray>>(), (QList<QByteArray>{kPersian, kLatin}));
    // Handing back copies the list to the receiver; the box keeps its own entries.
    EXPECT_EQ(w->PopupBox1->entries(), (QList<QByteArray>{kPersian, kLatin}));

    // Cleared, the list is empty and nothing is handed back.
    w->N8Click();
    EXPECT_EQ(w->PopupBox1->count(), 0);
    EXPECT_FALSE(w->N_GOZINESHY->isChecked());
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_EQ(position(), QByteArray());
    w->MenuItem1Click();
    EXPECT_EQ(handed.count(), 1);
}

TEST_F(TranslationWindow, TheButtonWithNoListTakesTheSelectionOrAsksForTheBookList)
{
    open();
    QSignalSpy asked(w, &TSHARH_TARJOMEH::chooseWorks);
    QList<QByteArray> selection;
    // Taking the selection empties it, as std::exchange does here. The variable is captured by
    // reference, so filling it later changes what the next click receives.
    w->setSelectionSource([&selection] { return std::exchange(selection, {}); });
    // With nothing to take, the window asks for the book list by signal and the button springs
    // back up, since no work was opened.
    w->N_GOZINESHY->click();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(w->N_GOZINESHY->isChecked());
    EXPECT_FALSE(w->Table1.isOpen());

    selection = {kLatin, kPersian};
    // The same click now finds a selection: it is taken, the first entry is opened and no second
    // request goes out.
    w->N_GOZINESHY->click();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(w->PopupBox1->entries(), (QList<QByteArray>{kLatin, kPersian}));
    EXPECT_TRUE(w->Table2.isOpen());
    EXPECT_TRUE(w->PopupBox1->isEnabled());
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kLatin));
}

TEST_F(TranslationWindow, OpeningTheListWithNothingChosenOpensTheFirstEntry)
{
    read({kPersian, kLatin}, 1);
    w->N_GOZINESHY->click(); // up: the box is blank, the list stays
    ASSERT_FALSE(w->showsWork());
    // Setting the entries anew leaves none chosen, index -1, which is the state this test needs.
    w->PopupBox1->setEntries({kPersian, kLatin});
    ASSERT_EQ(w->PopupBox1->currentIndex(), -1);
    // The button's handler is deliberately not called, so that it is the opening of the list that
    // chooses entry 0 and opens the work.
    w->N_GOZINESHY->setChecked(true);
    w->PopupBox1Popup();
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(w->PopupBox1->text(), WorkEntry::name(kPersian));
}

TEST_F(TranslationWindow, CtrlPageDownChangesTheWorkAndCtrlCommaTheUnit)
{
    read({kPersian, kLatin}, 2);
    QSignalSpy nextUnit(w, &TSHARH_TARJOMEH::nextUnitRequested);
    QSignalSpy previousUnit(w, &TSHARH_TARJOMEH::previousUnitRequested);
    w->AMemo1->setFocus();
    // The same key has two meanings: alone it turns the page within the unit, from 11 to 12, and
    // with Ctrl it goes to the next work.
    QTest::keyClick(w->AMemo1, Qt::Key_PageDown);
    EXPECT_EQ(memoText(), pageText("T7", 2, 12)) << "PageDown alone turns the page";
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);

    // The unit belongs to the main text, so the window only sends a request. Work and table must
    // stay as they are.
    QTest::keyClick(w->AMemo1, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(nextUnit.count(), 1);
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);
    EXPECT_TRUE(w->Table1.isOpen());
    QTest::keyClick(w->AMemo1, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(previousUnit.count(), 1);
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);

    QTest::keyClick(w->AMemo1, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(w->PopupBox1->currentIndex(), 1);
    EXPECT_TRUE(w->Table2.isOpen());
    // The counts are read again to show that changing the work sends no unit request.
    EXPECT_EQ(nextUnit.count(), 1);
    EXPECT_EQ(previousUnit.count(), 1);
    // The Latin reader has the focus now and answers the same keys.
    ASSERT_TRUE(w->CDBRichEdit1->hasFocus());
    QTest::keyClick(w->CDBRichEdit1, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w->PopupBox1->currentIndex(), 0);
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(nextUnit.count(), 1);
    EXPECT_EQ(previousUnit.count(), 1);
}

TEST_F(TranslationWindow, TheArrowsScrollTheShownReaderByALine)
{
    QList<QByteArray> lines;
    read({kPersian}, 2);
    // 200 lines are far more than a window 400 high can show, so there is room to scroll by one.
    for (int i = 0; i < 200; ++i)
        lines << "line " + QByteArray::number(i);
    w->AMemo1->setLines(lines);
    ASSERT_EQ(w->AMemo1->firstVisibleLine(), 0);
    w->LMDShapeButton1->click();
    EXPECT_EQ(w->AMemo1->firstVisibleLine(), 1);
    w->LMDShapeButton2->click();
    EXPECT_EQ(w->AMemo1->firstVisibleLine(), 0);
}

TEST_F(TranslationWindow, TheWindowMenuNamesWhatItWillDo)
{
    open(2);
    // The initial captions are kept to show that a second click brings them back, not just that
    // they change.
    const QString hideBar = w->N1->text();
    const QString hideFrame = w->N2->text();
    w->N1Click();
    EXPECT_FALSE(w->ToolBar1->isVisibleTo(w));
    EXPECT_NE(w->N1->text(), hideBar);
    w->N2Click();
    EXPECT_FALSE(w->LMDPanelFill1->isVisibleTo(w));
    EXPECT_FALSE(w->LMDPanelFill8->isVisibleTo(w));
    EXPECT_NE(w->N2->text(), hideFrame);
    w->N1Click();
    w->N2Click();
    EXPECT_TRUE(w->ToolBar1->isVisibleTo(w));
    EXPECT_TRUE(w->LMDPanelFill6->isVisibleTo(w));
    EXPECT_EQ(w->N1->text(), hideBar);
    EXPECT_EQ(w->N2->text(), hideFrame);
    // No work is open in this window, so there is nothing to print and the four actions are
    // disabled.
    for (QAction* print : {w->print1, w->N6, w->MenuItem2, w->CHAP1})
        EXPECT_FALSE(print->isEnabled());
}

TEST_F(TranslationWindow, TheFontPanelAppliesOnlyWhileTheMemoIsShown)
{
    read({kPersian, kLatin}, 1);
    w->FONT1Click();
    ASSERT_TRUE(w->ExFloatPanel1->isVisible());
    EXPECT_EQ(w->ExFloatPanel1->target(), w->AMemo1);
    // Setting the colour only fills in the panel; the memo changes when apply is called.
    w->ExFloatPanel1->backgroundButton()->setColour(QColor(10, 20, 30));
    w->ToolButton2Click();
    // The Latin reader is shown now, so apply must leave the hidden memo as it is. The panel keeps
    // the choice, and the later apply, with the memo back on view, uses the same colour.
    w->ExFloatPanel1->apply();
    EXPECT_NE(w->AMemo1->background(), QColor(10, 20, 30));
    w->ToolButton1Click();
    w->ExFloatPanel1->apply();
    EXPECT_EQ(w->AMemo1->background(), QColor(10, 20, 30));
}

} // namespace

namespace {

// The preview as the translation windows' direct compositions see it.
class CompositionProbe : public widgets::PrintComposition {
public:
    void startComposition() override { ++starts; }
    void setComposition(const QFont& f, widgets::PageAlignment a, int zoom) override
    {
        font = f;
        alignment = a;
        zoomEntry = zoom;
    }
    widgets::TPagePrinter& pagePrinter() override { return printer; }
    void compositionDone() override { ++done; }

    // Every line written, over all pages.
    QStringList written() const
    {
        QStringList all;
        // Pages of the printer are numbered from 1, hence the loop up to and including PageCount.
        for (int p = 1; p <= printer.PageCount(); ++p)
            all << printer.lineTexts(p);
        return all;
    }

    widgets::TPagePrinter printer;
    QFont font;
    // The starting values of alignment and zoomEntry differ from what the tests expect, so a
    // handler that never calls setComposition is noticed.
    widgets::PageAlignment alignment = widgets::PageAlignment::Centre;
    int zoomEntry = -1;
    int starts = 0, done = 0;
};

TEST_F(TranslationWindow, PrintingFromTheFirstPageToThisOneOrFromThisOneToTheLast)
{
    // Builds the expected printout: page 11 holds two lines, the other pages one. The fixture's w
    // is read at the time of the call, so the lambda follows the window of each pass but must be
    // called before that window is deleted.
    const auto lines = [this](const std::vector<int>& pages) {
        QStringList out;
        for (int page : pages) {
            out << display::toScreen(pageText("T7", 2, page), w->AMemo1->textFont());
            if (page == 11)
                out << display::toScreen("second line", w->AMemo1->textFont());
        }
        return out;
    };
    // With one step forward page 12 is shown: printing to here gives 11 and 12, printing from here
    // 12 and 13. The page on view is included both ways, and the unit's first and last page are
    // the limits.
    const struct {
        int forward; // pages moved on from the unit's first
        bool toHere;
        std::vector<int> pages;
    } cases[] = {
        {1, true, {11, 12}}, {1, false, {12, 13}}, {0, true, {11}}, {2, false, {13}}, {2, true, {11, 12, 13}},
    };
    for (const auto& c : cases) {
        read({kPersian}, 2);
        for (int i = 0; i < c.forward; ++i)
            w->BADIClick();
        // Printing walks through the records of the same table, so the page shown before is kept
        // and compared afterwards.
        const QByteArray shown = memoText();
        // A new probe for each pass, so that one start and one finish can be checked exactly.
        CompositionProbe preview;
        if (c.toHere)
            w->MenuItem2Click(preview);
        else
            w->CHAP1Click(preview);
        EXPECT_EQ(preview.written(), lines(c.pages)) << c.forward << c.toHere;
        EXPECT_EQ(preview.starts, 1);
        EXPECT_EQ(preview.done, 1);
        EXPECT_EQ(preview.alignment, widgets::PageAlignment::Right);
        EXPECT_EQ(preview.zoomEntry, 0);
        EXPECT_EQ(preview.font, w->AMemo1->textFont());
        // The window is back on the page it showed.
        EXPECT_EQ(memoText(), shown) << c.forward << c.toHere;
        delete w;
        w = nullptr;
    }
}

TEST_F(TranslationWindow, PrintingALeftToRightWorkIsLeftAlignedAtTheSecondZoom)
{
    read({kLatin}, 1);
    CompositionProbe preview;
    w->CHAP1Click(preview);
    // Page 3 is on view, the first of the unit, so both pages are printed. The expected text is
    // taken as Latin-1, without the display mapping used for the Persian work.
    EXPECT_EQ(preview.written(), (QStringList{QString::fromLatin1(pageText("T15", 1, 3)),
                                              QString::fromLatin1(pageText("T15", 1, 4))}));
    EXPECT_EQ(preview.alignment, widgets::PageAlignment::Left);
    EXPECT_EQ(preview.zoomEntry, 1);
}

// Ctrl+C on the reader of the active window: the record as readable text,
// then the work, the unit's item, the unit and the record's page.
TEST_F(TranslationWindow, CopyGivesTheRecordAndWhereItComesFrom)
{
    read({kPersian, kLatin}, 1);
    // The part of the source line that both works share in this test; just the name in front and
    // the page behind it differ.
    const QString place = QStringLiteral("، خطبه 1، بخش 1، صفحه ");
    const QString persian = testsupport::copyWithCtrlC(w->AMemo1);
    const QStringList lines = persian.split(QLatin1Char('\n'));
    // Fatal, because lines[1] is used from here on: one line of record text and one line of
    // source.
    ASSERT_EQ(lines.size(), 2) << qPrintable(persian);
    EXPECT_EQ(lines[1], display::decode(WorkEntry::name(kPersian)).trimmed() + place + QStringLiteral("10"));
    // The record's text as the reader holds it: Persian encodes back to its codes.
    const QString text = QStringLiteral("کتاب خوب\nنامه از شما");
    // The reader's text is replaced while the record stays the same. The copy must follow what the
    // reader holds, decoded back to the original letters, while the source line is unchanged.
    w->AMemo1->setLines(display::encode(text).split('\n'));
    EXPECT_EQ(testsupport::copyWithCtrlC(w->AMemo1), text + QLatin1Char('\n') + lines[1]);

    w->ToolButton2Click();
    ASSERT_TRUE(w->CDBRichEdit1->isVisibleTo(w));
    // Latin stays as it is: its letters are no mark codes there.
    EXPECT_EQ(testsupport::copyWithCtrlC(w->CDBRichEdit1),
              QString::fromLatin1(pageText("T15", 1, 3)) + QLatin1Char('\n') + QStringLiteral("Latin") + place +
                  QStringLiteral("3"));
}

} // namespace
