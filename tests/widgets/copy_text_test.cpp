/*
 * Checks that text copied from a window reaches the clipboard as readable Unicode, not as the
 * codes or screen characters the widgets hold. The first tests call the conversion functions
 * directly, mostly as round trips: a readable line is encoded, converted back, and must match. The
 * next group selects text in a memo with mouse and keys, because a selection decides what gets
 * copied. The last group places a memo, a text edit and a tree list in one active window and
 * copies from each by key or menu. There, a selection is copied alone, and without one the whole
 * content is taken, followed by the reference if the body was given one.
 */
#include "widgets/copy_text.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/menus.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The letters treated as marks in these tests. Both the conversion and withoutMarkers() go by this
// one list, so their results can be compared.
const QByteArray kMarkers = "IJWGYQRVAEMF";

// Readable lines as a user would paste them, and the codes the encoder makes of them.
const QString kPersian[] = {
    QStringLiteral("کتاب خوب"),
    QStringLiteral("سخن 12 از نامه"),
    QStringLiteral("لا إله"),
    QStringLiteral("(ما) و شما: 42"),
};

// The argument is a copy, so stripping leaves the caller's codes as they were.
QByteArray withoutMarkers(QByteArray codes)
{
    for (char m : kMarkers)
        codes.replace(QByteArray(1, m), {});
    return codes;
}

// Marked text as the book holds it: a marker letter on each side of a word.
QByteArray marked(const QByteArray& codes)
{
    // A single word is put between G and W. With a blank, the first word goes between E and A and
    // a Q closes the rest: "ab cd" becomes "EabA cdQ". All these letters are in kMarkers.
    const qsizetype blank = codes.indexOf(' ');
    if (blank < 0)
        return "G" + codes + "W";
    return "E" + codes.left(blank) + "A" + codes.mid(blank) + "Q";
}

TEST(CopyText, CodesBecomeReadableTextThatEncodesBackWithoutTheMarkers)
{
    for (const QString& line : kPersian) {
        const QByteArray codes = display::encode(line);
        // Guards the round trip: if encoding left the line unchanged, the checks below would prove
        // nothing.
        ASSERT_NE(codes, line.toUtf8());
        const QByteArray book = marked(codes);
        const QString copied = widgets::unicodeFromCodes(book, kMarkers);
        EXPECT_EQ(copied, line) << qPrintable(line);
        EXPECT_EQ(display::encode(copied), withoutMarkers(book)) << qPrintable(line);
        for (char m : kMarkers)
            EXPECT_FALSE(copied.contains(QLatin1Char(m)));
    }
    // Without markers named, capitals are text.
    EXPECT_TRUE(widgets::unicodeFromCodes("G" + display::encode(kPersian[0]) + "W").contains(QLatin1Char('G')));
}

TEST(CopyText, LinesStayInTheirOrderWithPlainLineBreaks)
{
    // The codes join their lines with CR LF, while the readable text must have a bare LF.
    const QByteArray codes = display::encode(kPersian[0]) + "\r\n" + display::encode(kPersian[1]);
    const QString copied = widgets::unicodeFromCodes(codes);
    EXPECT_EQ(copied, kPersian[0] + QLatin1Char('\n') + kPersian[1]);
    EXPECT_FALSE(copied.contains(QLatin1Char('\r')));
}

TEST(CopyText, ScreenTextIsReadBackAndOrdinaryTextKept)
{
    const QByteArray codes = display::encode(kPersian[1]);
    EXPECT_EQ(widgets::unicodeFromScreen(display::toScreen(codes)), kPersian[1]);
    // Qt's text documents give a paragraph separator, not a line feed, between the lines of a
    // selection, so that character must also turn into a plain break.
    const QString twoLines = display::toScreen(codes) + QChar::ParagraphSeparator + display::toScreen(codes);
    EXPECT_EQ(widgets::unicodeFromScreen(twoLines), kPersian[1] + QLatin1Char('\n') + kPersian[1]);
    // Latin in an ordinary font: the mark codes a to r are letters there.
    EXPECT_EQ(widgets::unicodeFromScreen(QStringLiteral("A reader\x2029of the book")),
              QStringLiteral("A reader\nof the book"));
}

TEST(CopyText, SelectionAloneOrWholeUnitWithItsReference)
{
    const QString ref = QStringLiteral("ref");
    // A selection wins and goes without the reference. The whole text gets the reference on a line
    // of its own if there is one. With no text at all, the reference is not copied by itself.
    const struct {
        widgets::CopyContent content;
        QString reference;
        QString expected;
    } cases[] = {
        {{QStringLiteral("part"), QStringLiteral("all")}, ref, QStringLiteral("part")},
        {{QString(), QStringLiteral("all")}, ref, QStringLiteral("all\nref")},
        {{QString(), QStringLiteral("all")}, QString(), QStringLiteral("all")},
        {{QString(), QString()}, ref, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::clipboardText(c.content, c.reference), c.expected) << qPrintable(c.expected);
}

TEST(CopyText, ReferenceNamesTheItemOfTheUnitAndWhatIsKnown)
{
    const int letter = core::unitMap().firstUnitOf("L3");
    // The expected string below is built from this number, so a failed lookup has to stop the test
    // here.
    ASSERT_GT(letter, 0);
    const QString letterWord = QString::fromUtf8(core::kindWord('L'));
    EXPECT_EQ(widgets::unitReference(letter, 17),
              letterWord + QStringLiteral(" 3، بخش ") + QString::number(letter) + QStringLiteral("، صفحه 17"));
    // A page of 0 is left out, and a work's name, when given, comes first.
    EXPECT_EQ(widgets::unitReference(1, 0, QStringLiteral("Work")),
              QStringLiteral("Work، ") + QString::fromUtf8(core::kindWord('K')) + QStringLiteral(" 1، بخش 1"));
    // Unit 0 drops both the item and the unit, which leaves the page alone.
    EXPECT_EQ(widgets::unitReference(0, 5), QStringLiteral("صفحه 5"));
}

// A selection is made as a user makes it: a drag, or Shift with the arrows.
class MemoSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        memo.resize(600, 300);
        memo.setLines({"abcdef", "ghijkl"});
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    // The centre of a character's rectangle is the point the mouse is sent to; it lies in the
    // coordinates of the viewport, which receives the events.
    QPoint at(int position) const { return memo.characterRect(position).center(); }
    widgets::TExtColorMemo memo;
};

TEST_F(MemoSelection, DragSelectsAcrossLinesAndAClickClears)
{
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, at(2));
    QTest::mouseMove(memo.viewport(), at(10));
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, at(10));
    // The first line fills 0 to 5 and its break 6 and 7, so position 10 is the i. The end is not
    // included: 2 up to 10 gives cdef, the break, and gh.
    EXPECT_EQ(memo.selectedText(), QByteArray("cdef\r\ngh"));
    // The right button opens the menu on the selection and keeps it.
    QTest::mouseClick(memo.viewport(), Qt::RightButton, {}, at(0));
    EXPECT_EQ(memo.selectedText(), QByteArray("cdef\r\ngh"));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, at(4));
    EXPECT_FALSE(memo.hasSelection());
    EXPECT_TRUE(memo.selectedText().isEmpty());
}

TEST_F(MemoSelection, ShiftWithArrowsExtendsAndPlainArrowsCollapse)
{
    memo.setFocus();
    memo.setCaretPosition(1);
    QTest::keyClick(&memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Right, Qt::ShiftModifier);
    // From a caret at 1, two steps take in positions 1 and 2.
    EXPECT_EQ(memo.selectedText(), QByteArray("bc"));
    QTest::keyClick(&memo, Qt::Key_Right);
    EXPECT_FALSE(memo.hasSelection());
    // The ends may be given in reverse order. The start is then the smaller one, and 3 up to 9
    // covers def, the two characters of the break, and g.
    memo.setSelection(9, 3);
    EXPECT_EQ(memo.selectionStart(), 3);
    EXPECT_EQ(memo.selectedText(), QByteArray("def\r\ng"));
    // New text drops the selection, whose positions belonged to the old text.
    memo.setLines({"x"});
    EXPECT_FALSE(memo.hasSelection());
}

TEST_F(MemoSelection, TheEndOfADragOverAMarkedWordIsNoClick)
{
    widgets::HotSpot h;
    h.beginChar = 'G';
    h.endChar = 'W';
    h.active = true;
    memo.setLines({"ab GxyW cd"});
    memo.setHotSpot(h);
    QSignalSpy clicks(&memo, &widgets::TExtColorMemo::hotSpotClick);
    // The drag ends on the y at 5, inside the marked word, where a plain release would raise the
    // click. The plain click on the x at 4 afterwards shows that the word still reacts.
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseMove(memo.viewport(), at(5));
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, at(5));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseMove(memo.viewport(), at(4));
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, at(4));
    EXPECT_EQ(clicks.count(), 1);
}

// Bodies in an active window, copied by Ctrl+C and by the menu item.
class BodyCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard is shared by all tests in the process, so text left by an earlier one must
        // not pass for a fresh copy.
        QApplication::clipboard()->clear();
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        // The window is the parent of the three bodies and deletes them, so the fixture keeps
        // plain pointers.
        memo = new widgets::TExtColorMemo(&window);
        edit = new QPlainTextEdit(&window);
        list = new QTreeWidget(&window);
        for (QWidget* w : {static_cast<QWidget*>(memo), static_cast<QWidget*>(edit), static_cast<QWidget*>(list)})
            layout->addWidget(w);
        menu = widgets::makeMenu(&window, "menu", {});
        // This entry is added before the copy item, so finding the copy item first later on shows
        // that it was put in front and not appended.
        widgets::addMenuItem(menu, "other", display::caption("قلم"));
        // Only the memo gets marker letters, a reference and a ready menu. The edit and the list
        // below get none of these, so their copies hold text alone.
        memoCopy = widgets::offerCopy(memo, kMarkers, [] { return QStringLiteral("where"); }, menu);
        widgets::offerCopy(edit, {}, nullptr);
        widgets::offerCopy(list, {}, nullptr);
        window.show();
        // The copy key is meant for the active window, so each test waits until this one is
        // active.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    widgets::TExtColorMemo* memo = nullptr;
    QPlainTextEdit* edit = nullptr;
    QTreeWidget* list = nullptr;
    QMenu* menu = nullptr;
    widgets::BodyCopy* memoCopy = nullptr;
};

TEST_F(BodyCopy, MemoCopiesTheWholeUnitWithReferenceOrTheSelection)
{
    const QByteArray first = marked(display::encode(kPersian[0]));
    const QByteArray second = display::encode(kPersian[3]);
    memo->setLines({first, second});
    const QString whole = testsupport::copyWithCtrlC(memo);
    const QStringList lines = whole.split(QLatin1Char('\n'));
    // Two lines of text and the reference make three.
    ASSERT_EQ(lines.size(), 3) << qPrintable(whole);
    EXPECT_EQ(lines[2], QStringLiteral("where"));
    // The copied lines are joined again with CR LF because that is how the memo's own text
    // separates them; the codes then match once the marks are removed.
    EXPECT_EQ(display::encode(lines[0] + QStringLiteral("\r\n") + lines[1]), withoutMarkers(memo->text()));

    // The selection spans exactly the second line, so the copy must hold neither the first line
    // nor the reference.
    memo->setSelection(memo->lineStart(1), memo->lineStart(1) + static_cast<int>(second.size()));
    EXPECT_EQ(testsupport::copyWithCtrlC(memo), kPersian[3]);
    EXPECT_EQ(memo->selectedText(), second); // the copy left the selection alone
}

TEST_F(BodyCopy, MenuItemComesFirstAndDoesWhatTheKeyDoes)
{
    memo->setLines({display::encode(kPersian[2])});
    ASSERT_EQ(menu->actions().value(0), memoCopy->action());
    EXPECT_EQ(memoCopy->action()->text(), display::toScreen(display::caption("رونوشت")));
    EXPECT_EQ(widgets::bodyCopy(memo), memoCopy);
    // Clearing first proves that the text read next came from the menu item; the same text by key
    // must follow.
    QApplication::clipboard()->clear();
    memoCopy->action()->trigger();
    const QString byMenu = QApplication::clipboard()->text();
    EXPECT_EQ(byMenu, kPersian[2] + QStringLiteral("\nwhere"));
    EXPECT_EQ(testsupport::copyWithCtrlC(memo), byMenu);
}

TEST_F(BodyCopy, TextEditCopiesReadableTextNotScreenCodes)
{
    const QByteArray codes = display::encode(kPersian[1]);
    // The edit holds the screen characters, as a window would show them, so a plain copy by the
    // edit itself would give those.
    edit->setPlainText(display::toScreen(codes));
    const QString whole = testsupport::copyWithCtrlC(edit);
    EXPECT_EQ(whole, kPersian[1]);
    EXPECT_EQ(display::encode(whole), codes);
    // The platform's other copy key gives the same, not the edit's screen characters.
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    // The leftmost word, as a drag over it selects it (a part of a word
    // would keep the joined forms its neighbours gave it).
    const int word = static_cast<int>(codes.indexOf(' '));
    ASSERT_GT(word, 0);
    QTextCursor c = edit->textCursor();
    // The first call sets both ends of the selection to 0; keeping the anchor in the second leaves
    // it there while the cursor moves to the end of the word.
    c.setPosition(0);
    c.setPosition(word, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    const QString part = testsupport::copyWithCtrlC(edit);
    EXPECT_EQ(part, QStringLiteral("نامه"));
    EXPECT_EQ(display::encode(part), codes.left(word));
    // A body without a menu of its own gets one holding the item.
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::CustomContextMenu);
    ASSERT_NE(widgets::bodyCopy(edit), nullptr);
}

TEST_F(BodyCopy, ListCopiesItsSelectedRowsOrAllRowsInOrder)
{
    list->setColumnCount(2);
    // Each row has text in the hidden column too, and that text must not turn up in the copy.
    list->setColumnHidden(0, true);
    const QString titles[] = {kPersian[0], kPersian[1], kPersian[3]};
    for (const QString& t : titles) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QStringLiteral("hidden"));
        item->setText(1, display::toScreen(display::encode(t)));
    }
    // Nothing is selected yet, so every row is copied, one to a line, and no reference follows.
    EXPECT_EQ(testsupport::copyWithCtrlC(list), QStringList(std::begin(titles), std::end(titles)).join(QLatin1Char('\n')));
    // The rows are selected last one first, yet the copy must list them in the order of the tree.
    list->topLevelItem(2)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(testsupport::copyWithCtrlC(list), titles[1] + QLatin1Char('\n') + titles[2]);
}

} // namespace
