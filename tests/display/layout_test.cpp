// The generated tables against the rules the layout promises: what the fixed codes
// mean, which ASCII codes keep their meaning, and that every letter code is reachable.
#include "display/display_text.h"
#include "display/layout_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace display::layout;

char16_t letterOf(std::uint8_t code)
{
    return kCodes[code].role == Role::Letter ? kCodes[code].text[0] : 0;
}

const LetterInfo* letterInfo(char16_t ch)
{
    for (int i = 0; i < kLetterCount; ++i)
        if (kLetters[i].ch == ch)
            return &kLetters[i];
    return nullptr;
}

QByteArray bytes(const std::uint8_t* codes, int n)
{
    return QByteArray(reinterpret_cast<const char*>(codes), n);
}

TEST(FixedCodes, TaIsTheLastTypedFormAndTbTheFormWhenTheWordGoesOn)
{
    for (int k = 0; k < 32; ++k) {
        const std::uint8_t a = kTA[k], b = kTB[k];
        SCOPED_TRACE(testing::Message() << "position " << k + 1 << ": " << int(a) << " / " << int(b));
        ASSERT_EQ(kCodes[a].role, Role::Letter);
        ASSERT_EQ(kCodes[b].role, Role::Letter);
        EXPECT_EQ(kCodes[a].forms & (Init | Medi), 0) << "an end form joins nothing on its left";
        if (k == 0) {   // teh marbuta, written as heh in Persian
            EXPECT_EQ(letterOf(a), u'\u0629');
            EXPECT_EQ(letterOf(b), u'\u0647');
            continue;
        }
        if (k == 1) {   // Arabic kaf, written as keheh in Persian
            EXPECT_EQ(letterOf(a), u'\u0643');
            EXPECT_EQ(letterOf(b), u'\u06A9');
            continue;
        }
        EXPECT_EQ(letterOf(a), letterOf(b));
        if (letterInfo(letterOf(a))->joining == 'D') {
            EXPECT_NE(kCodes[b].forms & (Init | Medi), 0) << "the word goes on";
        }
    }
}

TEST(FixedCodes, TbIsWhatTheEncoderWritesOnceTheWordGoesOn)
{
    // Typing a letter and then another: the first letter's code moves from TA to TB.
    const char* pairs[][2] = {{"ب", "با"}, {"م", "مو"}, {"ع", "عا"}, {"مع", "معا"}, {"ه", "هو"},
                              {"ی", "یا"}, {"ل", "لو"}, {"ک", "کو"}};
    for (const auto& [typed, longer] : pairs) {
        const QByteArray a = display::encode(QString::fromUtf8(typed));
        const QByteArray b = display::encode(QString::fromUtf8(longer));
        const int k = int(std::find(kTA, kTA + 32, std::uint8_t(a[0])) - kTA);
        ASSERT_LT(k, 32) << typed;
        // The letter last typed is now second from the left.
        EXPECT_EQ(std::uint8_t(b[1]), kTB[k]) << typed << " -> " << longer;
    }
}

TEST(FixedCodes, SpellingsAndLigatures)
{
    using display::decode;
    const QString allah = QString::fromUtf8("الله");
    EXPECT_EQ(decode(QByteArray(1, char(kM1))), allah);
    EXPECT_EQ(decode(bytes(kP4, 4)), allah);
    EXPECT_EQ(display::encode(allah), QByteArray(1, char(kM1)));
    EXPECT_EQ(decode(QByteArray(1, char(kE1))).toStdString(), "لا");
    EXPECT_EQ(decode(bytes(kD2, 2)).toStdString(), "لا");
    EXPECT_EQ(letterOf(kC1), u'\u0644');
    EXPECT_EQ(kCodes[kC1].forms & (Init | Medi), 0);
    // c2 is the Arabic kaf typed last; r3 is keheh there, r2 the joined keheh, which is
    // also what the encoder writes for a joined Arabic kaf.
    EXPECT_EQ(display::encode(u"\u0643"), QByteArray(1, char(kC2)));
    EXPECT_EQ(display::encode(u"\u06A9"), QByteArray(1, char(kR3)));
    EXPECT_EQ(std::uint8_t(display::encode(u"\u0643\u0648")[1]), kR2);
    EXPECT_EQ(std::uint8_t(display::encode(u"\u06A9\u0648")[1]), kR2);
}

TEST(Layout, AsciiKeepsItsMeaningWhereTheRulesRelyOnIt)
{
    for (char c : std::string(" ()-:/*'!{}u0123456789"))
        EXPECT_TRUE(kCodes[std::uint8_t(c)].role != Role::Mark && kCodes[std::uint8_t(c)].role != Role::None) << c;
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(display::decode(QByteArray(1, c)), QString(QChar(c)));
    for (char c : std::string("IJWGYQRVAEMF"))
        EXPECT_EQ(kCodes[std::uint8_t(c)].role, Role::Marker) << c;
    int markers = 0, marks = 0;
    for (int c = 0; c < 256; ++c) {
        markers += kCodes[c].role == Role::Marker;
        if (kCodes[c].role == Role::Mark) {
            ++marks;
            EXPECT_TRUE(c >= 'a' && c <= 'r') << "mark outside a to r: " << c;
        }
    }
    EXPECT_EQ(markers, 12);
    EXPECT_EQ(marks, 'r' - 'a' + 1);
}

TEST(Layout, EveryLetterCodeIsWhatSomeFormEncodesTo)
{
    std::set<int> reached;
    for (int i = 0; i < kLetterCount; ++i)
        for (int code : {kLetters[i].isol, kLetters[i].fina, kLetters[i].init, kLetters[i].medi})
            reached.insert(code);
    for (int i = 0; i < kLamAlefCount; ++i)
        reached.insert({kLamAlef[i].isol, kLamAlef[i].fina});
    reached.insert(kAllah);
    for (int c = 0; c < 256; ++c) {
        const Role r = kCodes[c].role;
        if ((r == Role::Letter || r == Role::Ligature) && !kCodes[c].alt) {
            EXPECT_TRUE(reached.count(c)) << "code " << c << " is never written";
        }
        if (r == Role::Letter) {
            EXPECT_NE(kCodes[c].forms | kCodes[c].alt, 0) << c;
        }
    }
}

TEST(Layout, EachLetterHasOneBaseCode)
{
    for (int i = 0; i < kLetterCount; ++i) {
        const char16_t ch = kLetters[i].ch;
        int bases = 0, own = 0;
        for (int c = 0; c < 256; ++c) {
            if (kCodes[c].role == Role::Letter && kCodes[c].text[0] == ch) {
                ++own;
                bases += kCodes[c].base;
            }
        }
        // Letters that only share the codes of another (joined Arabic yeh) have none of their own.
        if (own) {
            EXPECT_EQ(bases, 1) << std::hex << int(ch);
        }
    }
}

} // namespace
