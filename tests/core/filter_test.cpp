// Filter expressions: the parser, value quoting, and the SQL each filter
// becomes (placeholders only; values travel separately).
#include "core/filter.h"
#include "core/record_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Comparison;
using core::Filter;
using core::FilterError;
using core::parseFilter;

// A compact rendering of a parsed filter: "U=12 & S='a'* | P=3".
std::string render(const Filter& f)
{
    // The outer list holds the alternatives joined by OR and each inner list the comparisons
    // joined by AND, so the rendering shows how the parser grouped them. An empty filter renders
    // as an empty string.
    std::string out;
    for (std::size_t i = 0; i < f.anyOf.size(); ++i) {
        if (i)
            out += " | ";
        for (std::size_t j = 0; j < f.anyOf[i].size(); ++j) {
            const Comparison& c = f.anyOf[i][j];
            if (j)
                out += " & ";
            out += c.field.toStdString() + "=";
            // The star of a begins-with match goes outside the quotes, so it cannot be confused
            // with a star that belongs to the value. Quotes inside a value are not doubled again:
            // it's renders as 'it's'.
            if (c.quoted)
                out += "'" + c.text.toStdString() + "'" + (c.prefix ? "*" : "");
            else
                out += std::to_string(c.number);
        }
    }
    return out;
}

// The second member is the text that render gives for the parsed filter, not a normalized
// expression that could be parsed again.
struct ParseCase {
    const char* expression;
    const char* parsed;
};

class FilterForms : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FilterForms, ParsesToItsComparisons)
{
    EXPECT_EQ(render(parseFilter(GetParam().expression)), GetParam().parsed);
}

// Brackets around a field name are dropped. A star just before the closing quote is taken off the
// value and becomes the prefix flag, so 'ab*' gives the text ab with a begins-with match.
INSTANTIATE_TEST_SUITE_P(
    EveryFormTheWindowsSend, FilterForms,
    ::testing::Values(ParseCase{"U=-1", "U=-1"},
                      ParseCase{"U=385", "U=385"},
                      ParseCase{"P=17", "P=17"},
                      ParseCase{"U=742 AND P=440", "U=742 & P=440"},
                      ParseCase{"U=3 AND S='abc'", "U=3 & S='abc'"},
                      ParseCase{"P=12 AND S='x y'", "P=12 & S='x y'"},
                      ParseCase{"NAME=385", "NAME=385"},
                      ParseCase{"[ADRES]='12-3'", "ADRES='12-3'"},
                      ParseCase{"[TEXT_MOZOO_ASLY]='title'", "TEXT_MOZOO_ASLY='title'"},
                      ParseCase{"[MOZOO_ASLY]=12", "MOZOO_ASLY=12"},
                      ParseCase{"KALAME_BE_ERAB='ab*' OR KALAME_BE_ERAB='cd*'",
                                "KALAME_BE_ERAB='ab'* | KALAME_BE_ERAB='cd'*"}));

// Only the last star counts: 'a**' is the text a* with a prefix match, and 'a*b' has no prefix at
// all. In the hex form a star is always part of the value, so X'61622A' is exactly ab*. AND binds
// tighter than OR, which makes three alternatives of the expression with four comparisons.
INSTANTIATE_TEST_SUITE_P(
    GrammarDetails, FilterForms,
    ::testing::Values(ParseCase{"", ""},
                      ParseCase{"   ", ""},
                      ParseCase{"  U = 5  ", "U=5"},
                      ParseCase{"U=+5", "U=5"},
                      ParseCase{"u=5 and p=6", "u=5 & p=6"},
                      ParseCase{"[ ADRES ]='a'", "ADRES='a'"},
                      ParseCase{"S='it''s'", "S='it's'"},
                      ParseCase{"S=''''", "S='''"},
                      ParseCase{"S=''", "S=''"},
                      ParseCase{"S='*'", "S=''*"},
                      ParseCase{"S='a*b'", "S='a*b'"},
                      ParseCase{"S='a**'", "S='a*'*"},
                      ParseCase{"S='a''*'", "S='a''*"},
                      ParseCase{"S='AND' AND U=1", "S='AND' & U=1"},
                      ParseCase{"S='a' OR S='b' AND U=2 OR U=3", "S='a' | S='b' & U=2 | U=3"},
                      ParseCase{"U=1\tAND\tP=2", "U=1 & P=2"},
                      ParseCase{"S=X'61622A'", "S='ab*'"},
                      ParseCase{"S=x'6a2A'", "S='j*'"},
                      ParseCase{"S=X''", "S=''"},
                      ParseCase{"U=1 AND S=X'2A27' OR S='b*'", "U=1 & S='*'' | S='b'*"}));

// Bytes above 0x7F must pass through with no text decoding. The doubled quote 27 27 shrinks to one
// 27 and the final star leaves the value, so C7 E1 27 27 FF and a star become C7 E1 27 FF with the
// prefix flag.
TEST(FilterParse, QuotedValuesAreBytesNotCharacters)
{
    const QByteArray expr = QByteArray("S='") + "\xC7\xE1\x27\x27\xFF" + "*'";
    const Filter f = parseFilter(expr);
    ASSERT_EQ(f.anyOf.size(), 1u);
    ASSERT_EQ(f.anyOf[0].size(), 1u);
    EXPECT_EQ(f.anyOf[0][0].text, QByteArray("\xC7\xE1\x27\xFF"));
    EXPECT_TRUE(f.anyOf[0][0].prefix);
}

class FilterRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(FilterRejects, WithFilterError)
{
    EXPECT_THROW(parseFilter(GetParam()), FilterError) << GetParam();
}

// These mark the edges of the grammar: AND and OR need a blank on both sides, AND cannot name a
// field, and a number must be whole and fit its type. The X must touch its quote, and the hex
// digits must come in pairs with no star among them.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheForms, FilterRejects,
    ::testing::Values("U", "U=", "=5", "U==5", "U<5", "U>5", "U<>5", "U!=5", "U=5 AND", "AND U=5", "U=5 OR",
                      "U=5 AND AND P=1", "U=5 P=6", "U=5,P=6", "U=abc", "U=5x", "U=5AND P=1", "U=1.5",
                      "U=99999999999999999999", "S='abc", "S='it''s", "S='a'b", "S='a'AND U=1", "[ADRES='x'",
                      "[]=1", "(U=1)", "NOT U=1", "U=1; DROP TABLE records", "U LIKE 1", "S=\"a\"", "U=-",
                      "AND=1", "S=X'6'", "S=X'6G'", "S=X'61", "S=X '61'", "S=X'61'b", "S=X'61*'", "S=X\"61\""));

TEST(FilterParse, ErrorMessageSaysWhatAndWhere)
{
    // EXPECT_THROW would not show the message, so the error is caught by hand. Positions count
    // from one: in U=5 AND P<3 the < is the tenth character, where the parser wanted an equals
    // sign.
    try {
        parseFilter("U=5 AND P<3");
        FAIL() << "no error";
    } catch (const FilterError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("U=5 AND P<3"), std::string::npos) << m;
        EXPECT_NE(m.find("\"=\""), std::string::npos) << m;
        EXPECT_NE(m.find("position 10"), std::string::npos) << m;
    }
}

TEST(FilterQuote, DoublesQuotesAndRoundTrips)
{
    struct Case {
        QByteArray value;
        QByteArray quoted;
    };
    // Each quote in the value is doubled and one is put on either side, so a value of two quotes
    // becomes six. The length is given with the last case so that its raw bytes are counted
    // exactly.
    const Case cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"it's", "'it''s'"},
        {"''", "''''''"},
        {QByteArray("\xE1'\xFF", 3), QByteArray("'\xE1''\xFF'", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::quoteFilterValue(c.value), c.quoted);
        const Filter f = parseFilter("S=" + core::quoteFilterValue(c.value));
        ASSERT_EQ(f.anyOf.size(), 1u);
        EXPECT_EQ(f.anyOf[0][0].text, c.value);
        EXPECT_FALSE(f.anyOf[0][0].prefix);
    }
}

TEST(FilterQuote, EveryValueRoundTripsAsAnExactOrABeginsWithMatch)
{
    // Values that end in a star are the difficult ones: between plain quotes the star would turn
    // an exact match into a begins-with match. Others carry quotes or look like filter syntax,
    // such as an OR clause or a hex literal, and must still come back as plain data.
    std::vector<QByteArray> values = {"ab*", "*", "**", "a**", "a''*", "a*b", "'*'", QByteArray("\xC1*\xFF*", 4),
                                      QByteArray("\0*", 2), "x' OR S='y*", "X'2A'"};
    // Every byte value is tried alone, before a star and after a letter, which adds 768 values to
    // the list.
    for (int b = 0; b < 256; ++b) {
        values.push_back(QByteArray(1, char(b)));
        values.push_back(QByteArray(1, char(b)) + '*');
        values.push_back("w" + QByteArray(1, char(b)));
    }
    for (const QByteArray& v : values) {
        for (const core::FilterMatch m : {core::FilterMatch::Exact, core::FilterMatch::BeginsWith}) {
            const bool beginsWith = m == core::FilterMatch::BeginsWith;
            // The comparisons on both sides show that the value ends where it should. If it ended
            // early or swallowed what follows, the counts of two alternatives and two comparisons
            // would no longer hold.
            const Filter f = parseFilter("U=1 AND S=" + core::quoteFilterValue(v, m) + " OR U=2");
            ASSERT_EQ(f.anyOf.size(), 2u) << v.toHex().constData();
            ASSERT_EQ(f.anyOf[0].size(), 2u) << v.toHex().constData();
            const Comparison& c = f.anyOf[0][1];
            EXPECT_EQ(c.field, QByteArray("S"));
            EXPECT_TRUE(c.quoted);
            EXPECT_EQ(c.text, v) << v.toHex().constData();
            EXPECT_EQ(c.prefix, beginsWith) << v.toHex().constData();
        }
    }
}

// The SQL text never carries a value: every value is a bound parameter.
struct SqlCase {
    // The last member is the number of values to bind, which must equal the number of question
    // marks in the SQL.
    const char* expression;
    const char* sql;
    int values;
};

class FilterSql : public ::testing::TestWithParam<SqlCase> {};

TEST_P(FilterSql, HasPlaceholdersOnly)
{
    const auto& layout = core::layouts::explanation();
    const core::SqlCondition c = core::filterToSql(parseFilter(GetParam().expression), layout);
    EXPECT_EQ(c.sql.toStdString(), GetParam().sql);
    EXPECT_EQ(int(c.values.size()), GetParam().values);
}

// An empty filter becomes the condition 1, which is true for each record. An empty text also
// matches NULL, a prefix becomes a range with two bound values, and a lone star needs no value.
// Field names appear as the layout spells them, so u becomes "U".
INSTANTIATE_TEST_SUITE_P(
    ExplanationLayout, FilterSql,
    ::testing::Values(SqlCase{"", "1", 0},
                      SqlCase{"U=-1", "(\"U\" = ?)", 1},
                      SqlCase{"u=3 AND [s]='x'", "(\"U\" = ? AND \"S\" = ?)", 2},
                      SqlCase{"S='x''; DROP TABLE records; --'", "(\"S\" = ?)", 1},
                      SqlCase{"S=''", "((\"S\" IS NULL OR \"S\" = ?))", 1},
                      SqlCase{"S='ab*'", "((\"S\" >= ? AND \"S\" < ?))", 2},
                      SqlCase{"S='*'", "(1)", 0},
                      SqlCase{"S='a' OR U=2", "(\"S\" = ?) OR (\"U\" = ?)", 2}));

TEST(FilterSqlValues, PrefixBecomesAByteRange)
{
    // The upper bound is the smallest byte string above everything with the prefix. The last byte
    // is raised by one: ab gives ac. A final FF cannot be raised, so it is dropped and the byte
    // before it goes up: 61 FF gives 62. With nothing but FF bytes no bound exists.
    struct Case {
        QByteArray prefix;
        QByteArray upper; // empty: no upper bound
    };
    const Case cases[] = {
        {"ab", "ac"},
        {QByteArray("a\xFF", 2), "b"},
        {QByteArray("\x7F", 1), QByteArray("\x80", 1)},
        {QByteArray("\xFF\xFF", 2), ""},
    };
    for (const Case& c : cases) {
        const auto sql = core::filterToSql(parseFilter("S=" + core::quoteFilterValue(c.prefix, core::FilterMatch::BeginsWith)),
                                            core::layouts::explanation());
        ASSERT_FALSE(sql.values.empty());
        // std::get throws when the variant holds another type, so these lines check the type of a
        // bound value as well as its content.
        EXPECT_EQ(std::get<QByteArray>(sql.values[0]), c.prefix);
        if (c.upper.isEmpty()) {
            EXPECT_EQ(sql.values.size(), 1u);
        } else {
            ASSERT_EQ(sql.values.size(), 2u);
            EXPECT_EQ(std::get<QByteArray>(sql.values[1]), c.upper);
        }
    }
}

TEST(FilterSqlValues, NumberAgainstTextFieldComparesItsDecimalText)
{
    // NAME is a text field in this layout, so the unquoted 385 is bound as the bytes of its
    // digits. Bound as a number, it would not be compared as text.
    const auto sql = core::filterToSql(parseFilter("NAME=385"), core::layouts::pictures());
    ASSERT_EQ(sql.values.size(), 1u);
    EXPECT_EQ(std::get<QByteArray>(sql.values[0]), QByteArray("385"));

    const auto neg = core::filterToSql(parseFilter("U=-1"), core::layouts::explanation());
    EXPECT_EQ(std::get<qint64>(neg.values[0]), -1);

    // The other way round, a quoted value against a number field is converted, and '12' is bound
    // as 12.0.
    const auto quotedNumber = core::filterToSql(parseFilter("[MOZOO_ASLY]='12'"), core::layouts::topicTree());
    EXPECT_EQ(std::get<double>(quotedNumber.values[0]), 12.0);
}

TEST(FilterSqlValues, FieldsAreCheckedAgainstTheLayout)
{
    // Field names go into the SQL text, where no placeholder can stand for them, so a name must be
    // one of the layout's own. The other rows fail on the kind of field: text that is no number, a
    // prefix on a number, and packed fields, whose stored bytes are not their content.
    const struct {
        const char* expression;
        const core::RecordLayout& layout;
    } bad[] = {
        {"X=1", core::layouts::bookTable()},
        {"S='a'", core::layouts::bookTable()},            // explanation field, book table
        {"[U\"; DROP TABLE records; --]=1", core::layouts::bookTable()},
        {"U='abc'", core::layouts::bookTable()},          // not a number
        {"U='1*'", core::layouts::bookTable()},           // begins-with on a number
        {"DATA='x'", core::layouts::workText()},          // compressed memo
        {"AKSHA='x'", core::layouts::pictures()},         // compressed picture
    };
    for (const auto& b : bad)
        EXPECT_THROW(core::filterToSql(parseFilter(b.expression), b.layout), FilterError) << b.expression;
}

TEST(FilterSqlIdentifier, DoublesDoubleQuotes)
{
    EXPECT_EQ(core::quoteSqlIdentifier("U"), QByteArray("\"U\""));
    EXPECT_EQ(core::quoteSqlIdentifier("a\"b"), QByteArray("\"a\"\"b\""));
}

} // namespace
