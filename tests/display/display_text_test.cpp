/*
 * Checks the way from Unicode text to the screen and back. encode turns text into one-byte display
 * codes in visual order, toScreen turns codes into the characters that are drawn, and decode and
 * fromScreen lead back. The tests compare fixed code lists first, then round trips, and then the
 * cases where a round trip gives a different spelling. The last ones cover captions, the painter
 * setup and the loading of the fonts from the program folder.
 */
#include "display/display_text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace {

using testsupport::bytes;
using testsupport::show;

// The optional subs receives the number of characters that had to be replaced by the substitute
// code.
QByteArray enc(const char* utf8, int* subs = nullptr)
{
    return display::encode(QString::fromUtf8(utf8), subs);
}

TEST(ScreenMapping, AsciiStaysAndHighCodesGoToPrivateUse)
{
    // Codes below 0x80 stay as they are and the others move up by 0xF000, so 0xC5 becomes 0xF0C5.
    // Both sides of the border, 0x7F and 0x80, are in the list.
    const std::pair<int, char16_t> cases[] = {
        {0x20, 0x20}, {'A', 'A'}, {'a', 'a'}, {0x7F, 0x7F}, {0x80, 0xF080}, {0xC5, 0xF0C5}, {0xFF, 0xF0FF},
    };
    for (const auto& [code, screen] : cases) {
        const QString s = display::toScreen(QByteArray(1, char(code)));
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), screen) << code;
    }
}

TEST(ScreenMapping, FromScreenUndoesToScreenForEveryCode)
{
    // All 256 byte values are included, the zero byte too, so two codes sharing one screen
    // character would be noticed.
    QByteArray all;
    for (int c = 0; c < 256; ++c)
        all.append(char(c));
    const QString screen = display::toScreen(all);
    EXPECT_EQ(screen.size(), 256);
    // U+0628 is a letter that has not been encoded. U+F000 would be code 0 moved up, but codes
    // below 0x80 are not moved, so it is refused as well and each character gives one substitute.
    EXPECT_EQ(display::fromScreen(screen), all);
    // Anything else on screen is no display code.
    EXPECT_EQ(display::fromScreen(u"\u0628\uF000"), QByteArray(2, display::substituteCode()));
}

// Visual order, leftmost code first; expected codes worked out from fonts/glyph_layout.tsv.
TEST(Encode, PositionalFormsLigaturesAndOrder)
{
    struct Case {
        const char* text;
        std::vector<int> codes;
        const char* why;
    };
    // Right-to-left words appear from their last letter to their first, while numbers and Latin
    // runs keep their order. For "صفحه 12" the codes are '1', '2' and the blank, then 249 for the
    // final heh and so on to 172 for the first letter. The same letter has different codes by
    // position: beh is 146 when nothing joins it, and 147 at the start of a joined group.
    const Case cases[] = {
        {"", {}, "empty"},
        {"کتاب", {146, 141, 151, 238}, "beh at the end, alef joined, teh joined, keheh starts"},
        {"ه", {251}, "heh alone is free-standing"},
        {"هم", {244, 250}, "heh joined to meem"},
        {"ده", {251, 162}, "dal does not join on its left, so heh stands free"},
        {"مه", {249, 245}, "heh at the end after a joining letter"},
        {"ع", {225}, "ain alone"},
        {"مع", {226, 245}, "ain at the end after meem"},
        {"عین", {246, 254, 228}, "ain and yeh joined"},
        {"دی", {252, 162}, "yeh free-standing after dal"},
        {"لا", {242}, "lam-alef alone"},
        {"بلا", {202, 147}, "lam-alef joined on the right"},
        {"لآ", {203}, "lam-alef with madda"},
        {"الله", {222}, "the word Allah alone is one code"},
        {"بالله", {249, 243, 243, 141, 147}, "inside a longer word it is spelt out"},
        {"می‌شود", {162, 248, 170, 253, 245}, "the non-joiner keeps yeh in its end form"},
        {"بَ", {'a', 146}, "a mark stands before its letter"},
        {"\u0628\u0651\u064E", {'m', 146}, "shadda and fatha are one code"},
        {"\u0628\u064E\u0651", {'m', 146}, "in either order"},
        {"صفحه 12", {'1', '2', ' ', 249, 159, 234, 172}, "a number keeps its reading order"},
        {"۱۲", {'1', '2'}, "Persian digits are the ASCII digit codes"},
        {"٣", {214}, "Arabic-Indic digits have codes of their own"},
        {"نسخه ABC", {'A', 'B', 'C', ' ', 249, 161, 168, 247}, "a Latin run keeps its order"},
        {"(ع)", {'(', 225, ')'}, "brackets are mirrored in right-to-left text"},
        {"{کتاب}", {'{', 146, 141, 151, 238, '}'}, "braces too"},
        {"ملك", {197, 243, 245}, "Arabic kaf at the end"},
        {"كتب", {146, 151, 238}, "joined Arabic kaf is the joined keheh"},
        {"علی،", {128, 253, 243, 228}, "Arabic comma"},
        {"ب\nپ", {146, '\n', 148}, "each line has its own order"},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes the check for 0 fail if encode never writes the count.
        int subs = -1;
        const QByteArray got = enc(c.text, &subs);
        QByteArray want;
        for (int code : c.codes)
            want.append(char(code));
        EXPECT_EQ(show(got), show(want)) << c.text << ": " << c.why;
        EXPECT_EQ(subs, 0) << c.text;
    }
}

TEST(Encode, CharactersOutsideTheLayoutAreSubstitutedAndCounted)
{
    const char sub = display::substituteCode();
    const struct {
        const char* text;
        QByteArray codes;
        int count;
    } cases[] = {
        {"a", QByteArray(1, sub), 1},                         // "a" to "r" are marks, not Latin letters
        {"€", QByteArray(1, sub), 1},
        {"😀", QByteArray(1, sub), 1},                        // one substitute for a surrogate pair
        {"ب€ب", QByteArray(1, char(146)) + sub + char(146), 1},
        {"بٖ", QByteArray(1, sub) + char(146), 1},           // a mark the layout lacks
        {"سلام", bytes({244, 202, 168}), 0},
    };
    // In "ب€ب" both letters keep 146, the unjoined form, so a substitute joins to neither side.
    // The last row is the counterexample: its four letters give three codes, as lam and alef share
    // 202, and nothing is substituted.
    for (const auto& c : cases) {
        int subs = -1;
        EXPECT_EQ(show(enc(c.text, &subs)), show(c.codes)) << c.text;
        EXPECT_EQ(subs, c.count) << c.text;
    }
    // Only the absence of an exception is checked here, not the codes that come out.
    EXPECT_NO_THROW(display::encode(QString(QChar(0xD800))));  // a lone surrogate
}

// Everyday words and short phrases of our own.
const char* const kWords[] = {
    "کتاب", "دانش", "خانه", "مدرسه", "پرنده", "آسمان", "زمین", "درخت", "گل", "باغ",
    "چشم", "ژاله", "سیب", "شیر", "صبح", "ضامن", "طلا", "ظرف", "عینک", "غذا",
    "فردا", "قلم", "کوه", "گربه", "لیوان", "مادر", "نان", "ورق", "هفته", "یار",
    "می‌روم", "نامه‌ها", "خوشحال", "پنجره", "بیست و یک", "سال 1402", "لاله", "کلاس",
    "بلال", "الله", "شَب", "دَرس", "مُعلّم", "قطار", "ثروت", "ذرت", "حوض", "آبی",
    "ساعت 8 و 30 دقیقه", "نسخه A", "(یادداشت)", "«گفت»", "ئ", "سؤال", "إ", "أ", "ة",
};

// Both directions are checked: the text must come back from its codes, and the decoded text must
// give the same codes again. Words for the list must not use spellings that share a code with
// another one, such as Persian digits; those belong in DefinedNormalisations.
TEST(Decode, RoundTripOverAWordList)
{
    for (const char* w : kWords) {
        const QString word = QString::fromUtf8(w);
        int subs = -1;
        const QByteArray b = display::encode(word, &subs);
        EXPECT_EQ(subs, 0) << w;
        EXPECT_EQ(display::decode(b).toStdString(), word.toStdString()) << w << " -> " << show(b);
        EXPECT_EQ(display::encode(display::decode(b)), b) << w;
    }
}

// Here two spellings end in the same codes, so decode can return only one of them. "۱۲" is encoded
// as '1' and '2' and comes back as "12"; fatha followed by shadda becomes the single code 'm' and
// comes back with the shadda first.
TEST(Decode, DefinedNormalisations)
{
    const std::pair<const char*, const char*> cases[] = {
        {"۱۲", "12"},         // Persian digits share the ASCII codes
        {"كتب", "کتب"},       // a joined Arabic kaf is the joined keheh
        {"يك", "یك"},         // and a joined Arabic yeh the joined Persian yeh
        {"\u0628\u064E\u0651", "\u0628\u0651\u064E"},  // stacked marks come back shadda first
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(display::decode(enc(in)).toStdString(), std::string(out)) << in;
}

TEST(Decode, SpellingCodesTheEncoderNeverWrites)
{
    // Lam-alef in two codes and the word Allah in four decode to the same letters.
    EXPECT_EQ(display::decode(bytes({145, 243})), display::decode(bytes({242})));
    // Read from the right, the codes are alef, two lams and heh, which is the order of the letters
    // in the decoded text.
    EXPECT_EQ(display::decode(bytes({249, 243, 243, 144})).toStdString(), "الله");
    EXPECT_EQ(display::decode(bytes({222})).toStdString(), "الله");
}

// The result can be longer than the input, so positions in the two do not have to match: 202 turns
// into 144 and 241, and four codes become five. The code 222 for the whole word Allah is not taken
// apart.
TEST(BaseLetters, EveryLetterGetsTheCodeOfItsLetter)
{
    // keheh joined 238 -> 237, teh joined 151 -> 150, alef joined 141 -> 144, beh 146 stays;
    // lam-alef becomes alef then lam in byte order; marks and blanks stay.
    EXPECT_EQ(show(display::baseLetters(bytes({146, 141, 151, 238}))), show(bytes({146, 144, 150, 237})));
    EXPECT_EQ(show(display::baseLetters(bytes({202, ' ', 'a', 250}))), show(bytes({144, 241, ' ', 'a', 249})));
    EXPECT_EQ(show(display::baseLetters(bytes({'1', 222, 254}))), show(bytes({'1', 222, 253})));
}

// The second text follows the first on purpose: a stored result must be found again for its own
// text only.
TEST(Caption, EncodesOnceAndKeepsEachLiteralApart)
{
    const QByteArray a = display::caption("کتاب");
    EXPECT_EQ(a, enc("کتاب"));
    EXPECT_EQ(display::caption("کتاب"), a);
    EXPECT_EQ(display::caption("دانش"), enc("دانش"));
    EXPECT_NE(display::caption("دانش"), a);
}

// The painter is first set to right-to-left so that the check can see the change. The codes
// already stand in visual order and must be drawn from left to right. NoFontMerging keeps Qt from
// fetching single glyphs from some other font.
TEST(DisplayPainter, FontAndDirection)
{
    QPixmap pixmap(10, 10);
    QPainter p(&pixmap);
    p.setLayoutDirection(Qt::RightToLeft);
    display::setupDisplayPainter(p, "VELM_COURIER1", 9);
    EXPECT_EQ(p.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(p.font().family(), QStringLiteral("VELM_COURIER1"));
    EXPECT_TRUE(p.font().styleStrategy() & QFont::NoFontMerging);
}

// The returned number belongs to the folder asked for: the same folder gives the same number
// again, and a folder that does not exist gives 0 even though fonts are already loaded.
TEST(DisplayFonts, LoadedOnceFromTheProgramFolder)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const int n = display::loadDisplayFonts(dir);
    EXPECT_EQ(n, display::displayFamilies().size());
    EXPECT_EQ(display::loadDisplayFonts(dir), n);
    EXPECT_EQ(display::loadDisplayFonts(dir + "/no-such-folder"), 0);
}

} // namespace
