// The catalogue of record layouts: field names, kinds and sizes as the
// windows read them, and the SQL types of the table files.
#include "core/record_layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using core::FieldKind;
namespace layouts = core::layouts;

// "U:N P:N C:T6 DATA:M20" — N number, S short, T text, M memo,
// CM compressed memo, CG compressed graphic.
std::string signature(const core::RecordLayout& l)
{
    // A size of zero is left out of the text, so a number field reads "U:N", while a six-byte text
    // field reads "C:T6". Fields are parted by one space with none in front, because the space is
    // added only once something is in the string.
    std::string out;
    for (const auto& f : l.fields) {
        if (!out.empty())
            out += ' ';
        out += f.name;
        out += ':';
        switch (f.kind) {
        case FieldKind::Number: out += "N"; break;
        case FieldKind::Short: out += "S"; break;
        case FieldKind::Text: out += "T"; break;
        case FieldKind::Memo: out += "M"; break;
        case FieldKind::CompressedMemo: out += "CM"; break;
        case FieldKind::CompressedGraphic: out += "CG"; break;
        }
        if (f.size)
            out += std::to_string(f.size);
    }
    return out;
}

TEST(RecordLayouts, EveryLayoutHasItsFieldsInDeclaredOrder)
{
    // The rows hold references, not copies, so the address check at the end of the loop compares
    // with the catalogue's own objects.
    const struct {
        const core::RecordLayout& layout;
        const char* name;
        const char* fields;
    } expected[] = {
        {layouts::bookTable(), "book table", "U:N P:N C:T6 DATA:M20"},
        {layouts::workText(), "work text", "U:N P:N C:T6 Jeld:S DATA:CM15"},
        {layouts::explanation(), "explanation", "S:T30 U:N P:N TEXT:M10 ADRES:T3"},
        {layouts::sources(), "sources", "U:N TEXT:M10"},
        {layouts::unitTopics(), "unit topics", "U:N Adres:T20 Mozoo:T70"},
        {layouts::topicTree(), "topic tree", "MOZOO_ASLY:N ADDRESS_HA:M10 TEXT_HA:M10 TEXT_MOZOO_ASLY:T70"},
        {layouts::topicTexts(), "topic texts", "ADRES:T20 matn:CM20"},
        {layouts::allTopics(), "all topics", "ADRES:T20 MATN:T70"},
        {layouts::dictionary(), "dictionary", "ADRES:T15 JOMLEH:T153 KALAME_BA_ERAB:T25 KALAME_BE_ERAB:T25"},
        {layouts::articles(), "articles", "P:N Text:M10"},
        {layouts::bookList(), "book list", "G:T1 N:T10 O:T80 M:T80 Y:T50 L:T20 TEXT:M10"},
        {layouts::namedList(), "named list", "KALAMEH:T70 MATN:M10"},
        {layouts::documents(), "documents", "C:T20 TEXT:M10"},
        {layouts::pictures(), "pictures", "NAME:T4 AKSHA:CG"},
    };
    // The sizes must agree before the loop starts: it indexes all() up to the length of this array
    // and would read past the end of a shorter catalogue. The order of the rows here is also the
    // order that all() must have.
    ASSERT_EQ(layouts::all().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(expected[i].layout.name, expected[i].name);
        EXPECT_EQ(signature(expected[i].layout), expected[i].fields) << expected[i].name;
        EXPECT_EQ(layouts::all()[i], &expected[i].layout) << expected[i].name;
    }
}

TEST(RecordLayouts, FieldLookupIgnoresAsciiCaseOnly)
{
    // "Jel" and "JeldX" sit one letter either side of the real name, so a lookup that compared
    // only a common prefix would be caught. The found field keeps its declared spelling: asking
    // for "data" yields "DATA".
    const auto& l = layouts::workText();
    ASSERT_NE(l.field("Jeld"), nullptr);
    EXPECT_EQ(l.field("JELD"), l.field("Jeld"));
    EXPECT_EQ(l.field("jeld"), l.field("Jeld"));
    EXPECT_STREQ(l.field("data")->name, "DATA");
    EXPECT_EQ(l.field("Jel"), nullptr);
    EXPECT_EQ(l.field("JeldX"), nullptr);
    EXPECT_EQ(l.field(""), nullptr);
    EXPECT_EQ(l.field(nullptr), nullptr);
    EXPECT_EQ(layouts::dictionary().field("KALAME_BE_ERAB")->size, 25);
}

TEST(RecordLayouts, NamesAreUniqueWithinALayout)
{
    for (const auto* l : layouts::all()) {
        std::set<std::string> seen;
        for (const auto& f : l->fields) {
            // Names are folded to capitals before the comparison because lookup ignores case; two
            // fields differing only in case would answer to the same name. The cast to unsigned
            // char is needed since toupper has no defined result for negative char values.
            std::string upper = f.name;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(upper).second) << l->name << " repeats " << f.name;
        }
    }
}

TEST(RecordLayouts, SqlTypes)
{
    // The two numeric kinds have their own column types, and the four others share BLOB, which
    // keeps bytes as they are without a text encoding.
    EXPECT_STREQ(core::sqlType(FieldKind::Number), "REAL");
    EXPECT_STREQ(core::sqlType(FieldKind::Short), "INTEGER");
    for (FieldKind k : {FieldKind::Text, FieldKind::Memo, FieldKind::CompressedMemo, FieldKind::CompressedGraphic})
        EXPECT_STREQ(core::sqlType(k), "BLOB");
}

} // namespace
