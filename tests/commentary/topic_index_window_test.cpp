/*
 * Drives the topic index window through searches, tree navigation, passages, history and saved
 * settings, and checks what its lists, panes and signals show. A small set of made-up topics is
 * written as database tables before the window opens them, so the expected values in the tests
 * come straight from that data. The fixture creates one shown window per test; its helpers either
 * set a search text and run the search, or flatten the tree into depth and text for comparison. A
 * search fills a drop-down list, the chosen entry builds the tree, and an opened tree item leads
 * to a message, two text panes or another topic. The last groups use windows of their own: one
 * without tables, one rebuilt from settings, and the help window.
 */
#include "commentary/topic_index_window.h"

#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/paths.h"
#include "../shell/window_fixture.h"
#include "report_closer.h"
#include "shell/error_dialog.h"
#include "shell/messages.h"
#include "shell/topic_help_window.h"
#include "table-writer/table_writer.h"
#include "test_support.h"
#include "widgets/menu_styles.h"
#include "widgets/panels.h"
#include "widgets/persian_edit.h"
#include "widgets/tree_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using commentary::TMOZOOAT;

// One main topic before it is split over the tables. The two lists run in parallel: addresses[i]
// says what kind of item texts[i] is and where it leads, so both must have the same length.
struct Topic {
    int number;
    QByteArray title;
    // The first letters choose the kind: Z1 and Z2 are headings of level 1 and 2, T is a passage
    // and EX a cross-reference. What follows is the key used elsewhere, so "Z2 1-1-1" is found as
    // "1-1-1" in the all-topics table and "T1.2{7" as "1.2{7" in the passage tables.
    QList<QByteArray> addresses;
    QList<QByteArray> texts;
};

// This title and the next hold the same two words in opposite order, so a search for one word can
// tell a match at the start of a title from a match inside it.
QByteArray persianTitle()
{
    return display::encode(QStringLiteral("کتاب خوب"));
}

QByteArray otherPersianTitle()
{
    return display::encode(QStringLiteral("خوب کتاب"));
}

// Each character as a key press that carries it, as a keyboard layout sends it.
void typeText(QWidget* target, const QString& text)
{
    // The key code is unknown on purpose: only the text carried by the event can tell the edit
    // which character was typed.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Topic 1 has passages and cross-references, topic 2 a level-2 heading
// before its level-1 heading, topic 3 a quote in its title and a leaf before
// any heading; topics 4 to 14 fill the history.
std::vector<Topic> topics()
{
    // In topic 1, "EX2-1" points at address 2-1, the heading "Stones" of topic 2, and its text
    // names that heading before the colon. "EX3" has no colon in its text, which is the case where
    // nothing may open.
    std::vector<Topic> list = {
        {1,
         "river",
         {"Z1 1-1", "T1.1{5", "Z2 1-1-1", "EX2-1", "T1.2{7", "EX3"},
         {"Water", "passage one", "Rain", "Stones : see also", "passage two", "No colon here"}},
        {2, "stone river", {"Z2 2-0-1", "Z1 2-1", "T2.1{9"}, {"Pebble", "Stones", "passage three"}},
        {3, "it's a quote", {"T3.1{12", "Z1 3-1"}, {"leaf first", "Quoted"}},
    };
    // Eleven topics with a single level-1 heading each, one more than the ten places of the
    // history, so that the oldest entry has to go. For n = 4 the address is "Z1 4-1" and the text
    // "heading 4".
    for (int n = 4; n <= 14; ++n)
        list.push_back({n, "topic " + QByteArray::number(n), {"Z1 " + QByteArray::number(n) + "-1"},
                        {"heading " + QByteArray::number(n)}});
    list.push_back({15, persianTitle(), {"T15.1{20"}, {"passage four"}});
    // Topic 16 has no items, so both of its list columns are written as empty text.
    list.push_back({16, otherPersianTitle(), {}, {}});
    return list;
}

// Turns the topics into four tables: one row per main topic with its whole tree, one row per topic
// or heading for the all-topics search, and two tables with the Arabic and Persian passages. The
// keys must agree between them, since the window goes from one table to another by address.
void writeTopics(const QString& root)
{
    const QString dir = root + "/OTHERDATA/SUBJECTS/";
    std::vector<QVariantList> tree;
    std::vector<QVariantList> all;
    for (const Topic& t : topics()) {
        // The whole tree sits in one row: addresses and texts are two blocks of lines, and line i
        // of one belongs to line i of the other.
        tree.push_back({t.number, t.addresses.join("\r\n"), t.texts.join("\r\n"), t.title});
        // The main topic's own address is its bare number, kept as text because it shares the
        // column with addresses such as "1-1-1".
        all.push_back({QByteArray::number(t.number), t.title});
        for (int i = 0; i < t.addresses.size(); ++i)
            if (t.addresses[i].startsWith('Z'))
                all.push_back({t.addresses[i].mid(3), t.texts[i]});
    }
    tablewriter::writeTable(dir + "TREE.DB", core::layouts::topicTree(), tree, {"MOZOO_ASLY"});
    tablewriter::writeTable(dir + "ALLSUBJECTS.DB", core::layouts::allTopics(), all, {"ADRES"});
    // These are the T addresses of topics 1 to 3 without the T. The passage of topic 15 has no row
    // here, so a test that opens it would find no text.
    const QByteArray passages[] = {"1.1{5", "1.2{7", "2.1{9", "3.1{12"};
    std::vector<QVariantList> arabic;
    std::vector<QVariantList> persian;
    for (const QByteArray& p : passages) {
        // The Arabic text has two lines and the Persian one, so a test can tell the panes apart
        // and see that line breaks are kept.
        arabic.push_back({p, "arabic " + p + "\r\nsecond line"});
        persian.push_back({p, "persian " + p});
    }
    tablewriter::writeTable(dir + "TXTSUBA.DB", core::layouts::topicTexts(), arabic, {"ADRES"});
    tablewriter::writeTable(dir + "TXTSUBF.DB", core::layouts::topicTexts(), persian, {"ADRES"});
}

// Hands the table writer to the fixture template, which takes the data to put on disc as a type.
struct TopicDisc {
    static void write(const QString& root) { writeTopics(root); }
};

class TopicIndex : public testsupport::ShellWindowTest<TopicDisc> {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because showIndex opens the tables; TearDown runs in
        // the opposite order, so the window is gone before the base cleans up.
        ShellWindowTest::SetUp();
        w = new TMOZOOAT;
        w->showIndex();
        activate(w);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete w;
        ShellWindowTest::TearDown();
    }
    // Sets the codes directly and runs the search, without key presses. It works in whichever mode
    // is chosen at that moment, so the result lands in PopupBox1 for main topics or in PopupBox2
    // for all topics.
    void search(const QByteArray& codes)
    {
        w->setSearchText(codes);
        w->SearchTopics();
    }
    void allTopicsMode()
    {
        // The click can itself start a search, when the text differs from the last one searched in
        // this mode. A failed assertion here leaves only this helper, and the test that called it
        // goes on.
        w->SherlockRadio2->click();
        ASSERT_TRUE(w->SherlockRadio2->isChecked());
    }
    // The tree in order, each item as its depth and text.
    QStringList shape() const
    {
        QStringList out;
        for (QTreeWidgetItem* i = w->ElTree1->firstItem(); i; i = w->ElTree1->nextItem(i)) {
            int depth = 0;
            for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
                ++depth;
            out << QString::number(depth) + QLatin1Char(':') +
                       QString::fromLatin1(widgets::TreeView::itemText(i));
        }
        return out;
    }
    // Returns the first item in tree order whose text is exactly the one given, or null. Texts
    // that occur twice would hide the later item.
    QTreeWidgetItem* item(const QByteArray& text) const
    {
        for (QTreeWidgetItem* i = w->ElTree1->firstItem(); i; i = w->ElTree1->nextItem(i))
            if (widgets::TreeView::itemText(i) == text)
                return i;
        return nullptr;
    }
    // Where an item stands in the viewport. (visualItemRect goes through the
    // hidden header, which has no visible section in a right-to-left tree.)
    QRect rectOf(QTreeWidgetItem* i) const { return w->ElTree1->visualRect(w->ElTree1->indexFromItem(i)); }
    QByteArray selected() const { return widgets::TreeView::itemText(w->ElTree1->currentItem()); }
    // Enter on a tree item, as the user opens it.
    void open(const QByteArray& text)
    {
        QTreeWidgetItem* i = item(text);
        ASSERT_NE(i, nullptr) << text.constData();
        // The item must be current and the tree must hold the focus before Enter is sent, since
        // the key acts on the current item. Events are then processed so that the outcome can be
        // checked at once.
        w->ElTree1->selectAndFocus(i);
        w->ElTree1->setFocus();
        QTest::keyClick(w->ElTree1, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // Owned by the fixture and deleted in TearDown. A test may delete it and put a new window in
    // its place, but must not leave it pointing at a deleted one.
    TMOZOOAT* w = nullptr;
};

TEST_F(TopicIndex, OpensItsTablesWhenShown)
{
    EXPECT_TRUE(w->treeTableOpen());
    EXPECT_FALSE(w->allTopicsTableOpen()) << "opened when the mode is switched";
    EXPECT_TRUE(reports.messages.isEmpty());
    EXPECT_TRUE(w->PopupBox1->isEnabled());
    EXPECT_FALSE(w->PopupBox2->isEnabled());
    EXPECT_FALSE(w->DBMemo1->isVisibleTo(w));
}

TEST_F(TopicIndex, MainSearchListsATitleOncePerRuleItSatisfies)
{
    const struct {
        QByteArray typed;
        QList<QByteArray> titles;
    } cases[] = {
        {"river", {"river", "stone river"}},
        {"/river", {"river", "river", "stone river", "stone river"}},
        {"(ston", {"stone river"}},
        {"(river", {"river", "stone river"}},
        {"/quote", {"it's a quote", "it's a quote"}},
        {"pic 1", {}},
        {"(pic 1", {"topic 10", "topic 11", "topic 12", "topic 13", "topic 14"}},
    };
    for (const auto& c : cases) {
        // Emptied before each case so that the entries compared come from this search and not from
        // the one before.
        w->PopupBox1->setEntries({});
        search(c.typed);
        EXPECT_EQ(w->PopupBox1->entries(), c.titles) << c.typed.constData();
    }
}

TEST_F(TopicIndex, AFoundTitleBuildsItsTreeAndAFailedSearchLeavesIt)
{
    search("(ston");
    EXPECT_EQ(w->PopupBox1->text(), "stone river");
    EXPECT_EQ(shape(), QStringList({"0:stone river", "1:Pebble", "0:Stones", "1:passage three"}))
        << "a level-2 heading before any level-1 hangs under the main topic";
    // Only the main topic's item carries pictures; the level-1 heading "Stones", which stands at
    // the same depth, has none.
    QTreeWidgetItem* first = w->ElTree1->firstItem();
    EXPECT_FALSE(widgets::TreeView::itemPicture(first).isNull()) << "the main topic's picture";
    EXPECT_FALSE(widgets::TreeView::itemStatePicture(first).isNull());
    EXPECT_TRUE(widgets::TreeView::itemPicture(item("Stones")).isNull());
    EXPECT_FALSE(w->ElTree1->paintingSuspended());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
    search("nothing like this");
    EXPECT_EQ(w->PopupBox1->text(), "stone river");
    // A search that finds nothing empties the list of titles but keeps the chosen title and all
    // four items of its tree.
    EXPECT_EQ(shape().size(), 4);
    EXPECT_TRUE(w->PopupBox1->entries().isEmpty());
}

// Ctrl+C on the tree: the chosen heading, or with none chosen every heading
// in the order shown, as readable text.
TEST_F(TopicIndex, CtrlCCopiesTheChosenHeadingOrTheTree)
{
    search("(ston");
    // Building the tree may leave an item selected, and a selection would limit the copy to that
    // item.
    w->ElTree1->clearSelection();
    QStringList all;
    for (const char* heading : {"stone river", "Pebble", "Stones", "passage three"})
        all << display::decode(heading);
    EXPECT_EQ(testsupport::copyWithCtrlC(w->ElTree1), all.join(QLatin1Char('\n')));
    ASSERT_NE(item("Stones"), nullptr);
    item("Stones")->setSelected(true);
    EXPECT_EQ(testsupport::copyWithCtrlC(w->ElTree1), display::decode("Stones"));
}

TEST_F(TopicIndex, ATitleWithAQuoteFiltersAndBuildsItsTree)
{
    search("quote");
    EXPECT_EQ(w->PopupBox1->text(), "it's a quote");
    EXPECT_EQ(shape(), QStringList({"0:it's a quote", "0:leaf first", "0:Quoted"}))
        << "a leaf before any heading is a top-level item";
    // The quote in the title must not end the filter text early: exactly one of the 16 rows
    // remains.
    EXPECT_EQ(w->mozooattree.recordCount(), 1);
}

TEST_F(TopicIndex, AnEmptySearchListsEveryTitleAndInAllTopicsModeSwitchesBack)
{
    search("");
    const int count = int(topics().size());
    EXPECT_EQ(w->PopupBox1->count(), count);
    // The titles keep the order of the table, so topic 1 is chosen although "it's a quote" would
    // come first by alphabet.
    EXPECT_EQ(w->PopupBox1->text(), "river");

    allTopicsMode();
    // An empty text has no meaning for the all-topics search, so the window returns to main topics
    // and lists them all again.
    search("");
    EXPECT_TRUE(w->SherlockRadio1->isChecked()) << "back to main topics";
    EXPECT_FALSE(w->SherlockRadio2->isChecked());
    EXPECT_TRUE(w->PopupBox1->isEnabled());
    EXPECT_FALSE(w->PopupBox2->isEnabled());
    EXPECT_EQ(w->PopupBox1->count(), count);
}

TEST_F(TopicIndex, AllTopicsSearchShowsTheEntryInItsMainTopicsTree)
{
    allTopicsMode();
    EXPECT_TRUE(w->allTopicsTableOpen());
    // The single hit is chosen at once, which runs the whole path: address "1-1-1" gives main
    // topic 1, its tree is built, and "Rain" is selected below "Water".
    search("Rain");
    EXPECT_EQ(w->PopupBox2->entries(), QList<QByteArray>({"Rain"}));
    EXPECT_EQ(w->AllTopicsAddresses(), QList<QByteArray>({"1-1-1"}));
    EXPECT_EQ(w->PopupBox2->text(), "Rain");
    EXPECT_EQ(core::state().TopicAddress, "1");
    EXPECT_EQ(w->PopupBox1->text(), "river");
    EXPECT_EQ(selected(), "Rain");
    EXPECT_TRUE(item("Water")->isExpanded()) << "the entry's ancestors are expanded";
    // A history caption joins the main topic's number and the entry's text with "}", so the deeper
    // part of the address is not kept.
    EXPECT_EQ(w->history()[0].caption, "1}Rain");
    EXPECT_TRUE(w->history()[0].shown);
}

TEST_F(TopicIndex, ChoosingTheShownEntryInTheListOpensItAgain)
{
    allTopicsMode();
    search("/o");
    ASSERT_GE(w->PopupBox2->count(), 2);
    // Looked up instead of assumed, because "/o" matches many entries and can list one more than
    // once.
    const int stones = int(w->PopupBox2->entries().indexOf("Stones"));
    ASSERT_GE(stones, 0);
    w->PopupBox2ListClick(stones);
    EXPECT_EQ(w->PopupBox1->text(), "stone river");
    EXPECT_EQ(selected(), "Stones");
    // Moving the selection away makes the second click visible: if the handler ignored an
    // unchanged entry, the main topic would stay selected.
    w->ElTree1->selectAndFocus(w->ElTree1->firstItem());
    w->PopupBox2ListClick(stones); // the same entry again
    EXPECT_EQ(selected(), "Stones") << "the handler ran again";
}

TEST_F(TopicIndex, SwitchingModesWithTheTextOfTheLastSearchDoesNotSearchAgain)
{
    search("river");
    allTopicsMode(); // a new text for this mode: searches
    EXPECT_FALSE(w->PopupBox2->entries().isEmpty());
    // The marker shows whether a search ran, since a search replaces the entries. Each mode
    // remembers its own last text, and "river" has by now been searched in both.
    w->PopupBox1->setEntries({"untouched"});
    w->SherlockRadio1->click();
    EXPECT_EQ(w->PopupBox1->entries(), QList<QByteArray>({"untouched"})) << "same text as the last main search";
    w->PopupBox2->setEntries({"untouched"});
    w->SherlockRadio2->click();
    EXPECT_EQ(w->PopupBox2->entries(), QList<QByteArray>({"untouched"}));
    // Setting the text starts nothing by itself; the mode click after it does. No main title
    // matches "Stones", so an empty list proves that the marker was replaced.
    w->setSearchText("Stones");
    w->SherlockRadio1->click();
    EXPECT_EQ(w->PopupBox1->entries(), QList<QByteArray>()) << "another text searches";
}

TEST_F(TopicIndex, OpeningTheMainTopicShowsTheHeadingCounts)
{
    search("river");
    open("river");
    ASSERT_EQ(reports.messages.size(), 1);
    // Topic 1 has one Z1 and one Z2 heading and none of levels 3 and 4. The message is a heading
    // line and four count lines separated by carriage returns, which makes the five parts checked
    // below.
    EXPECT_EQ(reports.messages[0], TMOZOOAT::countsMessage({1, 1, 0, 0}));
    const QList<QByteArray> lines = reports.messages[0].split('\r');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], TMOZOOAT::countsHeading());
    EXPECT_EQ(lines[1], "1 : " + TMOZOOAT::levelCaption(1));
    EXPECT_EQ(lines[4], "0 : " + TMOZOOAT::levelCaption(4));
}

TEST_F(TopicIndex, APassageShowsBothPanesAndMovesTheMainTextToItsUnit)
{
    QSignalSpy moves(w, &TMOZOOAT::moveMainText);
    w->LMDOfficeButton2->click();
    EXPECT_EQ(moves.count(), 0) << "no passage open: nothing";

    search("river");
    open("passage two");
    // Visibility is asked relative to the window, so the answer depends on the panes and the
    // widgets between them and not on whether the window itself is on screen.
    EXPECT_TRUE(w->DBMemo1->isVisibleTo(w));
    EXPECT_TRUE(w->DBMemo2->isVisibleTo(w));
    EXPECT_EQ(display::fromScreen(w->DBMemo1->toPlainText()), "arabic 1.2{7\nsecond line");
    EXPECT_EQ(display::fromScreen(w->DBMemo2->toPlainText()), "persian 1.2{7");
    const commentary::PassagePrint arabic = w->arabicPrint();
    EXPECT_TRUE(arabic.available);
    // For printing, the text is handed over as separate lines, with the passage's address as
    // heading.
    EXPECT_EQ(arabic.lines, QList<QByteArray>({"arabic 1.2{7", "second line"}));
    EXPECT_EQ(arabic.heading, "1.2{7");
    EXPECT_EQ(w->persianPrint().lines, QList<QByteArray>({"persian 1.2{7"}));
    EXPECT_FALSE(w->print1->isEnabled()) << "printing waits for the print preview";

    w->LMDOfficeButton2->click();
    ASSERT_EQ(moves.count(), 1);
    // The unit is the number after the brace: "1.2{7" gives 7, and "1.1{5" further down gives 5.
    EXPECT_EQ(moves[0][0].toInt(), 7);

    // A double click with the mouse opens a passage as Enter does.
    QTreeWidgetItem* one = item("passage one");
    // An item inside a folded branch has no place in the viewport, so its ancestors are opened and
    // it is scrolled into view before its rectangle is taken.
    widgets::TreeView::expandAncestors(one);
    w->ElTree1->scrollToItem(one);
    QCoreApplication::processEvents();
    const QRect at = rectOf(one);
    QTest::mouseClick(w->ElTree1->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(w->ElTree1->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(display::fromScreen(w->DBMemo2->toPlainText()), "persian 1.1{5");
    w->LMDOfficeButton2->click();
    EXPECT_EQ(moves.last()[0].toInt(), 5);

    // A double click on a heading only folds it.
    QTreeWidgetItem* rain = item("Rain");
    w->ElTree1->scrollToItem(rain);
    QCoreApplication::processEvents();
    // Whether the heading starts open or folded does not matter; the double click only has to
    // reverse it, leaving the passage panes as they were.
    const bool expanded = rain->isExpanded();
    const QRect heading = rectOf(rain);
    QTest::mouseClick(w->ElTree1->viewport(), Qt::LeftButton, {}, heading.center());
    QTest::mouseDClick(w->ElTree1->viewport(), Qt::LeftButton, {}, heading.center());
    EXPECT_NE(rain->isExpanded(), expanded);
    EXPECT_EQ(display::fromScreen(w->DBMemo2->toPlainText()), "persian 1.1{5");
    EXPECT_TRUE(reports.messages.isEmpty());
}

TEST_F(TopicIndex, CrossReferencesOpenTheNamedTopicOnlyWithAColon)
{
    search("river");
    // The text before the colon becomes the entry to select, here "Stones", and the address 2-1
    // leads to main topic 2. This also opens the all-topics table although the mode was never
    // switched.
    open("Stones : see also");
    EXPECT_TRUE(w->allTopicsTableOpen());
    EXPECT_EQ(w->PopupBox2->text(), "Stones");
    EXPECT_EQ(w->PopupBox1->text(), "stone river");
    EXPECT_EQ(selected(), "Stones");

    // The cross-reference has replaced the tree, so topic 1 is brought back before its other
    // cross-reference is tried.
    search("river");
    ASSERT_EQ(w->PopupBox1->text(), "river");
    const QStringList before = shape();
    open("No colon here");
    EXPECT_EQ(w->PopupBox1->text(), "river") << "nothing opened";
    EXPECT_EQ(shape(), before);
}

TEST_F(TopicIndex, TheHistoryKeepsTenAndDropsTheOldestForEachNewTopic)
{
    // Topics 4 to 12 take the first nine places, indexes 0 to 8, and leave index 9 free for the
    // check that a repeat is not added.
    for (int n = 4; n <= 12; ++n)
        w->showTopic(QByteArray::number(n) + "-1", "heading " + QByteArray::number(n));
    w->showTopic("4-1", "heading 4"); // present and not full: not added again
    EXPECT_FALSE(w->history()[9].shown);
    w->showTopic("13-1", "heading 13");
    EXPECT_EQ(w->history()[0].caption, "4}heading 4");
    EXPECT_EQ(w->history()[9].caption, "13}heading 13");

    w->showTopic("14-1", "heading 14");
    EXPECT_EQ(w->history()[0].caption, "5}heading 5") << "full: the oldest goes for each new one";
    EXPECT_EQ(w->history()[9].caption, "14}heading 14");
    // Before this call the list runs from 5 to 14. The 5 at the front is dropped and a new 5 goes
    // to the end, which leaves 6 first, 14 at index 8 and 5 at index 9.
    w->showTopic("5-1", "heading 5"); // full: added again though present
    EXPECT_EQ(w->history()[0].caption, "6}heading 6");
    EXPECT_EQ(w->history()[8].caption, "14}heading 14");
    EXPECT_EQ(w->history()[9].caption, "5}heading 5");
    EXPECT_EQ(w->PopupBox1->text(), "topic 5");
    EXPECT_EQ(selected(), "heading 5");
    for (int i = 0; i < commentary::topics::kHistorySize; ++i) {
        EXPECT_TRUE(w->HistoryItems[i]->isVisible());
        EXPECT_EQ(display::fromScreen(w->HistoryItems[i]->text()), w->history()[std::size_t(i)].caption);
    }

    // An entry of the menu opens its topic.
    w->OpenHistoryEntry(1);
    EXPECT_EQ(core::state().TopicAddress, "6");
    EXPECT_EQ(w->PopupBox2->text(), "heading 6");
    EXPECT_EQ(w->PopupBox1->text(), "topic 6");
    EXPECT_EQ(selected(), "heading 6");
    EXPECT_EQ(w->history()[9].caption, "6}heading 6");
}

TEST_F(TopicIndex, AnAddressThatIsNoNumberShowsNothing)
{
    search("river");
    // The main topic is the part of the address before the first dash and has to be a number. Text
    // such as "x'1" or an empty address is turned down before the tree changes or the history gets
    // an entry.
    w->showTopic("x'1", "Water");
    EXPECT_EQ(w->PopupBox1->text(), "river");
    EXPECT_FALSE(w->history()[0].shown);
    w->showTopic("", "Rain");
    EXPECT_EQ(w->PopupBox1->text(), "river");
    w->showTopic("99", "Nowhere");
    EXPECT_EQ(w->PopupBox1->text(), "river") << "no such main topic";
}

TEST_F(TopicIndex, FindNextWalksTheTreeAndStartsAgainAtTheTop)
{
    search("river");
    w->N1Click();
    EXPECT_TRUE(w->FindPanel->isVisible());
    EXPECT_TRUE(w->Persia2->hasFocus());
    w->setFindText("(passage");
    w->Persia2->setFocus();
    // After "passage two" no match is left, so that step ends on the first item, "river", and the
    // next Enter finds "passage one" again.
    const struct {
        const char* expected;
    } steps[] = {{"passage one"}, {"passage two"}, {"river"}, {"passage one"}};
    for (const auto& step : steps) {
        QTest::keyClick(w->Persia2, Qt::Key_Return);
        EXPECT_EQ(selected(), QByteArray(step.expected));
        EXPECT_TRUE(w->Persia2->hasFocus()) << "the find edit keeps the focus";
    }
    // From the last item: the search starts again from the first.
    w->ElTree1->selectAndFocus(w->ElTree1->lastItem());
    // Starting on the last item, one press wraps round and goes on searching, so it reaches
    // "passage one" without stopping at "river" first.
    w->Button2->click();
    EXPECT_EQ(selected(), "passage one");
    w->setFindText("nothing");
    w->Button2->click();
    EXPECT_EQ(selected(), "river") << "a failed search leaves the first item";
    w->ElTree1->selectAndFocus(item("Rain"));
    // This button goes straight to the first item, whatever the find text is.
    w->Button3->click();
    EXPECT_EQ(selected(), "river");
    w->Persia2->setFocus();
    QTest::keyClick(w->Persia2, Qt::Key_Escape);
    EXPECT_FALSE(w->FindPanel->isVisible());
}

TEST_F(TopicIndex, ARightPressOnTheSearchEditOpensTheFindPanelWithItsText)
{
    search("river");
    QTest::mouseClick(w->Persia1, Qt::RightButton);
    EXPECT_TRUE(w->FindPanel->isVisible());
    // The panel takes over the text of the search edit, so the same words can be looked for inside
    // the tree.
    EXPECT_EQ(w->findText(), "river");
}

TEST_F(TopicIndex, TypedKeysSearchAndF1AsksForHelp)
{
    QSignalSpy help(w, &TMOZOOAT::helpRequested);
    const QByteArray word = display::encode(QStringLiteral("کتاب"));
    const struct {
        QString typed;
        QByteArray codes;
        QList<QByteArray> titles;
    } cases[] = {
        // The title that begins with the word, in reading order.
        {QStringLiteral("کتاب"), word, {persianTitle()}},
        // "(" stays the first code; the word inside a title counts too.
        {QStringLiteral("(کتاب"), "(" + word, {persianTitle(), otherPersianTitle()}},
    };
    for (const auto& c : cases) {
        // Cleared so that the typed characters are not added to those of the previous case.
        w->Persia1->clear();
        w->Persia1->setFocus();
        // Real key events are used here, because the conversion from typed characters to stored
        // codes is part of what is tested; the other tests set the codes directly.
        typeText(w->Persia1, c.typed);
        EXPECT_EQ(testsupport::show(w->searchText()), testsupport::show(c.codes));
        QTest::keyClick(w->Persia1, Qt::Key_Return);
        EXPECT_EQ(w->PopupBox1->entries(), c.titles);
    }
    QTest::keyClick(w->Persia1, Qt::Key_F1);
    EXPECT_EQ(help.count(), 1);
}

TEST_F(TopicIndex, TheHistoryMenuIsDrawnInItsOwnStyle)
{
    // The cast gives null if the menu uses some other style, and the assertion then stops the test
    // before the look is read.
    const auto* style = qobject_cast<const widgets::MenuStyle*>(w->itaPopupMenu1->style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->look().style, widgets::MenuDrawStyle::C);
    EXPECT_EQ(style->look().itemSize, QSize(300, 30));
    const auto* pane = qobject_cast<const widgets::MenuStyle*>(w->itaPopupMenu2->style());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->look().itemSize, QSize(100, 30));
    // A history caption shows only what follows its "}".
    w->showTopic("2", "Stones");
    EXPECT_EQ(widgets::visibleCaption(w->HistoryItems[0]->text()), display::toScreen("Stones"));
}

// Writes nothing, so the window starts without a single topic table.
struct NoTopics {
    static void write(const QString&) {}
};
using TopicIndexWithoutTables = testsupport::ShellWindowTest<NoTopics>;

TEST_F(TopicIndexWithoutTables, ReportsEachTableItCannotOpenAndSearchesNothing)
{
    TMOZOOAT w;
    w.showIndex();
    activate(&w);
    const QByteArray active = shell::messages::tableOpenFailed("ACTIVE");
    // All three messages are identical because each names the table "ACTIVE", so only their number
    // tells that three tables failed.
    EXPECT_EQ(reports.messages, QList<QByteArray>({active, active, active})) << "tree and both passage tables";
    w.setSearchText("river");
    w.SearchTopics();
    EXPECT_EQ(w.PopupBox1->count(), 0);
    w.SherlockRadio2->click();
    EXPECT_EQ(reports.messages.size(), 4) << "the all-topics table when the mode is switched";
    // With no table open, searching, showing a topic and moving the main text must all return
    // quietly: no entry, no tree item, no signal and no further message.
    w.showTopic("1", "river");
    EXPECT_EQ(w.ElTree1->topLevelItemCount(), 0);
    QSignalSpy moves(&w, &TMOZOOAT::moveMainText);
    w.LMDOfficeButton2Click();
    EXPECT_EQ(moves.count(), 0);
}

TEST_F(TopicIndex, ClosingAsksTheHelpToClose)
{
    QSignalSpy closed(w, &TMOZOOAT::closed);
    w->close();
    // The signal must come exactly once for one close, since a listener may act on each.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(TopicIndex, HistoryAndSearchTextsComeBackFromTheSettings)
{
    w->showTopic("2", "Stones");
    w->setSearchText("(ston");
    w->setFindText("/x");
    w->saveSettings();
    // The first window is deleted after saving, and the new one is not shown with showIndex, so
    // the values below can come only from the settings. TearDown deletes the new window.
    delete w;
    w = new TMOZOOAT;
    w->restoreSettings();
    EXPECT_EQ(w->history()[0].caption, "2}Stones");
    EXPECT_TRUE(w->history()[0].shown);
    // Unused places must come back as not shown, and their menu entries stay hidden.
    EXPECT_FALSE(w->history()[1].shown);
    EXPECT_TRUE(w->HistoryItems[0]->isVisible());
    EXPECT_FALSE(w->HistoryItems[1]->isVisible());
    EXPECT_EQ(w->searchText(), "(ston");
    EXPECT_EQ(w->findText(), "/x");
}

// Checks that the help window has the size of its picture, stays on top, really draws something
// and closes on Escape.
TEST(TopicHelp, ShowsItsPictureAndClosesOnEsc)
{
    shell::Tmozoohelp help;
    EXPECT_EQ(help.size(), QSize(410, 189));
    EXPECT_EQ(help.picture().size(), QSize(410, 189));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    // The picture has ink on it beyond its background.
    const QImage img = help.picture().toImage();
    // Every third pixel in both directions is enough: a blank picture would give a single colour,
    // and more than four distinct ones are required.
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    help.showHelp();
    QApplication::setActiveWindow(&help);
    // The key is sent only once the window is active; the assertion ends the test if that does not
    // happen in time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

} // namespace
