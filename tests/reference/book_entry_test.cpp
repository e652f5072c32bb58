/*
 * Checks two groups of helpers with plain values and no window. The first group packs a book's
 * fields into one byte string, script{code} name : title - kind title, and parseEntry, findCode
 * and listOfKindTitle then work from that string, so the separators and their order are a format
 * that writer and readers share. The second group shortens cell text to a pixel width and picks
 * the end to drop from the row's script. The tests share no state, so they can run in any order.
 */
#include "reference/book_entry.h"

#include "display/display_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace reference::booklist;

TEST(BookEntry, IsBuiltFromTheFieldsInItsFixedOrder)
{
    // Entries are bytes in the display encoding, so the Persian source text goes through caption
    // first and the same bytes serve as input and as expected result.
    const QByteArray persianM = display::caption("حسن");
    const QByteArray persianO = display::caption("ترجمه نامه");
    struct Case {
        const char* what;
        QByteArray g, n, m, o;
        char list;
        QByteArray expected;
    };
    // The script in the entry is normalised to 0 or 1 rather than copied: "7" and "" both come out
    // as 0, while " 1" still counts as 1.
    const Case cases[] = {
        {"Persian translation", "0", "T7", persianM, persianO, 'T',
         "0{T7} " + persianM + " : " + persianO + " - " + kindTitle('T')},
        {"Latin commentary", "1", "D27", "John Ash", "Notes", 'D',
         "1{D27} John Ash : Notes - " + kindTitle('D')},
        {"a G other than 1 is Persian", "7", "T3", "m", "o", 'T', "0{T3} m : o - " + kindTitle('T')},
        {"an empty G is Persian", "", "D5", "m", "o", 'D', "0{D5} m : o - " + kindTitle('D')},
        {"a padded 1 is Latin", " 1", "T15", "m", "o", 'T', "1{T15} m : o - " + kindTitle('T')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeEntry(c.g, c.n, c.m, c.o, kindTitle(c.list)), c.expected) << c.what;
}

TEST(BookEntry, ReadsBackItsPartsTrimmed)
{
    struct Case {
        QByteArray entry;
        char script;
        QByteArray code, name, title, kind;
    };
    // A separator counts from its own starting point. In "1{D1} n-m : t - k" the dash before the
    // colon stays in the name, giving "n-m", "t" and "k". A missing separator leaves the later
    // parts empty, and without braces the script is still read.
    const Case cases[] = {
        {makeEntry("1", "D27", "John Ash", "Notes", kindTitle('D')), '1', "D27", "John Ash", "Notes", kindTitle('D')},
        {"0{T7}  a b  :  c  -  k ", '0', "T7", "a b", "c", "k"},
        // The first ":" after the braces ends the name, the first "-" after it the title.
        {"0{T9} n : t : u - k - l", '0', "T9", "n", "t : u", "k - l"},
        {"1{D1} n-m : t - k", '1', "D1", "n-m", "t", "k"},
        {"0{T2} no colon", '0', "T2", "no colon", "", ""},
        {"0{T2} n : no dash", '0', "T2", "n", "no dash", ""},
        {"1 no braces", '1', "", "", "", ""},
    };
    for (const Case& c : cases) {
        const EntryParts p = parseEntry(c.entry);
        EXPECT_EQ(p.script, c.script) << c.entry.constData();
        EXPECT_EQ(p.code, c.code) << c.entry.constData();
        EXPECT_EQ(p.name, c.name) << c.entry.constData();
        EXPECT_EQ(p.title, c.title) << c.entry.constData();
        EXPECT_EQ(p.kindTitle, c.kind) << c.entry.constData();
    }
    // An empty entry gives the number 0, which differs from the character '0' that marks a Persian
    // entry.
    EXPECT_EQ(parseEntry(QByteArray()).script, 0);
}

TEST(BookEntry, IsFoundByItsCodeAlone)
{
    // The codes overlap on purpose: T7 is a prefix of T71 and shares its digit with D7. A search
    // by prefix or substring would return a wrong index, so the whole code has to match.
    const QList<QByteArray> entries{makeEntry("0", "T7", "a", "b", kindTitle('T')),
                                    makeEntry("1", "T71", "a", "b", kindTitle('T')),
                                    makeEntry("0", "D7", "c", "d", kindTitle('D'))};
    EXPECT_EQ(findCode(entries, "T7"), 0);
    EXPECT_EQ(findCode(entries, "T71"), 1);
    EXPECT_EQ(findCode(entries, "D7"), 2);
    EXPECT_EQ(findCode(entries, "T"), -1);
    EXPECT_EQ(findCode(entries, "7"), -1);
    EXPECT_EQ(findCode({}, "T7"), -1);
}

TEST(BookEntry, TwoCodesAreNeverSelectable)
{
    // Just N1 and T41 are refused here. Their neighbours T4, T411 and N10 show that the comparison
    // is exact, and n1 that it respects case.
    const std::pair<const char*, bool> cases[] = {{"N1", false}, {"T41", false}, {"T4", true}, {"T411", true},
                                                  {"N10", true}, {"D1", true},   {"n1", true}};
    for (const auto& [code, selectable] : cases)
        EXPECT_EQ(isSelectable(code), selectable) << code;
}

TEST(BookEntry, EachListAndOrderHasItsTable)
{
    EXPECT_EQ(tableName('D', true), QStringLiteral("D-AUTOR.DB"));
    EXPECT_EQ(tableName('D', false), QStringLiteral("D-DATE.DB"));
    EXPECT_EQ(tableName('T', true), QStringLiteral("T-AUTOR.DB"));
    EXPECT_EQ(tableName('T', false), QStringLiteral("T-DATE.DB"));
}

TEST(BookEntry, TheKindTitlesDifferAndNameTheirList)
{
    EXPECT_NE(kindTitle('D'), kindTitle('T'));
    EXPECT_NE(nameCaption('D'), nameCaption('T'));
    EXPECT_NE(tagLetter('D'), tagLetter('T'));
    // The D title is recognised even with spaces around it, and other text, including an empty
    // title, falls back to T.
    EXPECT_EQ(listOfKindTitle(kindTitle('D')), 'D');
    EXPECT_EQ(listOfKindTitle(" " + kindTitle('D') + " "), 'D');
    EXPECT_EQ(listOfKindTitle(kindTitle('T')), 'T');
    EXPECT_EQ(listOfKindTitle("other"), 'T');
    EXPECT_EQ(listOfKindTitle(QByteArray()), 'T');
    // Every caption encodes without a substitute.
    for (const QByteArray& c : {kindTitle('D'), kindTitle('T'), nameCaption('D'), nameCaption('T'), dateCaption(),
                                languageCaption(), limitMessage(), notSelectableMessage()})
        EXPECT_FALSE(c.contains(display::substituteCode())) << testsupport::show(c);
    // The limit is part of the message text, so a changed limit needs a changed caption too.
    EXPECT_TRUE(display::decode(limitMessage()).contains(QStringLiteral("( 50 )")));
}

// Ten pixels a character, a dot three: the cut is measured, not counted.
int fakeWidth(const QString& s)
{
    int w = 0;
    // Three dots measure 9, while three letters measure 30, so code that counted characters would
    // fail the cases below.
    for (QChar c : s)
        w += c == QLatin1Char('.') ? 3 : 10;
    return w;
}

TEST(BookCellCut, PersianLosesItsStartAndLatinItsEnd)
{
    struct Case {
        const char* what;
        QString text;
        int available;
        Cut cut;
        QString expected;
    };
    // Text that fits, even exactly, is returned unchanged. Otherwise the dots are paid for first:
    // 19 leaves 10 after them, enough for one letter, and 18 leaves 9, enough for none. The dots
    // remain even at width 0, so the result can be wider than the space given.
    const Case cases[] = {
        {"fits exactly", "abcde", 50, Cut::AtStart, "abcde"},
        {"fits exactly, Latin", "abcde", 50, Cut::AtEnd, "abcde"},
        {"empty", "", 0, Cut::AtEnd, ""},
        // 60 wide in 50: dots (9) and four characters (40) fit.
        {"one over, Persian", "abcdef", 50, Cut::AtStart, "...cdef"},
        {"one over, Latin", "abcdef", 50, Cut::AtEnd, "abcd..."},
        {"dots fit with one", "abcdef", 19, Cut::AtStart, "...f"},
        {"dots fit with one, Latin", "abcdef", 19, Cut::AtEnd, "a..."},
        {"only the dots fit", "abcdef", 18, Cut::AtStart, "..."},
        {"nothing fits", "abcdef", 0, Cut::AtEnd, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutToFit(c.text, c.available, c.cut, fakeWidth), c.expected) << c.what;
}

TEST(BookCellCut, TheRowsScriptChoosesTheRule)
{
    // An exact "1" selects the Latin rule; an empty or different value is cut like Persian.
    EXPECT_EQ(cutFor("1"), Cut::AtEnd);
    EXPECT_EQ(cutFor("0"), Cut::AtStart);
    EXPECT_EQ(cutFor(""), Cut::AtStart);
    EXPECT_EQ(cutFor("2"), Cut::AtStart);
}

TEST(BookCellCut, LatinBytesReadInTheEastEuropeanCodePage)
{
    EXPECT_EQ(latinText("Ash"), QStringLiteral("Ash"));
    // 0x8A is S with caron there, 0xB9 a with ogonek.
    EXPECT_EQ(latinText(QByteArray("\x8A\xB9")), QString::fromUtf8("Šą"));
}

} // namespace
