/*
 * Drives the selection window against small title files and checks loading, adding, ordering,
 * removing, confirming, the layout and the stored splitter positions. The files are written once
 * for the suite, while each test starts with fresh program state, a new error dialog and a new
 * window. Tests mostly load a kind with open(), pick titles with add() and compare the resulting
 * entries byte for byte. Those that need other files point ProgramDir elsewhere before the next
 * load.
 */
#include "text/selection_window.h"

#include "core/program_state.h"
#include "core/unit_map.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "report_closer.h"
#include "shell/error_dialog.h"
#include "test_support.h"
#include "text/selection_entry.h"
#include "widgets/panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using text::selection::makeEntry;

// Headings need this word in display encoding, because an entry takes its kind from the heading
// and not from the button that loaded the list.
QByteArray word(char kind)
{
    return display::caption(core::kindWord(kind));
}

// The bracket stays open, as makeEntry expects: "K title (3" becomes "K title (3-\xA0)", and
// entryKey gives back the first form.
QByteArray title(char kind, int n)
{
    return QByteArray(1, kind) + " title (" + QByteArray::number(n);
}

// A heading with the kind's word and a second cell, then `titles` lines,
// each title with a second cell as the sample disc writes them.
QByteArray listFile(char kind, int titles)
{
    // Byte 7 parts the cells of a line, and only the first cell is expected in the title column.
    // The hex escape ends at the "n" because that is no hex digit; a second cell starting with a
    // to f would be swallowed into the escape.
    QByteArray text = word(kind) + " list\x07number\r\n";
    for (int n = 1; n <= titles; ++n)
        text += title(kind, n) + "\x07" + QByteArray::number(n % 9) + "\r\n";
    return text;
}

// Owns the title files for the whole suite and the window and error dialog for one test. Titles
// are numbered from 1 like the rows that hold them, so add(n) picks title n.
class SelectionWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString anavin = s_dir->path() + "/ANAVIN/";
        // The sizes are chosen for the limits: 60 sermons exceed the 50 entries a selection may
        // hold, 5 letters make the last row easy to reach, and 500 sayings exceed the 472 that are
        // loaded.
        testsupport::writeFile(anavin + "F-K-F.DAT", listFile('K', 60));
        testsupport::writeFile(anavin + "F-l-F.DAT", listFile('L', 5));
        testsupport::writeFile(anavin + "F-S-F.DAT", listFile('S', 500));
        // No fourth-kind file: its load leaves two rows.
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override
    {
        // The dialog is registered before the window exists. TearDown goes the other way round:
        // the window goes first, then the registration is cleared, and only then is the dialog
        // deleted, so no pointer to it is left behind.
        dialog = new shell::TMYERRORS;
        shell::setErrorDialog(dialog);
        // Some tests change ProgramDir; the reset keeps that from reaching the next one.
        core::state() = core::ProgramState{};
        core::state().ProgramDir = platform::toComposedPath(s_dir->path()) + QLatin1Char('\\');
        w = new text::TForm3;
    }
    void TearDown() override
    {
        delete w;
        shell::setErrorDialog(nullptr);
        delete dialog;
    }
    void open(char kind)
    {
        w->showTitles(kind);
        QApplication::setActiveWindow(w);
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on with
        // an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Row 0 is the heading, so the first title is row 1. The double-click handler is called
    // directly, without a mouse event.
    void add(int row)
    {
        w->setTitleRow(row);
        w->StringAlignGrid1DblClick();
    }
    // The keys of entries by their title numbers ("K title (3" as 3).
    QList<QByteArray> keys() const
    {
        QList<QByteArray> k;
        for (const QByteArray& e : w->selectionList())
            k << text::selection::entryKey(e);
        return k;
    }

    static QTemporaryDir* s_dir;
    shell::TMYERRORS* dialog = nullptr;
    text::TForm3* w = nullptr;
};
QTemporaryDir* SelectionWindow::s_dir = nullptr;

TEST_F(SelectionWindow, LoadsTheTitlesOfAKindUpToItsLimit)
{
    open('K');
    // The 61 rows are the heading and 60 titles. In the grid the heading moves into the header, so
    // title 60 sits at grid row 59.
    ASSERT_EQ(w->titleRowCount(), 61);
    EXPECT_EQ(w->titleCell(0), word('K') + " list");
    EXPECT_EQ(w->titleCell(1), title('K', 1));
    EXPECT_EQ(w->titleCell(60), title('K', 60));
    // The grid shows the heading row and one row per title.
    EXPECT_EQ(w->StringAlignGrid1->rowCount(), 60);
    EXPECT_EQ(w->StringAlignGrid1->horizontalHeaderItem(0)->text(), display::toScreen(word('K') + " list"));
    EXPECT_EQ(w->StringAlignGrid1->item(59, 0)->text(), display::toScreen(title('K', 60)));

    w->LMDOfficeButton6->click();
    // Of the 500 titles in the file 472 are kept, plus the heading.
    ASSERT_EQ(w->titleRowCount(), 473);
    EXPECT_EQ(w->titleCell(472), title('S', 472));

    w->LMDOfficeButton5->click();
    // Going from 473 rows down to 6 shows that a shorter list leaves no rows of the longer one
    // behind.
    ASSERT_EQ(w->titleRowCount(), 6);
    EXPECT_EQ(w->titleCell(0), word('L') + " list");
    EXPECT_EQ(w->titleCell(5), title('L', 5));
}

TEST_F(SelectionWindow, AMissingFileLeavesTwoRows)
{
    open('L');
    // The fourth kind's file is missing: rows 0 and 1 keep what they held.
    w->LMDOfficeButton7->click();
    // The load fails without clearing, so what remains is the letters heading and the first
    // letter, although another kind was asked for.
    ASSERT_EQ(w->titleRowCount(), 2);
    EXPECT_EQ(w->titleCell(0), word('L') + " list");
    EXPECT_EQ(w->titleCell(1), title('L', 1));
    EXPECT_EQ(w->StringAlignGrid1->rowCount(), 1);

    // Sermons empty the column first.
    QTemporaryDir empty;
    // The directory is looked up at each load, so changing it here is enough to make the next
    // click miss its file.
    core::state().ProgramDir = platform::toComposedPath(empty.path()) + QLatin1Char('\\');
    w->LMDOfficeButton4->click();
    ASSERT_EQ(w->titleRowCount(), 2);
    EXPECT_EQ(w->titleCell(0), QByteArray());
    EXPECT_EQ(w->titleCell(1), QByteArray());
}

TEST_F(SelectionWindow, TheFiftyFirstIsRefusedUntilOneIsDeleted)
{
    // Collects the messages that appear, so it has to exist before the first add. Rows 1 to 50
    // must produce none.
    testsupport::ReportCloser closer;
    open('K');
    for (int row = 1; row <= 50; ++row)
        add(row);
    ASSERT_EQ(w->selectionList().size(), 50);
    EXPECT_TRUE(closer.messages.isEmpty());

    add(51);
    EXPECT_EQ(closer.messages, QList<QByteArray>{text::selection::listFullMessage()});
    EXPECT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(text::selection::findEntry(w->selectionList(), title('K', 51)), -1);

    // Index 9 is the tenth entry, title 10. Removing it frees one place, and title 51 then goes to
    // the end, not into the gap.
    w->PGridListBox2->setCurrentRow(9);
    w->LMDOfficeButton2Click();
    EXPECT_EQ(w->selectionList().size(), 49);
    EXPECT_EQ(text::selection::findEntry(w->selectionList(), title('K', 10)), -1);
    add(51);
    // The count is still the one from the refusal, so the second attempt raised no message.
    EXPECT_EQ(closer.messages.size(), 1);
    ASSERT_EQ(w->selectionList().size(), 50);
    EXPECT_EQ(w->selectionList().last(), makeEntry(title('K', 51), 'K'));
}

TEST_F(SelectionWindow, ConfirmEmitsTheEntriesInOrderAndCloses)
{
    // Three kinds are loaded in turn while the list grows. Each entry keeps the tag of the list it
    // came from, and the order is that of adding, not of kind or number.
    open('S');
    add(7);
    w->LMDOfficeButton4->click();
    add(3);
    w->LMDOfficeButton5->click();
    add(2);
    QSignalSpy spy(w, &text::TForm3::confirmed);
    w->LMDButton1->click();
    ASSERT_EQ(spy.size(), 1);
    const QList<QByteArray> expected{QByteArray("S title (7-\x9E)"), QByteArray("K title (3-\xA0)"),
                                     QByteArray("L title (2-\xF6)")};
    // value() gives an empty list when the argument holds another type, so a changed signal
    // signature fails here too.
    EXPECT_EQ(spy.at(0).at(0).value<QList<QByteArray>>(), expected);
    EXPECT_FALSE(w->isVisible());
    // The list outlives the window.
    EXPECT_EQ(w->selectionList(), expected);
    w->showTitles('K');
    EXPECT_EQ(w->selectionList(), expected);
}

TEST_F(SelectionWindow, TheSameTitleTwiceSelectsTheEntry)
{
    open('K');
    add(1);
    add(2);
    add(3);
    w->PGridListBox2->clearSelection();
    // With neither a selection nor a current row, index 1 below can only come from adding title 2
    // again.
    w->PGridListBox2->setCurrentRow(-1);
    EXPECT_EQ(w->selectedEntry(), -1);
    add(2);
    EXPECT_EQ(w->selectionList().size(), 3);
    EXPECT_EQ(w->selectedEntry(), 1);
    // A new title is added, not selected.
    add(4);
    EXPECT_EQ(w->selectionList().size(), 4);
    // Title 4 lands at index 3, yet the selection stays on the entry that the duplicate picked.
    EXPECT_EQ(w->selectedEntry(), 1);
}

TEST_F(SelectionWindow, TheHeadingsLineBreaksAreCleanedAndItsWordsGiveTheKind)
{
    QTemporaryDir dir;
    // Sayings and sermons words: the sermons word is tested last and wins.
    testsupport::writeFile(dir.path() + "/ANAVIN/F-l-F.DAT",
                           word('S') + " " + word('K') + "\r\nt (1\r\n");
    // This heading has no kind word, so its titles get no tag even though the sayings button
    // loaded them.
    testsupport::writeFile(dir.path() + "/ANAVIN/F-S-F.DAT", QByteArray("no word\r\nt (4\r\n"));
    core::state().ProgramDir = platform::toComposedPath(dir.path()) + QLatin1Char('\\');
    open('L');
    add(1);
    w->LMDOfficeButton6->click();
    add(1);
    // The first entry carries the sermons tag 0xA0 although it came from the letters file. Neither
    // tag nor title may hold a trace of the CRLF line ends.
    EXPECT_EQ(w->selectionList(), (QList<QByteArray>{"t (1-\xA0)", "t (4-)"}));
}

TEST_F(SelectionWindow, EnterAddsAndMovesDown)
{
    open('L');
    w->StringAlignGrid1->setFocus();
    w->setTitleRow(1);
    QTest::keyClick(w->StringAlignGrid1, Qt::Key_Return);
    EXPECT_EQ(w->selectionList(), QList<QByteArray>{makeEntry(title('L', 1), 'L')});
    EXPECT_EQ(w->titleRow(), 2);
    // Qt reports the keypad's Enter and the main Return as different keys, and both have to work.
    QTest::keyClick(w->StringAlignGrid1, Qt::Key_Enter);
    EXPECT_EQ(w->selectionList().size(), 2);
    EXPECT_EQ(w->titleRow(), 3);
    // On the last row Enter adds and stays.
    w->setTitleRow(5);
    QTest::keyClick(w->StringAlignGrid1, Qt::Key_Return);
    EXPECT_EQ(w->selectionList().last(), makeEntry(title('L', 5), 'L'));
    EXPECT_EQ(w->titleRow(), 5);
    // Enter on a title already chosen adds nothing.
    w->setTitleRow(1);
    QTest::keyClick(w->StringAlignGrid1, Qt::Key_Return);
    // The list holds titles 1, 2 and 5, so title 1 is entry 0. The duplicate selects it, and the
    // row still moves on to 2.
    EXPECT_EQ(w->selectionList().size(), 3);
    EXPECT_EQ(w->selectedEntry(), 0);
    EXPECT_EQ(w->titleRow(), 2);
}

TEST_F(SelectionWindow, KeysOrderAndPruneTheList)
{
    struct Case {
        const char* what;
        int selected;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QList<int> order; // title numbers after the key
        // -1 expects no selection, while -2 skips the check.
        int selectedAfter;
    };
    // Shift+End and Shift+Home swap the entry with the last or first one and do not shift those
    // between: from 1 2 3 4, End on index 1 gives 1 4 3 2. After a delete the index stays, so the
    // following entry becomes selected; after deleting the last one nothing is.
    const Case cases[] = {
        {"Shift+Up", 2, Qt::Key_Up, Qt::ShiftModifier, {1, 3, 2, 4}, 1},
        {"Shift+Up on the first", 0, Qt::Key_Up, Qt::ShiftModifier, {1, 2, 3, 4}, 0},
        {"Shift+Down", 1, Qt::Key_Down, Qt::ShiftModifier, {1, 3, 2, 4}, 2},
        {"Shift+Down on the last", 3, Qt::Key_Down, Qt::ShiftModifier, {1, 2, 3, 4}, 3},
        {"Ctrl+Shift+Down is no move", 1, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, {1, 2, 3, 4}, -2},
        {"Shift+End", 1, Qt::Key_End, Qt::ShiftModifier, {1, 4, 3, 2}, 3},
        {"Shift+Home", 2, Qt::Key_Home, Qt::ShiftModifier, {3, 2, 1, 4}, 0},
        {"Delete", 1, Qt::Key_Delete, Qt::NoModifier, {1, 3, 4}, 1},
        {"Ctrl+Delete", 0, Qt::Key_Delete, Qt::ControlModifier, {2, 3, 4}, 0},
        {"Delete on the last", 3, Qt::Key_Delete, Qt::NoModifier, {1, 2, 3}, -1},
    };
    open('K');
    for (const Case& c : cases) {
        // Clears what the previous case left, so each case starts from titles 1 to 4 in order.
        w->LMDOfficeButton12Click();
        for (int row = 1; row <= 4; ++row)
            add(row);
        w->PGridListBox2->setFocus();
        // Sets the current row and the selection together, so that nothing selected in an earlier
        // case remains.
        w->PGridListBox2->setCurrentRow(c.selected, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(w->PGridListBox2, c.key, c.mods);
        QList<QByteArray> expected;
        for (int n : c.order)
            expected << title('K', n);
        EXPECT_EQ(keys(), expected) << c.what;
        if (c.selectedAfter != -2) {
            EXPECT_EQ(w->selectedEntry(), c.selectedAfter) << c.what;
        }
    }
}

TEST_F(SelectionWindow, ButtonsOrderPruneAndClear)
{
    open('K');
    for (int row = 1; row <= 3; ++row)
        add(row);
    // Button 1 moves the entry up, 3 moves it down, 2 deletes it and 12 clears the list.
    w->PGridListBox2->setCurrentRow(0);
    w->LMDOfficeButton1->click(); // the first cannot move up
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 1), title('K', 2), title('K', 3)}));
    w->LMDOfficeButton3->click();
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 1), title('K', 3)}));
    // No row is selected again between the clicks. The selection must travel with title 1, from
    // index 0 through 1 to 2, or the second click would move another entry.
    w->LMDOfficeButton3->click();
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 3), title('K', 1)}));
    w->LMDOfficeButton3->click(); // the last cannot move down
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 3), title('K', 1)}));
    w->LMDOfficeButton1->click();
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 1), title('K', 3)}));
    // Title 1 is at index 1 after the move up, so the delete takes it from the middle.
    w->LMDOfficeButton2->click();
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 3)}));
    // Nothing selected: the buttons do nothing.
    w->PGridListBox2->clearSelection();
    w->PGridListBox2->setCurrentRow(-1);
    w->LMDOfficeButton2->click();
    w->LMDOfficeButton3->click();
    EXPECT_EQ(keys(), (QList<QByteArray>{title('K', 2), title('K', 3)}));
    w->LMDOfficeButton12->click();
    EXPECT_TRUE(w->selectionList().isEmpty());
}

TEST_F(SelectionWindow, EscClosesAndShowingAnnouncesItself)
{
    // The spy has to be connected before open(), because the signal is sent while the window is
    // being shown.
    QSignalSpy shown(w, &text::TForm3::shown);
    open('K');
    EXPECT_EQ(shown.size(), 1);
    add(1);
    w->StringAlignGrid1->setFocus();
    QTest::keyClick(w->StringAlignGrid1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // Esc only hides the window and leaves the chosen titles in place.
    EXPECT_EQ(w->selectionList().size(), 1);
    open('L');
    EXPECT_EQ(shown.size(), 2);
}

TEST_F(SelectionWindow, TheLayoutFitsTheButtonsAndTheColumn)
{
    open('K');
    w->resize(600, 400);
    // Lets the pending resize and layout events run, since the geometry read below would otherwise
    // be the old one.
    QTest::qWait(0);
    w->LMDOfficeButton11->click();
    // The buttons' pane just holds the four buttons.
    const QList<int> sizes = w->Splitter2->sizes();
    // The upper pane gets what remains after four button heights and 10 pixels. With buttons 20
    // high in a splitter of 300, that would be 210.
    EXPECT_EQ(sizes.value(0), w->Splitter2->height() - 4 * w->LMDOfficeButton1->height() - 10);
    for (QToolButton* b : {w->LMDOfficeButton1, w->LMDOfficeButton3, w->LMDOfficeButton2, w->LMDOfficeButton12})
        EXPECT_EQ(b->width(), w->ButtonPane->width()) << b->objectName().toStdString();
    // QRect's bottom() is the last row inside the rectangle, so adding 1 means the buttons touch
    // without a gap.
    EXPECT_EQ(w->LMDOfficeButton3->y(), w->LMDOfficeButton1->geometry().bottom() + 1);
    EXPECT_EQ(w->StringAlignGrid1->columnWidth(0), w->StringAlignGrid1->viewport()->width());
    // The kind buttons from the right edge, 2 pixels apart.
    EXPECT_EQ(w->LMDOfficeButton4->geometry().right(), w->TopStrip->width() - 3);
    // right() is likewise the last column inside, so ending at x - 3 leaves exactly the columns x
    // - 2 and x - 1 free.
    EXPECT_EQ(w->LMDOfficeButton5->geometry().right(), w->LMDOfficeButton4->x() - 3);
    EXPECT_EQ(w->LMDOfficeButton7->geometry().right(), w->LMDOfficeButton6->x() - 3);
    EXPECT_EQ(w->LMDOfficeButton4->size(), QSize(76, 18));
    EXPECT_EQ(w->LMDButton1->x(), 2);
    EXPECT_EQ(w->LMDOfficeButton11->geometry().right(), w->BottomStrip->width() - 3);
}

TEST_F(SelectionWindow, DamagedSplitterValuesLeaveTheSplitAsItWas)
{
    open('K');
    w->resize(600, 400);
    QTest::qWait(0);
    // The sizes before any stored value is read are the reference for every round of the loop.
    const QList<int> main = w->LMD3PaneSplitCtrl1->sizes();
    const QList<int> second = w->Splitter2->sizes();
    const QString file = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1"));
    // Too large, negative, zero, digits followed by a letter, and empty: each must be ignored for
    // both splitters, since applying one could collapse a pane or push it out of view.
    for (const char* value : {"2147483647", "99999", "-40", "0", "12x", ""}) {
        {
            // The inner block ends the QSettings object's life, which writes the values to the
            // file before restoreSettings() reads them.
            QSettings s(file, QSettings::IniFormat);
            s.setValue(QStringLiteral("VELMLIST/LMD3PaneSplitCtrl1.SplitterMain"), value);
            s.setValue(QStringLiteral("VELMLIST/LMD3PaneSplitCtrl1.Splitter2"), value);
        }
        w->restoreSettings();
        QTest::qWait(0);
        EXPECT_EQ(w->LMD3PaneSplitCtrl1->sizes(), main) << value;
        EXPECT_EQ(w->Splitter2->sizes(), second) << value;
    }
    // The file lies outside the temporary directory, so it would outlast the test and could feed
    // its values to a later window.
    QFile::remove(file);
}

TEST_F(SelectionWindow, TheSettingsRecordKeepsTheSplitters)
{
    open('K');
    w->resize(600, 400);
    QTest::qWait(0);
    w->LMD3PaneSplitCtrl1->setSizes({250, 300});
    // QSplitter fits requested sizes to the space it has, so the real size is read back and not
    // taken to be 250.
    const int main = w->LMD3PaneSplitCtrl1->sizes().value(0);
    const int second = w->Splitter2->sizes().value(0);
    w->saveSettings();
    const QString file = QDir(platform::windowsDirectory()).filePath(QStringLiteral("VELMKTR1"));
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("VELMLIST"));
    // Only the first pane's size is stored for each splitter; the other pane takes the rest.
    EXPECT_EQ(s.value(QStringLiteral("LMD3PaneSplitCtrl1.SplitterMain")).toInt(), main);
    EXPECT_EQ(s.value(QStringLiteral("LMD3PaneSplitCtrl1.Splitter2")).toInt(), second);
    s.endGroup();
    QFile::remove(file);
}

} // namespace
