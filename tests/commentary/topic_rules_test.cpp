/*
 * Checks the rules that turn typed search text into what is looked for, count matches in a topic
 * text, cut addresses, keep the history and build the topic tree. The functions under test take
 * plain values, so no window or data file is involved. Typed text goes through two steps,
 * deriveTypedText and then matchCount or matches, so the match table relies on the rules pinned by
 * the first table. The loops use checks that don't stop at a failure and tag them with the row, so
 * one run reports each broken case.
 */
#include "commentary/topic_rules.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace commentary::topics;
using testsupport::bytes;
using testsupport::show;

// Codes above 127 come in through the first argument, built with bytes(). The second is read as a
// C string and ends at its first zero byte, which is enough for the plain letters used here.
QByteArray cat(const QByteArray& a, const char* b)
{
    return a + QByteArray(b);
}

// kE1 and kD2 are each other's alternate although one is a single byte and the other two, and kM1
// is replaced by the four bytes of kP4. An alternate can therefore differ in length from the typed
// text.
const QByteArray kM1 = bytes({222});
const QByteArray kP4 = bytes({249, 243, 243, 144});
const QByteArray kD2 = bytes({145, 243});
const QByteArray kE1 = bytes({242});
const QByteArray kC1 = bytes({241});
// Typed kC2 is found in two ways: byte 237 is its alternate, while kR2 is matched by a rule of its
// own.
const QByteArray kC2 = bytes({197});
const QByteArray kR2 = bytes({238});

// mainSearch tells the main search from the find panel; a leading blank gives an alternate in the
// former and none in the latter. An empty expected alternate means that no rule applied.
struct TypedCase {
    const char* name;
    QByteArray typed;
    bool mainSearch;
    QByteArray s;
    QByteArray a;
    bool contains;
    bool anywhere;
};

TEST(TypedText, TheRulesLookAtTheFirstCodesInTheirOrder)
{
    // Signs are recognised only at the very start. "(/abc" loses "(" and sets contains, then loses
    // "/" and sets anywhere, leaving "abc". In " /x" the blank comes first, so "/" stays an
    // ordinary character and the alternate "/x" is just the text without the blank.
    const TypedCase cases[] = {
        {"plain", "abc", true, "abc", "", false, false},
        {"blank in the main search", " abc", true, " abc", "abc", false, false},
        {"blank in the find panel", " abc", false, " abc", "", false, false},
        {"contains", "(abc", true, "abc", "", true, false},
        {"anywhere", "/abc", true, "abc", "", false, true},
        {"both", "(/abc", true, "abc", "", true, true},
        {"m1", cat(kM1, "xy"), true, cat(kM1, "xy"), cat(kP4, "xy"), false, false},
        {"D2", cat(kD2, "xy"), true, cat(kD2, "xy"), cat(kE1, "xy"), false, false},
        {"E1", cat(kE1, "xy"), true, cat(kE1, "xy"), cat(kD2, "xy"), false, false},
        {"TA first", cat(bytes({177}), "x"), true, cat(bytes({177}), "x"), cat(bytes({249}), "x"), false, false},
        {"TA last", cat(bytes({141}), "x"), true, cat(bytes({141}), "x"), cat(bytes({144}), "x"), false, false},
        {"TA after contains", "(" + cat(bytes({230}), "x"), true, cat(bytes({230}), "x"), cat(bytes({232}), "x"),
         true, false},
        // A later rule replaces the alternate of an earlier one.
        {"blank then nothing more", " " + cat(kE1, "x"), true, " " + cat(kE1, "x"), cat(kE1, "x"), false, false},
        // "/" is taken away last: the alternate comes from what preceded it.
        {"anywhere before E1", "/" + cat(kE1, "x"), true, cat(kE1, "x"), "", false, true},
        {"blank then anywhere", " /x", true, " /x", "/x", false, false},
        {"only the sign", "(", true, "", "", true, false},
    };
    for (const TypedCase& c : cases) {
        const TypedText t = deriveTypedText(c.typed, c.mainSearch);
        // Texts and flags are checked together: a sign that set its flag but stayed in the text
        // would be searched for as a character.
        EXPECT_EQ(show(t.s), show(c.s)) << c.name;
        EXPECT_EQ(show(t.a), show(c.a)) << c.name;
        EXPECT_EQ(t.contains, c.contains) << c.name;
        EXPECT_EQ(t.anywhere, c.anywhere) << c.name;
    }
}

// count is the number of rules that hold, not the number of places where the text is found.
struct MatchCase {
    const char* name;
    QByteArray typed;
    QByteArray text;
    int count;
};

TEST(TopicMatch, SixRulesEachCountedOnce)
{
    // "/abc" in "xxabc" gives 2 from a single place, because the end rule and the anywhere rule
    // both hold there. "(abc" in the same text gives 1, since contains wants at least one
    // character after the match, as in "abcx". In the row with "zzz" the alternate is empty; a
    // plain QByteArray search finds an empty string at position 0, so that case has to be
    // excluded.
    const MatchCase cases[] = {
        {"end equals", "abc", "xxabc", 1},
        {"start is no end", "abc", "abcxx", 0},
        {"whole text", "abc", "abc", 1},
        {"text shorter than S", "abc", "bc", 0},
        {"contains in the middle", "(abc", "xabcx", 1},
        {"contains at the end is the end rule only", "(abc", "xxabc", 1},
        {"contains up to the last character", "(abc", "abcx", 1},
        {"contains nowhere", "(abc", "xaxbxc", 0},
        {"anywhere in the middle", "/abc", "xabcx", 1},
        {"anywhere at the end: two rules", "/abc", "xxabc", 2},
        {"anywhere without the sign is an end match only", "abc", "xabcx", 0},
        {"c1 with E1 at the end", cat(kC1, "b"), "zz" + cat(kE1, "b"), 1},
        {"c1 text itself", cat(kC1, "b"), "zz" + cat(kC1, "b"), 1},
        {"c2 with r2 at the end", cat(kC2, "b"), "zz" + cat(kR2, "b"), 1},
        {"c2's alternate from its TA place", cat(kC2, "b"), "zz" + cat(bytes({237}), "b"), 1},
        {"E1 finds D2", cat(kE1, "x"), "yy" + cat(kD2, "x"), 1},
        {"blank: the alternate without it", " abc", "zzabc", 1},
        {"blank and the end with it", " abc", "zz abc", 2},
        {"an empty alternate occurs nowhere", "/abc", "zzz", 0},
        {"contains: the alternate", "(" + cat(kE1, "x"), "q" + cat(kD2, "x") + "q", 1},
    };
    for (const MatchCase& c : cases) {
        // The main search is switched on so that a leading blank yields an alternate: " abc" on
        // "zz abc" counts 2, once with the blank and once without.
        const TypedText t = deriveTypedText(c.typed, true);
        EXPECT_EQ(matchCount(c.text, t), c.count) << c.name;
        EXPECT_EQ(matches(c.text, t), c.count > 0) << c.name;
    }
}

TEST(TopicAddresses, CutsAndUnits)
{
    // The cut is at the first "-". An address without one comes back whole, and a leading "-"
    // leaves nothing in front of it.
    EXPECT_EQ(mainTopicNumber("12-3-1"), "12");
    EXPECT_EQ(mainTopicNumber("12"), "12");
    EXPECT_EQ(mainTopicNumber("-4"), "");

    // The unit is the entire rest after the first brace, blanks around it allowed. "3{12{4" has no
    // unit because its rest, "12{4", is not a number; neither 12 nor 4 may be picked out of it.
    const struct {
        const char* address;
        std::optional<int> unit;
    } units[] = {
        {"1.2{45", 45}, {"1.2{ 45 ", 45}, {"1.2", std::nullopt}, {"3{x", std::nullopt},
        {"3{12{4", std::nullopt}, {"{", std::nullopt}, {"9.1{1050", 1050},
    };
    for (const auto& u : units)
        EXPECT_EQ(passageUnit(u.address), u.unit) << u.address;

    // The name ends at the first colon set off by blanks and is trimmed, so "  A  : b : c" gives
    // "A". Without such a colon the result is empty, not the whole text.
    EXPECT_EQ(crossReferenceName("Name : see also"), "Name");
    EXPECT_EQ(crossReferenceName("  A  : b : c"), "A");
    EXPECT_EQ(crossReferenceName("No colon"), "");
    EXPECT_EQ(crossReferenceName("Tight:colon"), "");
}

TEST(TopicHistory, FillsInOrderKeepsOneOfEachUntilFullThenDropsTheOldest)
{
    // The ten places exist from the start. An unused one carries its own number as caption, so
    // shown, and not an empty caption, tells whether it is in use.
    History h = emptyHistory();
    EXPECT_EQ(h[0].caption, "1");
    EXPECT_EQ(h[9].caption, "10");
    for (const HistoryItem& item : h)
        EXPECT_FALSE(item.shown);

    addToHistory(h, "1}a");
    addToHistory(h, "2}b");
    addToHistory(h, "1}a"); // present: no change
    EXPECT_EQ(h[0].caption, "1}a");
    EXPECT_EQ(h[1].caption, "2}b");
    EXPECT_TRUE(h[1].shown);
    // The repeated "1}a" took no place, so the third one still holds its number.
    EXPECT_FALSE(h[2].shown);
    EXPECT_EQ(h[2].caption, "3");

    // Eight more captions join "1}a" and "2}b" and use up the ten places.
    for (int i = 3; i <= 10; ++i)
        addToHistory(h, QByteArray::number(i) + "}t");
    for (const HistoryItem& item : h)
        EXPECT_TRUE(item.shown);
    addToHistory(h, "11}new");
    EXPECT_EQ(h[0].caption, "2}b") << "the oldest went";
    EXPECT_EQ(h[9].caption, "11}new");
    // Before this call "5}t" stands at index 3. Dropping "2}b" moves it to index 2, and the new
    // copy goes to index 9.
    addToHistory(h, "5}t"); // full: added again even though present
    EXPECT_EQ(h[9].caption, "5}t");
    EXPECT_EQ(h[2].caption, "5}t");
    EXPECT_EQ(h[0].caption, "3}t");
}

TEST(TopicHistory, ACaptionOpensItsMainTopicAndText)
{
    EXPECT_EQ(historyCaption("12-3", "text"), "12-3}text");
    // The way back is coarser than the way in: "12-3" is cut to its main topic "12".
    const HistoryTarget t = historyTarget("12-3}text");
    EXPECT_EQ(t.topicAddress, "12");
    EXPECT_EQ(t.text, "text");
    // The split is at the first brace, so a text may hold braces of its own.
    const HistoryTarget braces = historyTarget("7}a}b");
    EXPECT_EQ(braces.topicAddress, "7");
    EXPECT_EQ(braces.text, "a}b");
}

TEST(TopicTree, AddressLinesAndTheirNodes)
{
    // A line is trimmed before its prefix is read. Headings have levels 1 to 4, so "Z5x" makes no
    // node, and their address stays empty. For the other kinds the prefix is removed from the
    // address.
    const struct {
        const char* line;
        NodeKind kind;
        int level;
        const char* address;
    } cases[] = {
        {"  Z3abc ", NodeKind::Heading, 3, ""}, {"Z1", NodeKind::Heading, 1, ""},
        {"Z5x", NodeKind::None, 0, ""},          {"T1.2{45", NodeKind::Passage, 0, "1.2{45"},
        {"t1.3{4", NodeKind::Passage, 0, "1.3{4"}, {"EX12-3", NodeKind::CrossReference, 0, "12-3"},
        {"Q", NodeKind::None, 0, ""},            {"", NodeKind::None, 0, ""},
    };
    for (const auto& c : cases) {
        const AddressLine a = parseAddressLine(c.line);
        EXPECT_EQ(a.kind, c.kind) << c.line;
        EXPECT_EQ(a.level, c.level) << c.line;
        EXPECT_EQ(a.address, QByteArray(c.address)) << c.line;
    }
}

TEST(TopicTree, HeadingsHangUnderTheLastOfTheLevelAboveAndLeavesUnderTheLastHeading)
{
    const QList<QByteArray> addresses = {
        "T9.1{3",  // 0: a leaf before any heading: top level
        "Z2 9-0-1", // 1: level 2 before any level 1: under the main topic
        "T9.2{4",  // 2: under the last heading (line 1)
        "Z1 9-1",  // 3: top level
        "junk",    // 4: no node
        "Z3 9-1-1", // 5: under the last level 2 (line 1, which is under the main topic)
        "Z2 9-1-1", // 6: under line 3
        "Z4 x",    // 7: under line 5
        "EX4",     // 8: under the last heading, line 7
    };
    const QList<QByteArray> texts = {" leaf ", "two", "leaf2", "one", "j", "three", "two b", "four"};
    const std::vector<TreeNode> nodes = buildTree("Main", addresses, texts);
    // Fatal, because the loop below indexes the nodes: the main topic plus eight lines, "junk"
    // having none.
    ASSERT_EQ(nodes.size(), 9u);
    EXPECT_EQ(nodes[0].text, "Main");
    EXPECT_EQ(nodes[0].line, -1);
    const struct {
        int line;
        int parentLine; // -1: top level, -2: the main topic
        const char* text;
    } expected[] = {
        {0, -1, "leaf"}, {1, -2, "two"}, {2, 1, "leaf2"}, {3, -1, "one"}, {5, 1, "three"},
        {6, 3, "two b"}, {7, 5, "four"}, {8, 7, ""},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TreeNode& n = nodes[i + 1];
        EXPECT_EQ(n.line, expected[i].line);
        EXPECT_EQ(n.text, QByteArray(expected[i].text)) << "line " << n.line;
        // The main topic's own line is -1, the same number that marks the top level here, so a
        // parent index of 0 is turned into -2 to keep the two apart.
        const int parentLine = n.parent < 0 ? -1 : n.parent == 0 ? -2 : nodes[std::size_t(n.parent)].line;
        EXPECT_EQ(parentLine, expected[i].parentLine) << "line " << n.line;
    }
    EXPECT_EQ(headingCounts(addresses), (std::array<int, 4>{1, 2, 1, 1}));
}

} // namespace
