// The works of the translation windows and the book lists that name them.
#include "disc_fixture.h"

#include "core/compressed_field.h"
#include "core/filter.h"
#include "core/unit_map.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace disctest;
namespace L = core::layouts;

namespace {

// The first letter of each file name is used below as the letter that the codes inside that list
// must begin with.
const char* const kLists[] = {"T-AUTOR.DB", "T-DATE.DB", "D-AUTOR.DB", "D-DATE.DB"};

// Collects the N column of one list. Being a set, it drops repeated codes and the order of rows,
// so two lists compare equal when they name the same works however they are sorted.
QSet<QByteArray> codesOf(const char* list)
{
    QSet<QByteArray> codes;
    for (const Record& r : readAll(QStringLiteral("BOOKLIST"), QString::fromLatin1(list), L::bookList()))
        codes.insert(r.at("N"));
    return codes;
}

// How many DATA blobs of a work are stored packed and how many plain (the
// store hides the difference, so the file is read directly).
std::pair<int, int> packedAndPlain(const QString& path)
{
    // The handle starts null so that the close at the end is harmless even if the open gave none.
    // A file that cannot be opened or queried yields {0, 0}, which adds nothing to the totals of
    // the caller.
    sqlite3* db = nullptr;
    int packed = 0, plain = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT DATA FROM records", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                // SQLite's blob pointer holds only until the next step, so the bytes are copied
                // first.
                const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
                (core::isCompressedField(blob) ? packed : plain)++;
            }
        // SQLite refuses to close a connection that still has open statements, so the statement
        // goes first. Finalizing a null one, after a failed prepare, does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return {packed, plain};
}

} // namespace

TEST(SampleDiscWorks, BookListsAgreeAndEveryCodeButOneHasItsWorkTable)
{
    EXPECT_EQ(codesOf("T-AUTOR.DB"), codesOf("T-DATE.DB"));
    EXPECT_EQ(codesOf("D-AUTOR.DB"), codesOf("D-DATE.DB"));
    // The union counts a code once even if it stands in both the T and the D lists.
    const QSet<QByteArray> all = codesOf("T-AUTOR.DB") + codesOf("D-AUTOR.DB");
    EXPECT_TRUE(all.contains("N1"));
    EXPECT_TRUE(all.contains("T41"));
    for (const char* list : kLists)
        for (const Record& r : readAll(QStringLiteral("BOOKLIST"), QString::fromLatin1(list), L::bookList())) {
            const QByteArray& code = r.at("N");
            // T41 in T-AUTOR.DB fits because both begin with T. N1 is the one code excused from
            // this rule.
            EXPECT_TRUE(code == "N1" || code[0] == list[0]) << code.constData();
            // "1" marks the English works, whose texts are plain Latin.
            bool latin = true;
            // A byte of 0x80 or above in either column makes the row non-Latin. Two empty columns
            // would count as Latin.
            for (char ch : r.at("O") + r.at("M"))
                latin &= std::uint8_t(ch) < 0x80;
            EXPECT_EQ(r.at("G") == "1", latin) << code.constData();
            EXPECT_TRUE(r.at("G") == "0" || r.at("G") == "1");
        }
    int missing = 0, works = 0;
    bool english = false, persian = false;
    for (const QByteArray& code : all) {
        // The table is named by the code without its letter: T41 is looked for as ALLDATA/41.DB.
        const QString name = QString::fromLatin1(code.mid(1));
        // The file is looked for before it is opened, so that an absent work is counted instead of
        // failing the test at the open.
        if (!QFileInfo::exists(dataDir() + QStringLiteral("ALLDATA/") + name + QStringLiteral(".DB"))) {
            ++missing;
            continue;
        }
        ++works;
        auto t = openTable(QStringLiteral("ALLDATA"), name, L::workText());
        EXPECT_GT(t->recordCount(), 300) << code.constData();
        // One record's text decides the language of the whole work, by the same high-bit test as
        // above.
        const QByteArray text = t->memo("DATA");
        bool latin = true;
        for (char ch : text)
            latin &= std::uint8_t(ch) < 0x80;
        (latin ? english : persian) = true;
    }
    // Exactly one absent table is accepted. A second one fails here, and so does a disc on which
    // all are present.
    EXPECT_EQ(missing, 1);
    EXPECT_GE(works, 8);
    EXPECT_TRUE(english);
    EXPECT_TRUE(persian);
}

TEST(SampleDiscWorks, WorkRecordsCarryUnitItemPageAndVolumeAsTheReadersExpect)
{
    const core::UnitMap& map = core::unitMap();
    int page2000 = 0, item2000 = 0, volume0 = 0, emptyText = 0, packed = 0, plain = 0;
    const QDir dir(dataDir() + QStringLiteral("ALLDATA"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".MB"), Qt::CaseInsensitive))
            continue; // the memo file of a Paradox table
        SCOPED_TRACE(name.toStdString());
        QSet<int> units;
        // Starting from 0 lets any first unit pass that is not negative. Text that is no number
        // converts to 0 and so fails after any positive unit.
        int previousUnit = 0;
        for (const Record& r : readAll(QStringLiteral("ALLDATA"), name, L::workText())) {
            const int unit = r.at("U").toInt();
            units.insert(unit);
            EXPECT_GE(unit, previousUnit); // the pages of a unit follow each other
            previousUnit = unit;
            const QByteArray& c = r.at("C");
            // Where the map gives L3 for a unit, the record may hold L3 itself or L2000. With 2000
            // as its number, only the kind letter can be compared with the map.
            if (c.mid(1) == "2000") {
                ++item2000;
                EXPECT_EQ(c[0], map.code(unit)[0]);
            } else {
                EXPECT_EQ(c, map.code(unit));
            }
            page2000 += r.at("P") == "2000";
            volume0 += r.at("Jeld") == "0";
            emptyText += r.at("DATA").isEmpty();
        }
        // The set counts distinct units, so many pages of few units would not reach 300.
        EXPECT_GE(units.size(), 300u);
        const auto [p, q] = packedAndPlain(dir.filePath(name));
        packed += p;
        plain += q;
    }
    EXPECT_GT(page2000, 0);
    EXPECT_GT(item2000, 0);
    EXPECT_GT(volume0, 0);
    // The total runs over all the works together: one empty text is expected, neither more nor
    // none.
    EXPECT_EQ(emptyText, 1);
    // Both ways of storing a text must be well represented, or the reading above would have
    // exercised only one of them.
    EXPECT_GT(packed, 1000);
    EXPECT_GT(plain, 1000);
}

TEST(SampleDiscIndexes, ColumnsThatFiltersAndLocatesUseAreIndexed)
{
    const struct {
        const char* path; // below the disc's root
        const char* column;
    } cases[] = {
        {"PROGRAM/VELMDATA/VELMDATA.DB", "U"},    {"PROGRAM/VELMDATA/VELMDATA.DB", "P"},
        {"OTHERDATA/LOGHAT/LOGHAT-F.DB", "S"},    {"OTHERDATA/AYAAT/AYAAT.DB", "U"},
        {"OTHERDATA/ALAM/ALAM-A.DB", "P"},        {"OTHERDATA/SANAD/MASADER.DB", "U"},
        {"OTHERDATA/SUBJECTS/SUBJECTINU.DB", "U"}, {"OTHERDATA/SUBJECTS/TREE.DB", "MOZOO_ASLY"},
        {"OTHERDATA/SUBJECTS/TREE.DB", "TEXT_MOZOO_ASLY"}, {"OTHERDATA/SUBJECTS/TXTSUBA.DB", "ADRES"},
        {"OTHERDATA/SUBJECTS/TXTSUBF.DB", "ADRES"}, {"OTHERDATA/MOJAM/VELMDATA.DB", "KALAME_BE_ERAB"},
        {"OTHERDATA/BOOKLIST/T-DATE.DB", "N"},    {"OTHERDATA/AKSHA/AKS_K.DB", "NAME"},
        {"OTHERDATA/ALLDATA/18.DB", "U"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.column);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((discRoot() + QLatin1Char('/') + QString::fromLatin1(c.path)).toUtf8().constData(),
                                  &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        bool indexed = false;
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'records'", -1,
                           &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QByteArray index(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(db, ("PRAGMA index_info(" + core::quoteSqlIdentifier(index) + ")").constData(), -1,
                               &info, nullptr);
            // The column must lead the index for a lookup to use it.
            if (sqlite3_step(info) == SQLITE_ROW &&
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))) == c.column)
                indexed = true;
            // This runs for every index, matched or not; a statement left open would keep the
            // connection from closing below.
            sqlite3_finalize(info);
        }
        sqlite3_finalize(list);
        sqlite3_close(db);
        EXPECT_TRUE(indexed);
    }
}
