#include "reference/contextual_shaping.h"

#include "display/display_text.h"
#include "display/layout_tables.h"
#include "reference/shaping_tables.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using display::layout::kCodes;
using display::layout::Role;
using reference::contextualShaping;

using testsupport::bytes;
using testsupport::show;

// Base codes (fonts/glyph_layout.tsv): alef 144, beh 146, dal 162, lam 241, heh 249,
// Persian yeh 253; fatha 'a', superscript alef 'i', the honorific sign 'r'; tatweel 131.
TEST(ContextualShaping, EdgeCases)
{
    struct Case {
        const char* what;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {"empty text", {}, {}},
        {"one class-1 letter alone ends its word", {146}, {146}},
        {"between two joining letters", {144, 146, 146}, {141, 147, 147}},
        {"ain alone, ending, starting and inside a word", {226, ' ', 226, 146, ' ', 146, 226, ' ', 146, 226, 146},
         {225, ' ', 226, 147, ' ', 146, 228, ' ', 146, 228, 147}},
        {"a hamza on the line breaks the word on both sides", {146, 135, 146}, {146, 135, 146}},
        {"so do digits and punctuation", {146, '1', 146, 128, 146}, {146, '1', 146, 128, 146}},
        {"the Arabic yeh ends a word in its own forms", {190, ' ', 190, 146, ' ', 146, 190}, {190, ' ', 191, 147, ' ', 146, 254}},
        {"one class-2 letter takes its not-joined form", {162}, {162}},
        {"a word-start letter alone", {253}, {252}},
        {"a class-2 letter before a joining letter", {144, 146}, {141, 147}},
        {"marks do not break joining", {144, 'a', 146}, {141, 'a', 147}},
        {"nor do several marks", {144, 'a', 'g', 146}, {141, 'a', 'g', 147}},
        {"a blank does", {144, ' ', 146}, {144, ' ', 146}},
        {"a word-start letter at position 1 takes a class-2 form", {249, 146}, {249, 147}},
        {"and after a blank", {146, ' ', 249}, {146, ' ', 251}},
        {"and its joined form elsewhere", {146, 249}, {146, 250}},
        {"yeh likewise", {146, 253, ' ', 253, 146}, {146, 254, ' ', 253, 147}},
        {"a word-start letter over a mark joins across it", {249, 'a', 146}, {249, 'a', 147}},
        {"the ligature at the end is one code shorter", {144, 241}, {242}},
        {"the ligature joined on the right", {144, 241, 146}, {202, 147}},
        {"the ligature with the text ending in its marks", {144, 241, 'a'}, {242, 'a'}},
        {"the ligature joined past a mark", {144, 241, 'a', 146}, {202, 'a', 147}},
        {"the ligature over a mark", {144, 'a', 241}, {'a', 242}},
        {"the ligature over a mark, joined", {144, 'a', 241, 146}, {'a', 202, 147}},
        {"lam-alef with hamza above, alone and joined", {138, 241, ' ', 138, 241, 146}, {205, ' ', 206, 147}},
        {"with madda and hamza below", {136, 241, ' ', 186, 'c', 241, 146}, {203, ' ', 'c', 208, 147}},
        {"lam then alef is no ligature in byte order", {241, 144}, {241, 144}},
        {"the first mark of the pair is dropped", {'a', 'i', 146}, {'i', 146}},
        {"not in the other order", {'i', 'a', 146}, {'i', 'a', 146}},
        {"the honorific gets its prefix and prints as a blank", {'r', 249}, {'(', 225, ')', ' ', 251}},
        {"marker letters are passed over", {144, 'I', 146}, {141, 'I', 147}},
        {"other Latin letters are not", {144, 'B', 146}, {144, 'B', 146}},
        {"tatweel joins", {144, 131}, {141, 131}},
        {"a text ending in marks", {146, 'a'}, {146, 'a'}},
        {"a spelling variant prints as the regular code", {145}, {141}},
        {"digits and punctuation stay", {'1', '2', 128, '.'}, {'1', '2', 128, '.'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(contextualShaping(bytes(c.in))), show(bytes(c.out))) << c.what;
}

TEST(ContextualShaping, TablesComeFromTheLayout)
{
    const auto& t = reference::shaping::kTables;
    ASSERT_EQ(t.class1.size, t.class1NotJoined.size);
    ASSERT_EQ(t.class1.size, t.class1Joined.size);
    ASSERT_EQ(t.class2.size, t.class2Joined.size);
    ASSERT_EQ(t.marks.size, t.markForms.size);
    // Class-1 letters are the base codes of the letters that join on both sides.
    for (int k = 0; k < t.class1.size; ++k) {
        const auto& ci = kCodes[t.class1.data[k]];
        EXPECT_TRUE(ci.role == Role::Letter && ci.base) << int(t.class1.data[k]);
        EXPECT_NE(kCodes[t.class1Joined.data[k]].forms & display::layout::Medi, 0);
    }
    EXPECT_EQ(t.wordStart[0], t.class1.data[0]);
    EXPECT_EQ(t.wordStart[1], t.class1.data[1]);
    // The ligature entries are lam-alef, the unjoined one being E1.
    EXPECT_EQ(t.class2NotJoined.data[t.ligatureIndex], display::layout::kE1);
    EXPECT_EQ(display::decode(QByteArray(1, char(t.class2Joined.data[t.ligatureIndex]))).toStdString(), "لا");
    for (int k = 0; k < t.marks.size; ++k)
        EXPECT_EQ(kCodes[t.marks.data[k]].role, Role::Mark);
}

// Sentences of our own; no marks of the special cases.
const char* const kSentences[] = {
    "کتاب را روی میز گذاشتم",
    "هوا امروز سرد و ابری است",
    "سلام بر دوستان خوب",
    "پدر و مادر به باغ رفتند",
    "او هر روز ساعت 7 بیدار می‌شود",
    "این کلاس بیست شاگرد دارد",
    "نامه‌ای از خانواده رسید",
    "گربه زیر سایه درخت خوابید",
    "بلال و هلال و لاله",
    "ذَهَبَ الوَلَدُ مَعَ أَبِيهِ",
    "قلم و کاغذ را بیاور",
    "عینک تو کجاست",
    "فصل پاییز زیباست",
};

bool joinsBothSides(std::uint8_t code)
{
    const auto& t = reference::shaping::kTables;
    const std::uint8_t base = std::uint8_t(display::baseLetters(QByteArray(1, char(code)))[0]);
    for (int k = 0; k < t.class1.size; ++k)
        if (t.class1.data[k] == base)
            return true;
    return false;
}

bool endForm(std::uint8_t code)
{
    return kCodes[code].role == Role::Letter && !(kCodes[code].forms & (display::layout::Init | display::layout::Medi));
}

// Base letters do not say where a non-joiner stands, so shaping cannot know that a
// letter before one ends its part of the word, nor that the letter after one does not
// join it. Those are the only differences allowed from what the encoder writes.
bool cannotTell(const QByteArray& encoded, qsizetype i)
{
    const auto code = std::uint8_t(encoded[i]);
    qsizetype r = i + 1;
    while (r < encoded.size() && kCodes[std::uint8_t(encoded[r])].role == Role::Mark)
        ++r;
    if (r < encoded.size() && endForm(std::uint8_t(encoded[r])) && joinsBothSides(std::uint8_t(encoded[r])))
        return true;   // a non-joiner on the right
    if (!endForm(code) || !joinsBothSides(code))
        return false;
    qsizetype l = i - 1;   // past the letter's own marks
    while (l >= 0 && kCodes[std::uint8_t(encoded[l])].role == Role::Mark)
        --l;
    if (l < 0)
        return false;
    const Role left = kCodes[std::uint8_t(encoded[l])].role;
    return left == Role::Letter || left == Role::Ligature;   // a non-joiner on the left
}

TEST(ContextualShaping, AgreesWithTheEncoderWhereverItCanTell)
{
    int compared = 0, changed = 0;
    for (const char* s : kSentences) {
        const QByteArray encoded = display::encode(QString::fromUtf8(s));
        const QByteArray base = display::baseLetters(encoded);
        const QByteArray shaped = contextualShaping(base);
        ASSERT_EQ(shaped.size(), encoded.size()) << s;
        for (qsizetype i = 0; i < shaped.size(); ++i) {
            if (shaped[i] == encoded[i]) {
                ++compared;
                changed += base[i] != shaped[i];
                continue;
            }
            EXPECT_TRUE(cannotTell(encoded, i))
                << s << " at " << i << ": shaped " << int(std::uint8_t(shaped[i])) << ", encoded "
                << int(std::uint8_t(encoded[i]));
        }
    }
    // Most codes agree, and shaping did real work on many of them.
    EXPECT_GT(compared, 200);
    EXPECT_GT(changed, 80);
}

TEST(ContextualShaping, LongTextsInOnePass)
{
    // The same sentence many times shapes to the same code string many times.
    const QByteArray one = display::baseLetters(display::encode(QString::fromUtf8(kSentences[0]))) + ' ';
    const QByteArray shapedOne = contextualShaping(one);
    QByteArray many, want;
    for (int k = 0; k < 5000; ++k) {
        many += one;
        want += shapedOne;
    }
    EXPECT_EQ(contextualShaping(many), want);

    // Output longer than the input: every honorific sign adds its three-code prefix.
    QByteArray signs, grown;
    for (int k = 0; k < 3000; ++k) {
        signs += bytes({'r', 249, ' '});
        grown += bytes({'(', 225, ')', ' ', 251, ' '});
    }
    EXPECT_EQ(show(contextualShaping(signs)), show(grown));
}

} // namespace
