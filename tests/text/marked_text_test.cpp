/*
 * Checks the helpers for marked text: the category table with its begin and end letters, the
 * marker search, the filter strings that look up explanation rows, the twin table names and the
 * item codes. Nearly all the tests compare a function's result with a literal. The exception
 * writes a real table into a temporary directory and reads it back through a table handle, so the
 * filter text is judged by the rows it selects and not only by its spelling.
 */
#include "text/marked_text.h"

#include "core/record_layouts.h"
#include "core/table_store.h"
#include "table-writer/table_writer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

namespace {

using text::Category;

TEST(MarkedText, CategoriesUseTwelveDistinctMarkerLetters)
{
    // The set drops repeats, so six categories reach 12 only if no letter serves twice, neither
    // within a category nor as the begin of one and the end of another.
    std::set<char> letters;
    for (const text::CategoryInfo& c : text::categories()) {
        EXPECT_TRUE(text::isMarkerLetter(c.begin)) << c.keyword;
        EXPECT_TRUE(text::isMarkerLetter(c.end)) << c.keyword;
        letters.insert(c.begin);
        letters.insert(c.end);
    }
    EXPECT_EQ(letters.size(), 12u);
    // Lower case, the item kind letters K and S, and a space must not pass as markers. NUL is
    // tried too, because a search in the style of strchr would also match a string's terminator.
    for (char c : {'a', 'K', 'S', ' ', '\0'})
        EXPECT_FALSE(text::isMarkerLetter(c)) << c;
}

TEST(MarkedText, CategoryTable)
{
    const struct {
        Category c;
        char begin, end;
        QColor colour;
        const char* table;
        const char* tag;
    } cases[] = {
        {Category::LOGHAT, 'G', 'W', QColor(255, 0, 0), "LOGHAT-F.DB", "TOZIHAT"},
        {Category::BADAL, 'J', 'I', QColor(255, 0, 255), "BADAL.DB", "BADAL"},
        {Category::AYEH, 'Q', 'Y', QColor(0, 0, 255), "AYAAT.DB", "AYAT"},
        {Category::HADIS, 'V', 'R', QColor(255, 255, 255), "HADITH.DB", "HADITH"},
        {Category::ALAM, 'E', 'A', QColor(200, 50, 0), "ALAM-F.DB", "ALAM-F"},
        {Category::MASAL, 'F', 'M', QColor(120, 4, 136), "AMSAL.DB", "AMSAL"},
    };
    for (const auto& c : cases) {
        const text::CategoryInfo& i = text::info(c.c);
        EXPECT_EQ(i.begin, c.begin) << i.keyword;
        EXPECT_EQ(i.end, c.end) << i.keyword;
        EXPECT_EQ(i.colour, c.colour) << i.keyword;
        EXPECT_STREQ(i.table, c.table);
        EXPECT_STREQ(i.errorTag, c.tag);
    }
}

TEST(MarkedText, FirstMarkerAndPresence)
{
    // Positions count from 1, which leaves 0 free for "not found". In "ab GcdW GeW" the first G is
    // the fourth character, and the later one does not matter.
    EXPECT_EQ(text::firstMarker(Category::LOGHAT, "ab GcdW GeW"), 4);
    EXPECT_EQ(text::firstMarker(Category::LOGHAT, "no marks"), 0);
    EXPECT_EQ(text::firstMarker(Category::LOGHAT, ""), 0);
    EXPECT_EQ(text::firstMarker(Category::ALAM, "EnameA"), 1);
    EXPECT_TRUE(text::present(Category::AYEH, "x QverseY"));
    EXPECT_FALSE(text::present(Category::AYEH, "x verseY"));
}

TEST(MarkedText, ExplanationFilters)
{
    // The flag picks the number's column: true compares U, false compares P. Bytes above 0x7F go
    // between the quotes unchanged.
    EXPECT_EQ(text::explanationFilter(true, 12, "\xC1\xC2"), QByteArray("U=12 AND S='\xC1\xC2'"));
    EXPECT_EQ(text::explanationFilter(false, 440, "ab"), QByteArray("P=440 AND S='ab'"));
    // A quote in the word cannot end the value early.
    EXPECT_EQ(text::explanationFilter(true, 1, "a'b"), QByteArray("U=1 AND S='a''b'"));
}

TEST(MarkedText, AClickedWordFindsOnlyItsOwnRowsWhateverItsBytes)
{
    // Words that as filter text could mean more than themselves: stars, quotes,
    // display-font bytes.
    const QByteArray words[] = {
        "ab", "ab*", "ab**", "abc", "a", "*", "a'b*", "a'b", "a*b",
        QByteArray("\xC1\xFF"), QByteArray("\xC1\xFF*"), QByteArray("\xC1\xFF\x80"), QByteArray("\xFF*"),
    };
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Thirteen words under units 3 and 4 make 26 rows. P is the unit plus 10, so page 13 names the
    // same rows as unit 3, and the running number makes each row distinct.
    std::vector<QVariantList> rows;
    int address = 0;
    for (int unit : {3, 4})
        for (const QByteArray& w : words)
            rows.push_back({w, unit, unit + 10, QByteArray("e"), QByteArray::number(++address)});
    tablewriter::writeTable(tmp.path() + "/LOGHAT-F.DB", core::layouts::explanation(), rows, {"U", "S"});

    core::TableHandle h(core::layouts::explanation());
    h.setDirectory(tmp.path() + "\\");
    h.setTableName("LOGHAT-F.DB");
    h.open();
    // Filtering is switched on once, and every later setFilter must take effect on the open table
    // without reopening it.
    h.setFiltered(true);
    for (const bool byUnit : {true, false}) {
        for (const QByteArray& w : words) {
            h.setFilter(text::explanationFilter(byUnit, byUnit ? 3 : 13, w));
            // Exactly one row may match. If the star acted as a wildcard, "ab*" would also find
            // "ab", "ab**" and "abc"; if the unit were ignored, unit 4's copy would make it two.
            // Stopping here keeps the reads below from running without a single current row.
            ASSERT_EQ(h.recordCount(), 1) << w.toHex().constData() << (byUnit ? " by unit" : " by page");
            EXPECT_EQ(h.asText("S"), w);
            EXPECT_EQ(h.asText("U"), QByteArray("3"));
        }
    }
}

TEST(MarkedText, TwinTables)
{
    // The swap goes both ways between the -F and -A names. A name without such a suffix is its own
    // twin, so callers can ask for any table.
    EXPECT_EQ(text::twinTable("LOGHAT-F.DB"), QByteArray("LOGHAT-A.DB"));
    EXPECT_EQ(text::twinTable("LOGHAT-A.DB"), QByteArray("LOGHAT-F.DB"));
    EXPECT_EQ(text::twinTable("ALAM-F.DB"), QByteArray("ALAM-A.DB"));
    EXPECT_EQ(text::twinTable("BADAL.DB"), QByteArray("BADAL.DB"));
}

TEST(MarkedText, ItemCodesAndTheirFirstUnits)
{
    const struct {
        const char* code;
        char kind;
        // The first character is the kind and the rest the number. Missing or unreadable digits
        // give 0, as in "L" and "Sx", and an empty code gives 0 for both.
        int number;
    } parsed[] = {{"K90", 'K', 90}, {"S463", 'S', 463}, {"H9", 'H', 9}, {"L", 'L', 0}, {"", 0, 0}, {"Sx", 'S', 0}};
    for (const auto& p : parsed) {
        const text::ItemCode item = text::parseItemCode(p.code);
        EXPECT_EQ(item.kind, p.kind) << p.code;
        EXPECT_EQ(item.number, p.number) << p.code;
    }
    EXPECT_EQ(text::firstUnitOfItem('K', 90), 135);
    // A kind that maps for one number can still give 0 for another: S 463 starts at unit 742, S
    // 173 gives 0.
    EXPECT_EQ(text::firstUnitOfItem('S', 463), 742);
    EXPECT_EQ(text::firstUnitOfItem('S', 173), 0);
    EXPECT_EQ(text::firstUnitOfItem('L', 80), 0);
}

} // namespace
