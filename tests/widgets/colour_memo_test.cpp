/*
 * Drives the memo widget through its public calls and through simulated keys and mouse, and checks
 * colours, marked words, positions, scrolling and signals. A hot spot names a begin and an end
 * letter, and text between the two is coloured and can be clicked as a word. Positions are offsets
 * into the whole text, where a line break counts as two because lines are joined by CR LF. The
 * fixture shows the memo before each test, since the mouse tests need a window on screen. The last
 * two tests make their own memos, to see how character widths follow the font.
 */
#include "widgets/colour_memo.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

namespace {

// Words category letters: G opens, W closes.
widgets::HotSpot wordsSpot()
{
    widgets::HotSpot h;
    h.beginChar = 'G';
    h.endChar = 'W';
    h.colour = QColor(255, 0, 0);
    h.markerColour = QColor(192, 220, 192);
    h.active = true;
    return h;
}

class ColourMemo : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so no text, hot spot or caret carries over
    // from one test to the next.
    void SetUp() override
    {
        memo.resize(600, 300);
        memo.setTextColour(Qt::black);
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    QColor colourOfChar(int pos) const { return memo.colourAt(pos); }
    widgets::TExtColorMemo memo;
};

TEST_F(ColourMemo, ColoursOnlyBetweenTheShownCategorysLetters)
{
    // positions:        0123456789012
    memo.setLines({"ab GxyW cd QzY"});
    memo.setHotSpot(wordsSpot());
    const QColor red(255, 0, 0), marker(192, 220, 192), text(Qt::black);
    // Letters 3 and 6 are the marks G and W and take the marker colour; x and y between them take
    // the hot spot's colour. Q and Y belong to another category, so position 11 and the z at 12
    // stay plain.
    const struct {
        int pos;
        QColor expected;
    } cases[] = {{0, text}, {3, marker}, {4, red}, {5, red}, {6, marker}, {7, text}, {11, text}, {12, text}};
    for (const auto& c : cases)
        EXPECT_EQ(colourOfChar(c.pos), c.expected) << "position " << c.pos;

    // Making the spot inactive turns off the colouring although its letters are still in the text.
    widgets::HotSpot hidden = wordsSpot();
    hidden.active = false;
    memo.setHotSpot(hidden);
    EXPECT_EQ(colourOfChar(4), text);
}

TEST_F(ColourMemo, ABeginLetterWithoutEndStopsTheColouring)
{
    memo.setLines({"GaW xG bb", "cc GddW"});
    memo.setHotSpot(wordsSpot());
    EXPECT_EQ(colourOfChar(1), QColor(255, 0, 0));
    // The "G" at 5 finds the end letter on the next line: marks may span lines.
    EXPECT_EQ(colourOfChar(5), QColor(192, 220, 192));
    EXPECT_EQ(colourOfChar(7), QColor(255, 0, 0));
    // With no W left after it, the G at 5 loses even its marker colour, and the text behind it
    // stays plain.
    memo.setLines({"GaW xG bb", "cc dd"});
    EXPECT_EQ(colourOfChar(5), QColor(Qt::black));
    EXPECT_EQ(colourOfChar(7), QColor(Qt::black));
}

TEST_F(ColourMemo, HandRuleAndWordBuilding)
{
    // positions:   0123456789012345
    memo.setLines({"xx GabcW yy Gq"});
    memo.setHotSpot(wordsSpot());
    const struct {
        int pos;
        bool hit;
        const char* word;
    } cases[] = {
        {4, true, "abc"},  // first letter
        {6, true, "abc"},  // last letter
        {7, true, "abc"},  // exactly on the end marker
        {3, false, ""},    // on the begin marker
        {0, false, ""},    // before the mark: a begin letter comes first
        {8, false, ""},    // after the word, no end letter follows
        {13, false, ""},   // inside a mark that is never closed
        {14, false, ""},   // past the end of the line
    };
    for (const auto& c : cases) {
        QByteArray word;
        EXPECT_EQ(memo.wordAt(c.pos, &word), c.hit) << "position " << c.pos;
        // The word is compared only on a hit; what the buffer holds after a miss is not part of
        // the rule.
        if (c.hit) {
            EXPECT_EQ(word, QByteArray(c.word)) << "position " << c.pos;
        }
    }
    widgets::HotSpot off = wordsSpot();
    off.active = false;
    memo.setHotSpot(off);
    // No word buffer is needed just to ask whether a position hits.
    EXPECT_FALSE(memo.wordAt(4, nullptr));
}

TEST_F(ColourMemo, WordAtLineStartWithoutBeginUsesTheLineStart)
{
    memo.setLines({"first", "abW rest"});
    memo.setHotSpot(wordsSpot());
    QByteArray word;
    ASSERT_TRUE(memo.wordAt(memo.lineStart(1) + 1, &word));
    EXPECT_EQ(word, QByteArray("ab"));
}

TEST_F(ColourMemo, ReleaseOverAWordRaisesTheClickWithTheWord)
{
    memo.setLines({"some GwordW here"});
    memo.setHotSpot(wordsSpot());
    QSignalSpy clicks(&memo, &widgets::TExtColorMemo::hotSpotClick);
    // Position 7 is the o in "word": the G stands at 5 and the w at 6.
    const QPoint onWord = memo.characterRect(7).center();
    QTest::mouseMove(memo.viewport(), onWord);
    EXPECT_EQ(memo.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The right button raises the click as well as the left one, and the signal's argument carries
    // the word without its mark letters.
    QTest::mouseClick(memo.viewport(), Qt::RightButton, {}, onWord);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toByteArray(), QByteArray("word"));

    const QPoint offWord = memo.characterRect(1).center();
    QTest::mouseMove(memo.viewport(), offWord);
    EXPECT_EQ(memo.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, offWord);
    // The count must still be 1: a click on plain text adds no signal.
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(ColourMemo, PositionsRoundTripAndLinesAreRightAligned)
{
    memo.setLines({"short", "a much longer line"});
    // "short" takes 0 to 4 and the break 5 and 6, so 7 is the first letter of the second line. The
    // break's own positions are left out of the round trip.
    for (int pos : {0, 3, 7, 10, 20}) {
        const QRect r = memo.characterRect(pos);
        EXPECT_EQ(memo.charFromPos(r.center()), pos) << pos;
    }
    // Both lines end at the same right edge.
    const QRect endOfFirst = memo.characterRect(4);
    // Offset 17 is the last of the 18 characters of the second line, as position 4 is of the
    // first.
    const QRect endOfSecond = memo.characterRect(memo.lineStart(1) + 17);
    EXPECT_EQ(endOfFirst.right(), endOfSecond.right());
    EXPECT_GT(endOfFirst.left(), memo.characterRect(memo.lineStart(1)).left());
    EXPECT_EQ(memo.text(), QByteArray("short\r\na much longer line"));
}

TEST_F(ColourMemo, CaretIsKeptInViewAndKeysMoveIt)
{
    QList<QByteArray> lines;
    for (int i = 0; i < 200; ++i)
        lines << QByteArray("line ") + QByteArray::number(i);
    memo.setLines(lines);
    memo.setCaretPosition(memo.lineStart(150));
    const int first = memo.firstVisibleLine();
    EXPECT_LE(first, 150);
    // The page step serves as the number of lines in view, so the caret's line must lie from the
    // first visible line up to, but not including, first plus page.
    EXPECT_GT(first + memo.verticalScrollBar()->pageStep(), 150);

    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(memo.caretPosition(), 0);
    EXPECT_EQ(memo.firstVisibleLine(), 0);
    QTest::keyClick(&memo, Qt::Key_Down);
    EXPECT_EQ(memo.lineFromChar(memo.caretPosition()), 1);
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(memo.lineFromChar(memo.caretPosition()), 199);

    // Ctrl+End has put the view at the bottom, so three lines back is counted from the scroll
    // bar's maximum.
    memo.scrollLines(-3);
    EXPECT_EQ(memo.firstVisibleLine(), memo.verticalScrollBar()->maximum() - 3);
}

TEST_F(ColourMemo, TextChangesAreSignalled)
{
    QSignalSpy changed(&memo, &widgets::TExtColorMemo::textChanged);
    memo.appendLines({"a", "b"});
    memo.clear();
    // Appending two lines in one call signals once, and clearing signals once more.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(memo.lineCount(), 0);
    // With no text there is no character to hit, which is reported as -1.
    EXPECT_EQ(memo.charFromPos(QPoint(10, 10)), -1);
}

// Memos of one font share their character widths; a font added later must
// not leave a new memo with the widths of the fonts before it.
TEST(ColourMemoFonts, WidthsFollowAFontAddedLater)
{
    const QString family = QStringLiteral("VELM_COURIER1");
    // If the family is already known, the fallback width cannot be measured any more and the
    // comparison would mean nothing.
    if (QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the family was registered before this test";
    const QFont font(family, 30);
    // Each call makes a new memo, so the result shows what a memo created at that moment takes as
    // widths. Both widths are packed into one number: 9 and 30 give 9030, and a change in either
    // shows.
    const auto widthOf = [&font] {
        widgets::TExtColorMemo memo;
        memo.resize(600, 100);
        memo.setTextFont(font);
        memo.setLines({"iW"});
        return memo.characterRect(0).width() * 1000 + memo.characterRect(1).width();
    };
    const int fallback = widthOf();
    EXPECT_EQ(widthOf(), fallback);
    const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                                     QStringLiteral("/fonts/VELM_COURIER1.ttf"));
    ASSERT_GE(id, 0);
    EXPECT_NE(widthOf(), fallback);
    // Unregistering the font keeps it from changing what later tests in the same process see.
    QFontDatabase::removeApplicationFont(id);
}

// The widths of a memo are those of each code shaped on its own, in display
// fonts, bold or not, and in an ordinary font; each new text brings codes the
// memo has not measured before.
TEST(ColourMemoFonts, EachCodeIsAsWideAsItsShapedScreenCharacter)
{
    // The display fonts must be registered before the fonts below are built from them.
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    const QFont fonts[] = {display::displayFont(widgets::theme::menuFont(), 10),
                           display::displayFont(widgets::theme::menuFont(), 9, true),
                           display::displayFont(widgets::theme::textFont(), 18),
                           QFont(QStringLiteral("DejaVu Sans"), 11)};
    constexpr int kRepeat = 64; // makes a fraction of a pixel show in the line's left edge
    for (const QFont& font : fonts) {
        widgets::TExtColorMemo memo;
        memo.resize(4000, 100);
        memo.setTextFont(font);
        const QFontMetricsF fm(font);
        // The lines are right-aligned and are expected to end 4 pixels inside the viewport.
        const int right = memo.viewport()->width() - 4;
        for (int c = 0x20; c < 256; ++c) {
            const QByteArray code(1, static_cast<char>(c));
            memo.setLines({code.repeated(kRepeat)});
            const qreal shaped = fm.horizontalAdvance(display::toScreen(code, font));
            // The left edge is the right edge less the whole run, rounded down: with right at 3990
            // and a width of 7.5, 64 characters start at 3510. An error of 0.1 pixel per character
            // would move that by about 6.
            EXPECT_EQ(memo.characterRect(0).left(), qFloor(right - kRepeat * shaped))
                << font.family().toStdString() << " code " << c;
        }
    }
}

} // namespace
