/*
 * Checks what goes into a printed reference page: its heading line, whether a source can be built,
 * and the runs of lines it yields. Small helpers turn short lists into selectors, pressed buttons
 * and readers, which the tests hand to functions that return plain values. Expected headings are
 * composed with kindSuffix and display::caption, so they follow a change in either one instead of
 * pinning its bytes.
 */
#include "reference/print_sources.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

namespace {

using reference::MarkingButton;
using reference::MarkingDown;
using reference::PassageSelectors;
using reference::PrintSource;
using reference::SourceContent;
using reference::SourceReader;

// Unchecked kinds keep the fillers 5 to 8, so a number taken from an unchecked box would show. The
// kind is the index, so the order of the pairs is lost: {0, 12}, {2, 140} gives values 12, 6, 140,
// 8.
PassageSelectors selectors(std::initializer_list<std::pair<int, int>> checked)
{
    PassageSelectors s;
    s.value = {5, 6, 7, 8};
    for (const auto& [kind, value] : checked) {
        s.checked[size_t(kind)] = true;
        s.value[size_t(kind)] = value;
    }
    return s;
}

MarkingDown down(std::initializer_list<MarkingButton> buttons)
{
    // The braces clear every flag, so just the listed buttons count as down.
    MarkingDown d{};
    for (MarkingButton b : buttons)
        d[size_t(b)] = true;
    return d;
}

SourceReader reader(bool visible, QList<QByteArray> lines)
{
    // Emptiness is derived from the lines, so the two can't disagree.
    return {visible, lines.isEmpty(), lines, false};
}

// The highest checked kind wins and the others are dropped: 12 under kind 0 with 140 under kind 2
// gives 140 and the suffix of kind 2.
TEST(PrintHeading, PassageAddressIsTheLastCheckedSelector)
{
    const struct {
        const char* what;
        PassageSelectors s;
        QByteArray expected;
    } cases[] = {
        {"none checked", selectors({}), QByteArray()},
        {"a sermon", selectors({{0, 12}}), "12" + reference::kindSuffix(0)},
        {"a letter", selectors({{1, 3}}), "3" + reference::kindSuffix(1)},
        {"a later box replaces an earlier one", selectors({{0, 12}, {2, 140}}), "140" + reference::kindSuffix(2)},
        {"the fourth kind last of all", selectors({{1, 2}, {3, 9}}), "9" + reference::kindSuffix(3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reference::passageAddress(c.s), c.expected) << c.what;
}

TEST(PrintHeading, KindSuffixesBeginWithAColonAndEndWithABlank)
{
    QList<QByteArray> seen;
    for (int k = 0; k < 4; ++k) {
        const QByteArray suffix = reference::kindSuffix(k);
        EXPECT_TRUE(suffix.startsWith(" : ")) << k;
        EXPECT_TRUE(suffix.endsWith(' ')) << k;
        // The leading blank, colon, blank and the closing blank make four bytes, so a fifth proves
        // there is something between them.
        EXPECT_GT(suffix.size(), 4) << k;
        EXPECT_FALSE(seen.contains(suffix)) << k;
        seen << suffix;
    }
    EXPECT_TRUE(reference::kindSuffix(4).isEmpty());
}

// Shaping the held base letters gives the forms the encoder gives the word.
TEST(PrintHeading, CategoryWordOfTheLastButtonDownShaped)
{
    const struct {
        MarkingDown d;
        const char* word;
    } cases[] = {
        {down({}), nullptr},
        {down({MarkingButton::LOGHAT}), "لغات"},
        {down({MarkingButton::BADAL}), "بدل"},
        {down({MarkingButton::SANAD}), "منابع"},
        {down({MarkingButton::BADAL, MarkingButton::MASAL}), "امثال"},
        {down({MarkingButton::HADIS, MarkingButton::ALAM}), "اعلام"},
    };
    for (const auto& c : cases) {
        const QByteArray expected = c.word ? display::caption(c.word) : QByteArray();
        EXPECT_EQ(reference::categoryWord(c.d), expected) << (c.word ? c.word : "none");
    }
}

TEST(PrintHeading, HeadingLineOfEachSource)
{
    // One address and one pressed button serve every row, so only the source changes the heading.
    // The suffix already ends with a blank, so the topics word follows two.
    const PassageSelectors s = selectors({{0, 21}});
    const QByteArray address = "21" + reference::kindSuffix(0);
    const MarkingDown d = down({MarkingButton::AYEH});
    const struct {
        PrintSource source;
        QByteArray expected;
    } cases[] = {
        {PrintSource::MainText, address},
        {PrintSource::Explanation, address + " - " + display::caption("آیات")},
        {PrintSource::TopicsList, address + " " + display::caption("موضوعات")},
        {PrintSource::Translation1, address},
        {PrintSource::Translation2, address},
        {PrintSource::TopicsArabic, address},
        {PrintSource::TopicsPersian, address},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reference::headingLine(c.source, s, d), c.expected) << int(c.source);
}

// A hidden topics list with text can't be built, but a translation can when either of its two
// readers holds text, shown or not. The main text needs no text at all.
TEST(PrintSources, BuiltOnlyWhenTheSourceHasText)
{
    const SourceContent empty{{reader(true, {})}};
    const SourceContent one{{reader(true, {"a"})}};
    const SourceContent hiddenOne{{reader(false, {"a"})}};
    const struct {
        const char* what;
        PrintSource source;
        SourceContent content;
        bool buildable;
    } cases[] = {
        {"the main text always", PrintSource::MainText, empty, true},
        {"an empty explanation", PrintSource::Explanation, empty, false},
        {"an explanation", PrintSource::Explanation, one, true},
        {"a hidden topics list", PrintSource::TopicsList, hiddenOne, false},
        {"an empty topics list", PrintSource::TopicsList, empty, false},
        {"a topics list", PrintSource::TopicsList, one, true},
        {"a translation whose hidden memo has text", PrintSource::Translation1,
         {{reader(false, {"a"}), reader(true, {})}}, true},
        {"a translation with its left-to-right reader's text", PrintSource::Translation2,
         {{reader(true, {}), reader(true, {"b"})}}, true},
        {"an empty translation", PrintSource::Translation1, {{reader(true, {}), reader(false, {})}}, false},
        {"an empty topic pane", PrintSource::TopicsPersian, empty, false},
        {"an article page", PrintSource::Article, one, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reference::sourceBuildable(c.source, c.content), c.buildable) << c.what;
}

// Each visible reader gives one run, the first reader's leading; a hidden one gives none even with
// text. A translation's heading follows the second reader: hidden in memo, there is a heading;
// shown in latin, there is none.
TEST(PrintSources, TranslationsWriteTheVisibleReadersInOrderAndHeadOnlyWithoutTheLatinOne)
{
    const SourceContent both{{reader(true, {"m1", "m2"}), reader(true, {"l1"})}};
    const SourceContent memo{{reader(true, {"m1"}), reader(false, {"l1"})}};
    const SourceContent latin{{reader(false, {"m1"}), reader(true, {"l1", "l2"})}};
    using Runs = std::vector<QList<QByteArray>>;
    EXPECT_EQ(reference::sourceRuns(PrintSource::Translation1, both), (Runs{{"m1", "m2"}, {"l1"}}));
    EXPECT_EQ(reference::sourceRuns(PrintSource::Translation1, memo), (Runs{{"m1"}}));
    EXPECT_EQ(reference::sourceRuns(PrintSource::Translation2, latin), (Runs{{"l1", "l2"}}));
    EXPECT_TRUE(reference::sourceHasHeading(PrintSource::Translation1, memo));
    EXPECT_FALSE(reference::sourceHasHeading(PrintSource::Translation1, latin));
    EXPECT_FALSE(reference::sourceHasHeading(PrintSource::Article, memo));
    EXPECT_TRUE(reference::sourceHasHeading(PrintSource::MainText, memo));
}

TEST(PrintSources, TopicListItemsLoseLineBreaksAndAreShaped)
{
    const QByteArray base = display::baseLetters(display::caption("موضوع کتاب"));
    QByteArray broken = base;
    // The later offset goes first, so the insert at 1 doesn't shift it. The breaks must vanish
    // without leaving a blank, since the result equals the unbroken caption.
    broken.insert(3, "\r\n").insert(1, '\n');
    EXPECT_EQ(reference::topicListLine(broken), display::caption("موضوع کتاب"));
    const SourceContent list{{reader(true, {broken, base})}};
    const auto runs = reference::sourceRuns(PrintSource::TopicsList, list);
    // An empty result must stop the test before runs[0] is read.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (QList<QByteArray>{display::caption("موضوع کتاب"), display::caption("موضوع کتاب")}));
}

} // namespace
