// Every table of the data layout is on the disc and opens through the table
// store with every field of its layout; the filters the windows send find
// what they should.
#include "disc_fixture.h"

#include <gtest/gtest.h>

using namespace disctest;
namespace L = core::layouts;

namespace {

// One table to open. The layout is kept as a function pointer, so it is called when the test runs
// and not while the static array is being set up.
struct TableCase {
    const char* dir; // relative to the data root; "/P/..." for the program folder
    const char* name;
    const core::RecordLayout& (*layout)();
    // A lower bound, not an exact count; more rows are accepted.
    int minRows;
};

const TableCase kTables[] = {
    {"/P/VELMDATA", "VELMDATA.DB", L::bookTable, 1100},
    {"LOGHAT", "LOGHAT-F.DB", L::explanation, 300},
    {"LOGHAT", "LOGHAT-A.DB", L::explanation, 300},
    {"BADAL", "BADAL.DB", L::explanation, 100},
    {"AYAAT", "AYAAT.DB", L::explanation, 100},
    {"HADITH", "HADITH.DB", L::explanation, 100},
    {"ALAM", "ALAM-F.DB", L::explanation, 200},
    {"ALAM", "ALAM-A.DB", L::explanation, 200},
    {"AMSAL", "AMSAL.DB", L::explanation, 100},
    {"SANAD", "MASADER.DB", L::sources, 900},
    {"SUBJECTS", "SUBJECTINU.DB", L::unitTopics, 900},
    {"SUBJECTS", "TREE.DB", L::topicTree, 111},
    {"SUBJECTS", "ALLSUBJECTS.DB", L::allTopics, 400},
    {"SUBJECTS", "TXTSUBA.DB", L::topicTexts, 1000},
    {"SUBJECTS", "TXTSUBF.DB", L::topicTexts, 1000},
    {"MOJAM", "VELMDATA.DB", L::dictionary, 50000},
    {"BOOKLIST", "D-AUTOR.DB", L::bookList, 4},
    {"BOOKLIST", "D-DATE.DB", L::bookList, 4},
    {"BOOKLIST", "T-AUTOR.DB", L::bookList, 4},
    {"BOOKLIST", "T-DATE.DB", L::bookList, 4},
    {"MASALHA", "AMSAL.DB", L::namedList, 50},
    {"SHAKHS", "SHAKHS-F.DB", L::namedList, 50},
    {"AYAT-LIST", "AYAT-LIST.DB", L::namedList, 50},
    {"HAD-LIST", "HAD-LIST.DB", L::namedList, 50},
    {"ASANID", "ASANID.DB", L::documents, 20},
    {"AKSHA", "AKS_K.DB", L::pictures, 300},
    {"AKSHA", "AKS_U.DB", L::pictures, 100},
};

QString dirOf(const char* dir)
{
    const QString d = QString::fromLatin1(dir);
    // Dropping the first three characters turns "/P/VELMDATA" into programDir() followed by
    // "VELMDATA". Other names pass through unchanged, relative to the data root.
    return d.startsWith(QStringLiteral("/P/")) ? programDir() + d.mid(3) : d;
}

// Opens the table and reads every field of its first and last record.
void expectReadable(const QString& dir, const QString& name, const core::RecordLayout& layout, int minRows)
{
    SCOPED_TRACE((dir + QLatin1Char('/') + name).toStdString());
    // Declared outside the macro because the assignment happens inside the macro's own block. If
    // opening fails, the fatal assertion returns from this helper only, so the caller goes on with
    // its next table.
    std::unique_ptr<core::TableHandle> t;
    ASSERT_NO_THROW(t = openTable(dir, name, layout));
    EXPECT_GE(t->recordCount(), minRows);
    // The first pass reads the record on which the table opens. The second walks to the end first
    // and relies on the cursor staying on the last record once next() returns false.
    for (bool last : {false, true}) {
        if (last)
            while (t->next()) {
            }
        for (const core::FieldDef& f : layout.fields) {
            // Picture fields have to decode to a real image, whereas for the others it is enough
            // that reading them as text does not throw; an empty text is accepted.
            if (f.kind == core::FieldKind::CompressedGraphic)
                EXPECT_FALSE(t->picture(f.name).isNull()) << f.name;
            else
                EXPECT_NO_THROW(t->asText(f.name)) << f.name;
        }
    }
}

} // namespace

TEST(SampleDiscTables, EveryTableOpensWithEveryFieldOfItsLayout)
{
    for (const TableCase& c : kTables)
        expectReadable(dirOf(c.dir), QString::fromLatin1(c.name), c.layout(), c.minRows);
}

TEST(SampleDiscTables, EveryArticleTableOpensAndOneHasASinglePage)
{
    // The number of tables in each folder, 3 + 10 + 3 + 4 + 13 = 33 in all. Counting through in
    // this order, the third table of ABOUT/02/02 is entry 3 + 10 + 3 = 16.
    const struct {
        const char* dir;
        int tables;
    } dirs[] = {{"ABOUT/01", 3}, {"ABOUT/02/01", 10}, {"ABOUT/02/02", 3}, {"ABOUT/02/03", 4}, {"ABOUT/02/04", 13}};
    int articles = 0, singlePage = 0;
    for (const auto& d : dirs)
        for (int n = 1; n <= d.tables; ++n) {
            // File names have two digits: 3 becomes "03.DB" and 13 stays "13.DB".
            const QString name = QString::number(n).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".DB");
            expectReadable(QString::fromLatin1(d.dir), name, L::articles(), 1);
            const auto pages = readAll(QString::fromLatin1(d.dir), name, L::articles());
            ++articles;
            // The comparison adds 1 for an article of exactly one page and 0 otherwise.
            singlePage += pages.size() == 1;
            // Entries 3 and 16 (the third table of ABOUT\01 and of ABOUT\02\02) are English.
            const bool english = n == 3 && (QByteArray(d.dir) == "ABOUT/01" || QByteArray(d.dir) == "ABOUT/02/02");
            // Set once any page of the article has a byte of 0x80 or above. The cast is needed
            // because a signed char would never compare as that large.
            bool highCodes = false;
            for (const Record& p : pages)
                for (char ch : p.at("Text"))
                    highCodes |= std::uint8_t(ch) >= 0x80;
            // Works in both directions: an English article may not contain a single high byte, and
            // every other article must contain at least one.
            EXPECT_EQ(highCodes, !english) << d.dir << " " << n;
        }
    EXPECT_EQ(articles, 33);
    EXPECT_EQ(singlePage, 1);
}

// Each case sends a filter string and bounds the number of records left. Equal bounds ask for an
// exact count, as with unit 384, which is absent from AKS_K.DB and found once in AKS_U.DB; "P=7"
// may match from 1 to 40 records.
TEST(SampleDiscTables, FilterFormsOfTheWindowsFindTheirRecords)
{
    const struct {
        const char* dir;
        const char* name;
        const core::RecordLayout& (*layout)();
        QByteArray filter;
        int minCount;
        int maxCount;
    } cases[] = {
        {"LOGHAT", "LOGHAT-F.DB", L::explanation, "U=-1", 0, 0},
        {"AKSHA", "AKS_K.DB", L::pictures, "NAME=385", 1, 1},
        {"AKSHA", "AKS_K.DB", L::pictures, "NAME=384", 0, 0},
        {"AKSHA", "AKS_U.DB", L::pictures, "NAME=384", 1, 1},
        {"/P/VELMDATA", "VELMDATA.DB", L::bookTable, "U=742 AND P=440", 1, 1},
        {"/P/VELMDATA", "VELMDATA.DB", L::bookTable, "U=742 AND P=501", 1, 1},
        {"/P/VELMDATA", "VELMDATA.DB", L::bookTable, "P=7", 1, 40},
        {"SUBJECTS", "TREE.DB", L::topicTree, "[MOZOO_ASLY]=17", 1, 1},
        {"SANAD", "MASADER.DB", L::sources, "U=1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        auto t = openTable(dirOf(c.dir), QString::fromLatin1(c.name), c.layout());
        // Setting the filter text and switching filtering on are separate steps. recordCount()
        // must then count matching records only, or the cases with a maximum of 0 or 1 would fail.
        t->setFilter(c.filter);
        t->setFiltered(true);
        EXPECT_GE(t->recordCount(), c.minCount);
        EXPECT_LE(t->recordCount(), c.maxCount);
    }
}
