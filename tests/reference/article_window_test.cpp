/*
 * Drives the article window over small tables written for the tests and checks what it shows,
 * prints and saves. Each generated line names its table, page and line, so comparing the memo with
 * pageLines() proves which record is on screen. The fixture makes a new window for each test;
 * open() shows it and passes it a catalogue caption, and the window looks up the entry, opens its
 * table and fills the memo. Print tests must also call makePreview(), since the print actions stay
 * disabled until the window has a preview.
 */
#include "reference/article_window.h"

#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "reference/print_preview_window.h"
#include "own_data_root.h"
#include "shell/articles.h"
#include "shell/error_dialog.h"
#include "table-writer/table_writer.h"
#include "widgets/menu_styles.h"
#include "widgets/page_printer.h"
#include "widgets/panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using reference::article::PrintRun;

// Page p of an article: its lines name the table and the page.
QList<QByteArray> pageLines(const char* tag, int page, int lines)
{
    // Pages and lines count from 1: pageLines("a", 2, 3) gives "a p2 l1", "a p2 l2" and "a p2 l3".
    QList<QByteArray> out;
    for (int k = 1; k <= lines; ++k)
        out << QByteArray(tag) + " p" + QByteArray::number(page) + " l" + QByteArray::number(k);
    return out;
}

// Writes one row per page, holding the page number and the page's lines joined by CR LF. The
// directory and table must match the catalogue entry that a test opens, or the window will not
// find the file.
void writeArticle(const QString& root, const char* dir, const char* table, const char* tag, int pages, int lines)
{
    std::vector<QVariantList> rows;
    for (int p = 1; p <= pages; ++p)
        rows.push_back({p, pageLines(tag, p, lines).join("\r\n")});
    tablewriter::writeTable(root + "/" + dir + "/" + table, core::layouts::articles(), rows);
}

// Takes a catalogue number from 1 up. Zero would wrap round to a huge index.
const shell::Article& entry(int number)
{
    return shell::articles()[std::size_t(number - 1)];
}

// Holds the window under test and, for print tests, its preview. The tables differ in length on
// purpose: four pages give a first, a middle and a last page, one page leaves nowhere to turn, and
// 80 lines overflow the memo.
class ArticleWindow : public testsupport::OwnDataRoot<ArticleWindow> {
public:
    static void writeTables(const QString& root)
    {
        writeArticle(root, "ABOUT/01", "01.DB", "a", 4, 3);     // entry 1: four pages
        writeArticle(root, "ABOUT/01", "02.DB", "b", 2, 3);     // entry 2
        writeArticle(root, "ABOUT/01", "03.DB", "e", 2, 2);     // entry 3, English
        writeArticle(root, "ABOUT/02/02", "03.DB", "t", 1, 2);  // entry 16, English
        writeArticle(root, "ABOUT/02/03", "04.DB", "o", 1, 3);  // entry 20: one page
        writeArticle(root, "ABOUT/02/04", "01.DB", "l", 1, 80); // entry 21: one long page
    }

protected:
    void SetUp() override
    {
        // The base is set up before the window is made and torn down after it is deleted, so the
        // window lives wholly inside the base's set-up.
        OwnDataRoot::SetUp();
        w = new reference::TABOUT2;
    }
    void TearDown() override
    {
        // The window holds a pointer to the preview, so it goes first. In tests that never made a
        // preview the second delete gets null, which does nothing.
        delete w;
        delete preview;
        OwnDataRoot::TearDown();
    }
    // As the main window does it: show, then open.
    void open(int number)
    {
        // Key and focus checks need an active window, hence the wait. If it fails, ASSERT leaves
        // only this helper and the calling test runs on.
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->openArticle(entry(number).caption);
    }
    // Reads the text from the widget itself, unlike the window's own memoLines(). The stored CR LF
    // pairs appear here as single newlines. An empty memo gives one empty line, not an empty list.
    QList<QByteArray> memoLines() const
    {
        QList<QByteArray> out;
        for (const QString& l : w->DBMemo1->toPlainText().split(QLatin1Char('\n')))
            out << l.toLatin1();
        return out;
    }
    void expectButtons(bool previous, bool next)
    {
        EXPECT_EQ(w->GHABLI->isEnabled(), previous);
        EXPECT_EQ(w->BADI->isEnabled(), next);
    }
    // Kept out of SetUp so that a test can see the window without a preview. Call it once per
    // test, because a second call would lose the first pointer before TearDown can delete it.
    void makePreview()
    {
        preview = new reference::Tprintprev;
        w->setPrintPreview(preview);
    }
    // The lines the page printer holds, over all its pages.
    int printedLines() const
    {
        // Pages of the printer count from 1, and lineTops() has one entry for each line on the
        // page.
        int n = 0;
        for (int p = 1; p <= preview->Prn->PageCount(); ++p)
            n += int(preview->Prn->lineTops(p).size());
        return n;
    }

    reference::TABOUT2* w = nullptr;
    reference::Tprintprev* preview = nullptr;
};

// Looks at the window just as SetUp leaves it, before any open() and with no preview attached.
TEST_F(ArticleWindow, CreatedHiddenWithNothingOpen)
{
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_EQ(w->size(), QSize(600, 370));
    // The prints wait for the preview.
    for (QAction* print : {w->print1, w->CHAP1, w->MenuItem1})
        EXPECT_FALSE(print->isEnabled());
}

TEST_F(ArticleWindow, OpensOnTheFirstPageAndPagesThrough)
{
    open(1);
    EXPECT_EQ(w->recordCount(), 4);
    EXPECT_EQ(w->recordNumber(), 1);
    EXPECT_EQ(memoLines(), pageLines("a", 1, 3));
    // The window's own line list must agree with the text on screen, since both stand for the
    // current page.
    EXPECT_EQ(w->memoLines(), pageLines("a", 1, 3));
    expectButtons(false, true);
    w->BADI->click();
    EXPECT_EQ(memoLines(), pageLines("a", 2, 3));
    expectButtons(true, true);
    // Two more clicks go from page 2 to page 4, the last, where next must switch off.
    w->BADI->click();
    w->BADI->click();
    EXPECT_EQ(w->recordNumber(), 4);
    expectButtons(true, false);
    w->GHABLI->click();
    EXPECT_EQ(memoLines(), pageLines("a", 3, 3));
    expectButtons(true, true);
}

TEST_F(ArticleWindow, AOnePageArticleHasNoPageMovement)
{
    open(20);
    EXPECT_EQ(w->recordCount(), 1);
    expectButtons(false, false);
    // Opening must leave the focus in the memo, so that the page keys work without a click first.
    EXPECT_EQ(QApplication::focusWidget(), w->DBMemo1);
    for (int key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(w->DBMemo1, Qt::Key(key));
        EXPECT_EQ(w->recordNumber(), 1);
        EXPECT_EQ(memoLines(), pageLines("o", 1, 3));
        expectButtons(false, false);
    }
}

TEST_F(ArticleWindow, PageKeysInTheMemoTurnPagesWithTheCaretAtTheStart)
{
    open(1);
    w->DBMemo1->setFocus();
    const struct {
        int key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_PageUp, 1},
                 {Qt::Key_PageUp, 1}}; // on page 1 Page Up has no page to go to
    // The caret is put at the end before each key, so Page Up has to turn the page even where it
    // could have moved the caret up within the text.
    for (const auto& s : steps) {
        QTextCursor end = w->DBMemo1->textCursor();
        end.movePosition(QTextCursor::End);
        w->DBMemo1->setTextCursor(end);
        QTest::keyClick(w->DBMemo1, Qt::Key(s.key));
        EXPECT_EQ(w->recordNumber(), s.page);
        EXPECT_EQ(memoLines(), pageLines("a", s.page, 3));
    }
    // A turn puts the caret at the start of the new page.
    QTextCursor end = w->DBMemo1->textCursor();
    // Moves the caret away from the start first; otherwise position 0 after the turn would prove
    // nothing.
    end.movePosition(QTextCursor::End);
    w->DBMemo1->setTextCursor(end);
    QTest::keyClick(w->DBMemo1, Qt::Key_PageDown);
    EXPECT_EQ(w->DBMemo1->textCursor().position(), 0);
}

TEST_F(ArticleWindow, ACaptionMatchingNothingKeepsTheArticleTitleAndFonts)
{
    open(3);
    // Page 2 is the telling start: an article opened afresh would be back on page 1.
    w->BADI->click();
    const QString title = w->Label1->text();
    const QFont memoFont = w->DBMemo1->font();
    const QFont titleFont = w->Label1->font();
    const QByteArray caption = entry(3).caption;
    for (const QByteArray& miss : {caption.toLower(), caption + " ", QByteArray("nothing"), QByteArray()}) {
        w->openArticle(miss);
        EXPECT_TRUE(w->Table1.isOpen());
        EXPECT_EQ(w->recordNumber(), 2) << miss.constData();
        EXPECT_EQ(memoLines(), pageLines("e", 2, 2));
        EXPECT_EQ(w->Label1->text(), title);
        EXPECT_EQ(w->DBMemo1->font(), memoFont);
        EXPECT_EQ(w->Label1->font(), titleFont);
    }
    // A caption that matches nothing is ignored silently and is not reported as a failed open.
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(ArticleWindow, EnglishEntriesSwitchFontsAndBack)
{
    // Makes the window narrower than the 703-pixel memo, so the edge to which the memo is anchored
    // shows in its position.
    w->resize(400, 300);
    const auto expectSet = [this](bool english, const QByteArray& caption) {
        const QWidget* pane = w->DBMemo1->parentWidget();
        EXPECT_EQ(w->DBMemo1->font().family(), english ? QStringLiteral("MS Sans Serif") : QStringLiteral("VELMTRAFIC"));
        EXPECT_EQ(w->DBMemo1->font().pointSize(), english ? 12 : 17);
        // The mask drops the vertical flags, leaving only left or right to compare.
        EXPECT_EQ(w->DBMemo1->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
                  english ? Qt::AlignLeft : Qt::AlignRight);
        // The memo is wider than its pane and anchored to the set's edge.
        EXPECT_EQ(w->DBMemo1->width(), 703);
        if (english) {
            EXPECT_EQ(w->DBMemo1->x(), 0);
        } else {
            // QRect::right() is x + width - 1, so the memo's last column falls on the pane's last
            // column and its x is negative in a narrow pane.
            EXPECT_EQ(w->DBMemo1->geometry().right(), pane->width() - 1);
        }
        EXPECT_EQ(w->Label1->font().family(), english ? QStringLiteral("MS SANS SERIF") : QStringLiteral("sarv_nur_mnu1"));
        // The title keeps size 8 in both sets; only its family changes.
        EXPECT_EQ(w->Label1->font().pointSize(), 8);
        EXPECT_TRUE(w->Label1->text().endsWith(QStringLiteral("    ")));
        EXPECT_EQ(english, w->englishSet());
        if (english) {
            EXPECT_EQ(w->Label1->text(), QString::fromLatin1(caption.trimmed()) + QStringLiteral("    "));
        }
    };
    // Every step crosses between the English and the other set, three times in each direction, so
    // a font or alignment left over from the entry before would show.
    const int sequence[] = {1, 3, 2, 16, 20, 3, 1};
    for (int number : sequence) {
        SCOPED_TRACE(number);
        open(number);
        expectSet(entry(number).english, entry(number).caption);
    }
}

TEST_F(ArticleWindow, ATableThatCannotOpenIsReportedByItsFileName)
{
    open(1);
    // Page 2 of 4 has both buttons enabled, which a fresh first page never has, so the later check
    // can tell untouched buttons from recomputed ones.
    w->BADI->click();
    open(5); // ABOUT\02\01\02.DB is not on this disc
    ASSERT_EQ(reports.messages.size(), 1);
    EXPECT_EQ(reports.messages[0], reference::article::openFailedMessage(QStringLiteral("02.DB")));
    EXPECT_TRUE(reports.messages[0].endsWith("\r02.db"));
    // The failed open must not leave the previous article behind: its table is closed and its text
    // is gone.
    EXPECT_FALSE(w->Table1.isOpen());
    EXPECT_TRUE(w->DBMemo1->toPlainText().isEmpty());
    // The buttons keep their state; title and fonts are the entry's.
    expectButtons(true, true);
    EXPECT_EQ(w->Label1->text(), display::toScreen(reference::article::titleText(entry(5).caption)));
    EXPECT_FALSE(w->englishSet());
}

// Escape and the exit button must both hide the window and close its table, and the same window
// must be able to open the article again on page 1.
TEST_F(ArticleWindow, EscapeClosesAndTheNextOpenOpensAgain)
{
    open(2);
    ASSERT_TRUE(w->Table1.isOpen());
    QTest::keyClick(w->DBMemo1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Table1.isOpen());
    open(2);
    EXPECT_TRUE(w->Table1.isOpen());
    EXPECT_EQ(memoLines(), pageLines("b", 1, 3));
    w->exit1->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Table1.isOpen());
}

TEST_F(ArticleWindow, TheArrowsScrollTheMemoByOneLine)
{
    open(21);
    QScrollBar* bar = w->DBMemo1->verticalScrollBar();
    // Two steps down need room to scroll, or the value would stop at the maximum. QPlainTextEdit
    // counts its vertical scroll bar in lines, so a value of 2 means two lines.
    ASSERT_GT(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 0);
    QTest::mouseClick(w->LMDShapeButton1, Qt::LeftButton);
    QTest::mouseClick(w->LMDShapeButton1, Qt::LeftButton);
    EXPECT_EQ(bar->value(), 2);
    QTest::mouseClick(w->LMDShapeButton2, Qt::LeftButton);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(ArticleWindow, TheArticleMenuOpensItsEntries)
{
    open(1);
    QAction* item = nullptr;
    // findChildren() also searches nested menus, so the entry is found by its object name
    // whichever group holds it.
    for (QMenu* m : w->itaPopupMenu4->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String("ENGLISHTRANS1"))
                item = a;
    ASSERT_NE(item, nullptr);
    // This is entry 16, whose table was written with the tag "t" and a single page of two lines.
    item->trigger();
    EXPECT_TRUE(w->englishSet());
    EXPECT_EQ(memoLines(), pageLines("t", 1, 2));
    // The reader's own names: N2 and N3 in the group N1.
    QMenu* group = nullptr;
    for (QMenu* m : w->itaPopupMenu4->findChildren<QMenu*>())
        if (m->objectName() == QLatin1String("N1"))
            group = m;
    ASSERT_NE(group, nullptr);
    QStringList names;
    for (QAction* a : group->actions())
        names << a->objectName();
    // The order counts too. The catalogue files these three entries under group N10, with N11 and
    // N12 as the items of the first two.
    EXPECT_EQ(names, QStringList({"N2", "N3", "ENGLISHTRANS1"}));
}

TEST_F(ArticleWindow, MenuItemsTakeTheirGroupsWidthsAndTheEnglishFont)
{
    // A menu whose style is not a MenuStyle gives -1, which matches none of the expected widths.
    const auto widthOf = [](QMenu* menu) {
        const auto* style = qobject_cast<const widgets::MenuStyle*>(menu->style());
        return style ? style->itemWidth(menu) : -1;
    };
    EXPECT_EQ(widthOf(w->itaPopupMenu4), 180);
    const struct {
        const char* group;
        int width;
    } groups[] = {{"moghadameh1", 190}, {"moghadameh2", 300}, {"maghal1", 300},
                  {"N1", 110},          {"maghal2", 260},     {"maghal3", 270}};
    for (const auto& g : groups) {
        QMenu* menu = w->itaPopupMenu4->findChild<QMenu*>(QString::fromLatin1(g.group));
        ASSERT_NE(menu, nullptr) << g.group;
        EXPECT_EQ(widthOf(menu), g.width) << g.group;
    }
    for (QMenu* small : {w->itaPopupMenu1, w->itaPopupMenu2, w->itaPopupMenu3})
        EXPECT_EQ(widthOf(small), 100) << qPrintable(small->objectName());
    // The font check runs only for entries that are found, so the count makes the test fail if
    // either is missing.
    int english = 0;
    for (QMenu* m : w->itaPopupMenu4->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String("PREFACEBYCOLLECTOR1") || a->objectName() == QLatin1String("ENGLISHTRANS1")) {
                EXPECT_EQ(a->font().family(), QStringLiteral("MS Sans Serif"));
                ++english;
            }
    EXPECT_EQ(english, 2);
}

TEST_F(ArticleWindow, TheTitleStripTakesTheToolBarLessTheThreeButtons)
{
    open(1);
    for (const QSize size : {QSize(600, 370), QSize(640, 300), QSize(320, 200)}) {
        w->resize(size);
        // Lets pending layout and resize events finish before the widths are measured.
        QApplication::processEvents();
        EXPECT_EQ(w->LMDPanelFill9->width(), w->ToolBar1->width() - w->exit1->width() - w->BADI->width() - w->GHABLI->width())
            << size.width();
        // The strip must reach the tool bar's last column, which right() gives as width - 1.
        // Together with the width check this leaves exactly the three buttons' width to its left.
        EXPECT_EQ(w->LMDPanelFill9->geometry().right(), w->ToolBar1->width() - 1);
    }
}

TEST_F(ArticleWindow, SettingsKeepTheToolBarAndTheStrips)
{
    w->ToolBar1->hide();
    w->LMDPanelFill4->hide();
    w->LMDPanelFill9->hide();
    w->resize(500, 260);
    w->saveSettings();
    // A second window reads back what the first one saved, so the values cannot simply be left
    // over in the same object.
    reference::TABOUT2 again;
    again.restoreSettings();
    // This window is never shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether a child would appear along with its window, and LMDPanelFill1, which was not
    // hidden, shows that the answer can be true.
    EXPECT_FALSE(again.ToolBar1->isVisibleTo(&again));
    EXPECT_FALSE(again.LMDPanelFill4->isVisibleTo(&again));
    EXPECT_FALSE(again.LMDPanelFill9->isVisibleTo(&again));
    EXPECT_TRUE(again.LMDPanelFill1->isVisibleTo(&again));
    EXPECT_EQ(again.size(), QSize(500, 260));
    // The limits: 300 by 150 to 640 by 480.
    again.resize(1000, 100);
    // Each side is limited on its own: 1000 comes down to 640 and 100 goes up to 150.
    EXPECT_EQ(again.size(), QSize(640, 150));
}

// The two multi-page prints are reached on the first and the last page too,
// where the button that carries the menu is disabled.
TEST_F(ArticleWindow, ThePageButtonsMenusOpenAlsoWhileTheButtonIsDisabled)
{
    open(1);
    // Sends the context-menu event straight to the button and returns the menu that popped up, or
    // null if none did. The menu is closed before returning so that the next call cannot mistake
    // it for its own; the pointer serves only for comparison.
    const auto menuOn = [this](QToolButton* button) {
        const QPoint at = button->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &event);
        QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown)
            shown->close();
        return shown;
    };
    ASSERT_FALSE(w->GHABLI->isEnabled());
    EXPECT_EQ(menuOn(w->GHABLI), w->itaPopupMenu3);
    EXPECT_EQ(menuOn(w->BADI), w->itaPopupMenu1);
    // Calls the handler directly until the last page disables the button. Each button has then
    // been tried both enabled and disabled.
    while (w->BADI->isEnabled())
        w->BADIClick();
    EXPECT_EQ(menuOn(w->BADI), w->itaPopupMenu1);
    EXPECT_EQ(menuOn(w->GHABLI), w->itaPopupMenu3);
    // A button without a menu of its own must not bring up either of the others.
    EXPECT_EQ(menuOn(w->exit1), nullptr);
}

TEST_F(ArticleWindow, ThisPageGoesToThePreviewAsItsArticleSource)
{
    makePreview();
    open(1);
    w->BADI->click();
    ASSERT_TRUE(w->print1->isEnabled());
    // The preview fetches the article's lines through this reader, so it has to be in place before
    // the print is started.
    preview->setSourceReader(reference::PrintSource::Article, [this] { return w->printContent(); });
    w->print1Click();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->sourceButton(reference::PrintSource::Article)->isChecked());
    EXPECT_EQ(preview->Prn->pageFont().family(), w->memoFont().family());
    // Only the three lines of page 2 are printed, not the whole article, and the window stays on
    // that page.
    EXPECT_EQ(printedLines(), 3);
    EXPECT_EQ(w->recordNumber(), 2);
}

// Each run writes its pages' lines in order and leaves the window where it started.
TEST_F(ArticleWindow, EachMultiPagePrintLeavesTheWindowWhereItStarted)
{
    // The preview comes first: without it the print actions are disabled, and triggering a
    // disabled QAction does nothing.
    makePreview();
    open(1);
    const struct {
        PrintRun run;
        int start;
        QList<int> pages;
    } cases[] = {
        {PrintRun::FromStart, 1, {1}},    {PrintRun::ToEnd, 4, {4}},       {PrintRun::ToEnd, 2, {2, 3, 4}},
        {PrintRun::FromStart, 3, {1, 2, 3}}, {PrintRun::ToEnd, 1, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Packs the run and the start page into one number, so a failure names its case.
        SCOPED_TRACE(int(c.run) * 10 + c.start);
        // The window is still where the last case left it, so only one of the two loops has
        // anything to do; going from start page 1 to start page 4 takes three steps forward.
        while (w->recordNumber() > c.start)
            w->GHABLIClick();
        while (w->recordNumber() < c.start)
            w->BADIClick();
        // Built in page order: ToEnd from page 2 expects pages 2, 3 and 4, nine lines in all.
        QList<QByteArray> expected;
        for (int p : c.pages)
            expected += pageLines("a", p, 3);
        QList<QByteArray> written;
        // The window passes each line to this callback, so the list records order as well as
        // content.
        w->writePages(c.run, [&written](const QByteArray& line) { written << line; });
        EXPECT_EQ(written, expected);
        EXPECT_EQ(w->recordNumber(), c.start);
        EXPECT_EQ(memoLines(), pageLines("a", c.start, 3));

        // Through the preview: its sources and heading cleared, the same lines on its pages.
        if (c.run == PrintRun::ToEnd)
            w->CHAP1->trigger();
        else
            w->MenuItem1->trigger();
        EXPECT_EQ(w->recordNumber(), c.start);
        // The count must be this run's alone. Lines kept from an earlier case would make it too
        // high, for example 6 instead of 3 in the second case.
        EXPECT_EQ(printedLines(), expected.size());
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(preview->CHAPADDRESS->isChecked());
        for (int k = 0; k < reference::kPrintSourceCount; ++k)
            EXPECT_FALSE(preview->sourceButton(reference::PrintSource(k))->isChecked());
        // Printing moves through the records, so the buttons must match the start page again
        // afterwards: previous off on page 1, next off on page 4.
        expectButtons(c.start != 1, c.start != 4);
    }
}

TEST_F(ArticleWindow, APressOnTheBackgroundDragsTheWindow)
{
    open(1);
    const QPoint before = w->pos();
    QWidget* strip = w->LMDPanelFill1;
    const QPoint at = strip->rect().center();
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, at);
    // Built by hand to look like a move during a drag: no button changes, but the left one is
    // held. The global position is worked out before the window moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 20)), strip->mapToGlobal(QPointF(at + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 20));
    // The window must move by exactly the pointer's offset from the press, 30 across and 20 down.
    EXPECT_EQ(w->pos(), before + QPoint(30, 20));
}

} // namespace
