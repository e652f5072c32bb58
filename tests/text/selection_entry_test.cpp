/*
 * Pins down the byte format of selection entries and the steps that turn one into a chosen item.
 * makeEntry closes a title key with a dash, a one-byte kind tag and a bracket; boxText rewrites
 * that as number, dash and kind name; chosenItem reads the number and kind back and yields a code
 * such as K12. The kind itself comes from words in a list's heading, so the tests also cover how
 * competing words are ranked.
 */
#include "text/selection_entry.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "test_support.h"
#include "text/captions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace text::selection;

// Builds the kind word in the same encoding as the code under test, so the headings below need no
// literal bytes.
QByteArray word(char kind)
{
    return display::caption(core::kindWord(kind));
}

TEST(SelectionEntry, KindTagsAreOneByteEach)
{
    const std::pair<char, int> cases[] = {{'K', 0xA0}, {'L', 0xF6}, {'S', 0x9E}, {'H', 0xED}};
    for (const auto& [kind, tag] : cases) {
        // The cast matters where char is signed: 0xA0 would otherwise compare as -96 and not as
        // 160.
        EXPECT_EQ(quint8(kindTag(kind)), tag) << kind;
        EXPECT_EQ(kindOfTag(char(tag)), kind);
    }
    // Zero means "no kind" in both directions, and makeEntry accepts it as such.
    EXPECT_EQ(kindTag('X'), 0);
    EXPECT_EQ(kindOfTag('A'), 0);
}

TEST(SelectionEntry, KindNames)
{
    for (char k : {'K', 'L', 'S'})
        EXPECT_EQ(kindName(k), text::captions::kindCaption(k)) << k;
    // The fourth kind: two words, its heading word first (reading order).
    const QStringList words = display::decode(kindName('H')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words.first(), display::decode(headingWord('H')));
    EXPECT_EQ(headingWord('H'), word('H'));
    for (char k : {'K', 'L', 'S', 'H'}) {
        EXPECT_EQ(kindOfName(kindName(k)), k);
        // Spaces around the name must not hinder the lookup.
        EXPECT_EQ(kindOfName("  " + kindName(k) + " "), k);
    }
    EXPECT_EQ(kindOfName(""), 0);
    EXPECT_EQ(kindOfName("nothing"), 0);
}

TEST(SelectionEntry, TheHeadingNamesTheKindTheLastWordFoundWins)
{
    struct Case {
        const char* what;
        QByteArray heading;
        char kind;
    };
    // The results follow one ranking, from weakest to strongest S, H, L, K, wherever the words
    // stand in the text. Changing the order in which the words are tested changes the kind stored
    // with entries from mixed headings.
    const Case cases[] = {
        {"sermons", word('K') + " list", 'K'},
        {"letters", "list " + word('L'), 'L'},
        {"sayings", word('S'), 'S'},
        {"fourth kind", word('H') + " x", 'H'},
        {"sayings and sermons: sermons", word('S') + " " + word('K'), 'K'},
        {"sermons before sayings in the text: still sermons", word('K') + " " + word('S'), 'K'},
        {"fourth kind and letters: letters", word('H') + word('L'), 'L'},
        {"sayings and fourth kind: fourth kind", word('S') + word('H'), 'H'},
        {"all four: sermons", word('L') + word('H') + word('S') + word('K'), 'K'},
        {"none", "plain heading", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headingKind(c.heading), c.kind) << c.what;
}

TEST(SelectionEntry, EntriesAndTheirKeys)
{
    // The title arrives with its bracket still open, and makeEntry closes it after the tag. Kind 0
    // leaves the tag out, so "t (3" becomes "t (3-)".
    EXPECT_EQ(makeEntry("title (12", 'K'), QByteArray("title (12-\xA0)"));
    EXPECT_EQ(makeEntry("t (3", 'L'), QByteArray("t (3-\xF6)"));
    EXPECT_EQ(makeEntry("t (3", 'S'), QByteArray("t (3-\x9E)"));
    EXPECT_EQ(makeEntry("t (3", 'H'), QByteArray("t (3-\xED)"));
    EXPECT_EQ(makeEntry("t (3", 0), QByteArray("t (3-)"));
    EXPECT_EQ(entryKey("title (12-\xA0)"), QByteArray("title (12"));
    EXPECT_EQ(entryKey("no dash"), QByteArray("no dash"));
    EXPECT_EQ(withoutLineBreaks("a\rb\nc\r\n"), QByteArray("abc"));

    // The first and third entries differ only in their tag and so share the key "a (1"; the search
    // returns the first, index 0. "b (" finds nothing because whole keys are compared, not
    // beginnings.
    const QList<QByteArray> entries{makeEntry("a (1", 'K'), makeEntry("b (2", 'K'), makeEntry("a (1", 'S')};
    EXPECT_EQ(findEntry(entries, "a (1"), 0);
    EXPECT_EQ(findEntry(entries, "b (2"), 1);
    EXPECT_EQ(findEntry(entries, "b ("), -1);
    EXPECT_EQ(findEntry(entries, "c (3"), -1);
    EXPECT_EQ(findEntry({}, "a (1"), -1);
}

TEST(SelectionEntry, BoxTextAndTheChosenItem)
{
    struct Case {
        char kind;
        int number;
        QByteArray code;
    };
    const Case cases[] = {{'K', 12, "K12"}, {'L', 7, "L7"}, {'S', 472, "S472"}, {'H', 9, "H9"}};
    for (const Case& c : cases) {
        const QByteArray entry = makeEntry("title words (" + QByteArray::number(c.number), c.kind);
        // For K and 12 the entry is "title words (12-\xA0)", the box text is "12-" plus the kind
        // name, and the item read back has the code "K12".
        const QByteArray box = boxText(entry);
        EXPECT_EQ(box, QByteArray::number(c.number) + "-" + kindName(c.kind)) << c.kind;
        const std::optional<ChosenItem> item = chosenItem(box);
        ASSERT_TRUE(item.has_value()) << c.kind;
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->number, c.number);
        EXPECT_EQ(item->code(), c.code);
    }
}

TEST(SelectionEntry, AnEntryWithoutKindOrNumber)
{
    // No kind word in the heading: the number reads, no item is chosen.
    EXPECT_EQ(boxText(makeEntry("t (5", 0)), QByteArray("5-"));
    // A missing kind is an ordinary outcome and gives an empty optional, while a missing number
    // throws. Callers have to be ready for both.
    EXPECT_FALSE(chosenItem(boxText(makeEntry("t (5", 0))).has_value());
    // No "(" or no number after it: the conversion fails.
    EXPECT_THROW(chosenItem(boxText(makeEntry("title", 'K'))), std::invalid_argument);
    EXPECT_THROW(chosenItem(boxText(makeEntry("title (x", 'K'))), std::invalid_argument);
    EXPECT_THROW(chosenItem(boxText(makeEntry("title (", 'S'))), std::invalid_argument);
}

TEST(SelectionEntry, TheListFullMessage)
{
    const QByteArray m = listFullMessage();
    // Lines are parted by a bare carriage return. The middle one states the limit of 50, so it
    // must change together with the limit the window enforces.
    const QList<QByteArray> lines = m.split('\r');
    ASSERT_EQ(lines.size(), 3) << testsupport::show(m);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], QByteArray("( 50 )"));
    EXPECT_TRUE(lines[2].startsWith(" ! "));
    // The prefix " ! " is three bytes long, so a greater size proves that some text follows it.
    EXPECT_GT(lines[2].size(), 3);
}

} // namespace
