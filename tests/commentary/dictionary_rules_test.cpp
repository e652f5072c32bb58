/*
 * Runs the plain functions behind the dictionary window's search, address and jump over small
 * tables of cases, with no window or table file opened. A typed word is reversed and may gain an
 * alternate spelling; planFind then chooses the form of the search, and walkStopsAt and
 * prefixFilter apply the resulting words. An address string is read twice, by displayAddress for
 * showing and by jumpTarget for moving. The word that jumpAnchor takes from a sentence is the kind
 * of value jumpCaret then uses to choose between occurrences in a text.
 */
#include "commentary/dictionary_rules.h"

#include "core/filter.h"

#include <gtest/gtest.h>

namespace {

using namespace commentary;

// Builds words from code numbers, so that codes above 127 and zero can stand beside letters. The
// char conversion keeps the low eight bits, and QByteArray compares them as bytes whatever the
// sign of char.
QByteArray codes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

TEST(DictionaryReverseText, LastCharacterFirst)
{
    // The last case holds a zero byte: the reversal has to go by the length of the array, not by a
    // terminator.
    const struct {
        QByteArray in, out;
    } cases[] = {{"", ""}, {"a", "a"}, {"abc", "cba"}, {codes({200, 'x', 0}), codes({0, 'x', 200})}};
    for (const auto& c : cases)
        EXPECT_EQ(ReverseText(c.in), c.out) << c.in.toHex().constData();
}

TEST(DictionarySearchWords, SpellingRulesInOrderBothWordsReversed)
{
    // In the cases with an alternate the rule acts on the start of the typed word, which is the
    // end of the reversed one. 145, 243, a, b gives b, a, 243, 145, and the alternate has 242 in
    // place of that pair. Code 197 is replaced in the main word too, by 237. An empty alt means no
    // other spelling.
    const struct {
        const char* what;
        QByteArray typed, word, alt;
    } cases[] = {
        {"no rule", "xyz", "zyx", ""},
        {"c2 becomes r3, which TA pairs with 238", codes({197, 'a', 'b'}), codes({'b', 'a', 237}),
         codes({'b', 'a', 238})},
        {"D2 has E1 as its other spelling", codes({145, 243, 'a', 'b'}), codes({'b', 'a', 243, 145}),
         codes({'b', 'a', 242})},
        {"E1 has D2", codes({242, 'a'}), codes({'a', 242}), codes({'a', 243, 145})},
        {"m1 has P4", codes({222, 'a'}), codes({'a', 222}), codes({'a', 144, 243, 243, 249})},
        {"first of TA", codes({177, 'q'}), codes({'q', 177}), codes({'q', 249})},
        {"last of TA", codes({141}), codes({141}), codes({144})},
        {"a TB code alone has none", codes({238, 'q'}), codes({'q', 238}), ""},
        {"empty", "", "", ""},
    };
    for (const auto& c : cases) {
        const SearchWords w = PrepareSearchWords(c.typed);
        EXPECT_EQ(w.SearchWord, c.word) << c.what;
        EXPECT_EQ(w.SearchWordAlt, c.alt) << c.what;
    }
}

TEST(DictionaryFindPlan, ThreeFormsOfTheTypedWord)
{
    // A leading "/" selects Locate, a leading "(" Contains, anything else Prefix. The bracket
    // dropped is the first of the reversed word: "a(b(" reversed is "(b(a" and becomes "b(a". Code
    // 177 gets its alternate 249 under Prefix but none under Contains.
    const struct {
        QByteArray typed;
        FindForm form;
        QByteArray word, alt;
    } cases[] = {
        {"/abc", FindForm::Locate, "cba", ""},
        // The locate form keeps a "(" of the word; the others drop the first one.
        {"/a(b", FindForm::Locate, "b(a", ""},
        {"(ab", FindForm::Contains, "ba", ""},
        {"a(b(", FindForm::Prefix, "b(a", ""},
        {codes({'(', 177}), FindForm::Contains, codes({177}), ""},
        {codes({177, '('}), FindForm::Prefix, codes({177}), codes({249})},
    };
    for (const auto& c : cases) {
        const FindPlan p = planFind(c.typed);
        EXPECT_EQ(p.form, c.form) << c.typed.constData();
        EXPECT_EQ(p.words.SearchWord, c.word) << c.typed.constData();
        EXPECT_EQ(p.words.SearchWordAlt, c.alt) << c.typed.constData();
    }
}

TEST(DictionaryFindPlan, WalkStopsOnPrefixAlternateOrContainedWord)
{
    FindPlan prefix{FindForm::Prefix, {"QA", ""}};
    FindPlan withAlt{FindForm::Prefix, {"QA", "ZZ"}};
    // This plan carries an alternate that the contained form has to ignore: "ZZT" stops withAlt
    // but not this one.
    FindPlan contains{FindForm::Contains, {"QA", "ZZ"}};
    const struct {
        const FindPlan* plan;
        QByteArray plain;
        bool stops;
    } cases[] = {
        {&prefix, "QAB", true},  {&prefix, "XQA", false}, {&prefix, "Q", false},
        // An empty alternate begins every word but must stop nothing.
        {&prefix, "ZZT", false}, {&withAlt, "ZZT", true}, {&contains, "XQAB", true},
        {&contains, "ZZT", false}, {&contains, "QXA", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walkStopsAt(*c.plan, c.plain), c.stops) << c.plain.constData();
}

TEST(DictionaryPrefixFilter, ParsesBackToTheWordsWhateverTheirBytes)
{
    // A quote inside a word is doubled, so A'B is written 'A''B*' and the literal does not end
    // early. An alternate adds a second condition joined by OR.
    const struct {
        SearchWords words;
        QByteArray expression;
    } cases[] = {
        {{"AB", ""}, "KALAME_BE_ERAB='AB*'"},
        {{"AB", "CD"}, "KALAME_BE_ERAB='AB*' OR KALAME_BE_ERAB='CD*'"},
        {{"A'B", ""}, "KALAME_BE_ERAB='A''B*'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prefixFilter(c.words), c.expression);
    // A quote or a star in a word stays part of the compared word.
    for (const QByteArray& word : {QByteArray("x' OR KALAME_BE_ERAB='"), QByteArray("st*r*"), QByteArray("''")}) {
        // One alternative with one condition shows that the OR inside the first word was not read
        // as an operator. The added star comes back as the prefix flag, not as part of the text.
        const core::Filter f = core::parseFilter(prefixFilter({word, ""}));
        ASSERT_EQ(f.anyOf.size(), 1u) << word.constData();
        ASSERT_EQ(f.anyOf[0].size(), 1u);
        EXPECT_TRUE(f.anyOf[0][0].prefix);
        EXPECT_EQ(f.anyOf[0][0].text, word);
    }
}

TEST(DictionaryAddress, PageItemNumberAndKindCaption)
{
    // The caption callback echoes its letter, so the output shows which letter was looked up. For
    // X the letter stays in the item, "X9", and no caption follows.
    const AddressCaptions captions{"P", [](char kind) { return QByteArray("kind") + kind; }};
    // The first character is skipped, the item ends at "p" and the page lies between "p" and "u".
    // In "JOMLEH {up}" the "u" comes before the "p", which leaves the page empty and the item
    // "OMLEH {u".
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"0K12p34u56", "34 : P 12 : kindK"},
        {"0H3p7u1050", "7 : P 3 : kindH"},
        {"0X9p1u2", "1 : P X9"},       // not one of the four kinds
        {"just text", "just text"},     // no "p"
        {"0K1P2U3", "0K1P2U3"},         // the test of "p" and "u" is on lower case
        {"xpu", " : P "},               // empty page and item
        {"JOMLEH {up}", " : P OMLEH {u"}, // any text holding both letters is read as an address
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayAddress(c.in, captions), c.out) << c.in.constData();
}

TEST(DictionaryCellColours, FromTheEndBlackHighlightFontAndBlueLetters)
{
    const QColor hi = Qt::red, font = Qt::darkGreen, blue = Qt::blue, black = Qt::black;
    // Read from the end, "}" starts the highlight and takes its colour, while "{" already belongs
    // to the font-coloured part before it.
    const std::vector<QColor> got = cellColours("XX{YY}ZZbZ", hi, font);
    const std::vector<QColor> want = {font, font, font, hi, hi, hi, black, black, blue, black};
    EXPECT_EQ(got, want);
    // Without marks the whole text is black but for "a" to "r".
    EXPECT_EQ(cellColours("SaTr", hi, font), (std::vector<QColor>{black, blue, black, blue}));
    // "s" is the first letter past the blue range, so it stays black.
    EXPECT_EQ(cellColours("s", hi, font), (std::vector<QColor>{black}));
}

TEST(DictionaryJump, AddressGivesUnitAndPageOnlyWhenBothAreNumbers)
{
    // The address has the page before the unit, while the columns here give unit, then page.
    // Blanks around a number are accepted, as in "u 7 "; an empty number or trailing letters
    // reject the whole address.
    const struct {
        QByteArray address;
        bool ok;
        int unit, page;
    } cases[] = {
        {"0K12p34u56", true, 56, 34}, {"0S1p2u 7 ", true, 7, 2}, {"0K1pxu2", false, 0, 0},
        {"0K1p2u", false, 0, 0},      {"0K1p2u3a", false, 0, 0}, {"0K1 2u3", false, 0, 0},
        {"0K1p3", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<JumpTarget> t = jumpTarget(c.address);
        ASSERT_EQ(t.has_value(), c.ok) << c.address.constData();
        if (t) {
            EXPECT_EQ(t->unit, c.unit) << c.address.constData();
            EXPECT_EQ(t->page, c.page) << c.address.constData();
        }
    }
}

TEST(DictionaryJump, AnchorIsTheWordAfterTheMarkedOne)
{
    // Extra blanks and a comma directly after the mark are passed over. A marked word at the end
    // of the sentence has an empty anchor.
    const struct {
        QByteArray sentence, word, anchor;
    } cases[] = {
        {"AA {WORD} NEXT more", "WORD", "NEXT"},
        {"AA {WORD}  NEXT", "WORD", "NEXT"},
        {"AA {WORD}", "WORD", ""},
        {"{WORD}, X Y", "WORD", "X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jumpAnchor(c.sentence, c.word), c.anchor) << c.sentence.constData();
}

TEST(DictionaryJump, CaretBeforeTheWordNearItsAnchor)
{
    // WORD stands at 2 and 9, NEXT at 14. With the anchor the caret goes to 9, without a usable
    // one to 2. A failed search gives no value instead of 0, because 0 is a real position, as the
    // fourth case shows.
    const QByteArray body = "x WORD y WORD NEXT z";
    const struct {
        const char* what;
        QByteArray text, anchor, word;
        std::optional<int> caret;
    } cases[] = {
        {"the occurrence before the anchor", body, "NEXT", "WORD", 9},
        {"empty anchor: the first occurrence", body, "", "WORD", 2},
        {"anchor not in the text: from the start", body, "GONE", "WORD", 2},
        {"anchor within the first d + 6", "WORD NEXT", "NEXT", "WORD", 0},
        {"word not there", body, "NEXT", "MISS", std::nullopt},
        {"no word", body, "NEXT", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jumpCaret(c.text, c.anchor, c.word), c.caret) << c.what;
}

} // namespace
