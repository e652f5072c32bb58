// import-disc on a small disc of Paradox tables: the copy reads the same
// through the table store, the source is left as it was, and what cannot be
// read is reported by table, field and record.
#include "import_disc.h"

#include "core/compressed_field.h"
#include "core/record_layouts.h"
#include "core/table_store.h"
#include "table-writer/paradox_writer.h"
#include "table-writer/table_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <map>

namespace {

using tablewriter::ParadoxWriter;
using tablewriter::PxType;
namespace layouts = core::layouts;

// Maps each full path to its content, so two equal snapshots mean that no file was added, removed
// or altered. Empty folders and file times are not seen.
std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> files;
    // Hidden files are listed too, so one left behind on the disc would show up.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        files[p] = testsupport::readFile(p);
    }
    return files;
}

// Every record of a table as text, field by field.
std::vector<QByteArray> rowsOf(const QString& dir, const QString& name, const core::RecordLayout& layout)
{
    core::TableHandle h(layout);
    h.setDirectory(dir + "/");
    h.setTableName(name);
    h.open();
    std::vector<QByteArray> out;
    // On an empty table first() is false and the result stays empty.
    for (bool more = h.first(); more; more = h.next()) {
        QByteArray row;
        // The bar follows each value, the last one too, so an empty field stays visible: a record
        // with no DATA reads "3|1|K1|3||".
        for (const core::FieldDef& f : layout.fields)
            row += h.asText(f.name) + '|';
        out.push_back(row);
    }
    return out;
}

// Builds a new source disc before each test. The copy's folder is only named here, not created,
// which leaves making it to importDisc.
class ImportDisc : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString src() const { return tmp.path() + "/disc"; }
    QString dst() const { return tmp.path() + "/copy"; }

    void SetUp() override
    {
        // The default format is shared by the whole process, so it is saved here and put back once
        // both tables are written.
        const tablewriter::Format before = tablewriter::defaultFormat();
        tablewriter::setDefaultFormat(tablewriter::Format::Paradox);
        std::vector<QVariantList> words;
        // The numbers repeat in steps: i = 7 gives 7 / 4 + 1 = 2 and 7 / 8 + 1 = 1. That same row
        // carries a text of 9000 bytes, while the others have 50 to 89, so one long memo is among
        // the short ones.
        for (int i = 0; i < 40; ++i)
            words.push_back({QByteArray("w") + QByteArray::number(i), i / 4 + 1, i / 8 + 1,
                             QByteArray(i == 7 ? 9000 : 50 + i, char('a' + i % 26)), QByteArray("a")});
        tablewriter::writeTable(src() + "/OTHERDATA/LOGHAT/LOGHAT-F.DB", layouts::explanation(), words);
        tablewriter::setDefaultFormat(tablewriter::Format::Sqlite);
        // Already SQLite on the source disc: the import has to pass it through as a plain file and
        // not count it as a converted table.
        tablewriter::writeTable(src() + "/OTHERDATA/SANAD/MASADER.DB", layouts::sources(), {{1, QByteArray("s")}});
        tablewriter::setDefaultFormat(before);

        // Written with ParadoxWriter directly so that each record can have its own kind of blob:
        // plain text, text packed by compressField, and bytes that the import cannot unpack.
        ParadoxWriter work({{"U", PxType::Number, 8}, {"P", PxType::Number, 8}, {"C", PxType::Alpha, 6},
                            {"Jeld", PxType::Short, 2}, {"DATA", PxType::Blob, 25}});
        work.addRecord({1, 1, QByteArray("K1"), 1, QByteArray("plain")});
        work.addRecord({2, 1, QByteArray("K1"), 2, core::compressField("ours")});
        // The length is given because the bytes include zeros; without it the array would end
        // after \x02.
        work.addRecord({3, 1, QByteArray("K1"), 3, QByteArray("\x01\x02\0\0\x07 packed by the old component", 32)});
        work.write(src() + "/OTHERDATA/ALLDATA/T41.DB", "T41");
        // Reuses the good table's bytes and keeps the first 0x90 (144), which ends the file inside
        // its header.
        QByteArray broken = work.build("X").db;
        broken.truncate(0x90);
        ASSERT_TRUE(testsupport::writeFile(src() + "/OTHERDATA/BAD/BROKEN.DB", broken));
        ASSERT_TRUE(testsupport::writeFile(src() + "/OTHERDATA/DATA3.DAT", "credits\r\n"));
    }
};

TEST_F(ImportDisc, CopiesTheTablesIntoSqliteAndReportsWhatItCouldNotRead)
{
    // Taken before the import and compared right after it, to show that reading the disc writes
    // nothing to it.
    const auto before = snapshot(src());
    std::vector<std::pair<qint64, qint64>> steps;
    const importdisc::Report r =
        importdisc::importDisc(src(), dst(), [&](qint64 done, qint64 total, const QString&) { steps.push_back({done, total}); });
    EXPECT_EQ(snapshot(src()), before);

    // LOGHAT-F.DB and T41.DB; the broken table is counted neither here nor among the files.
    EXPECT_EQ(r.tables, 2);
    // 40 words and 3 work records: the record whose DATA cannot be read still counts.
    EXPECT_EQ(r.records, 43);
    EXPECT_EQ(r.files, 2); // the SQLite table and the text file, as they are
    // ASSERT, because the next checks index problems 0 and 1.
    ASSERT_EQ(r.problems.size(), 2) << r.problems.join('\n').toStdString();
    EXPECT_TRUE(r.problems[0].contains("T41.DB: field \"DATA\" of record 3 is packed")) << r.problems[0].toStdString();
    EXPECT_TRUE(r.problems[1].contains("BROKEN.DB: the header is cut short (the table is not copied)"))
        << r.problems[1].toStdString();

    // The copies are SQLite files that read as the Paradox tables do.
    const QString loghat = dst() + "/OTHERDATA/LOGHAT/LOGHAT-F.DB";
    EXPECT_TRUE(testsupport::readFile(loghat).startsWith("SQLite format 3"));
    // Paradox keeps memo data in a .MB file beside the table; the SQLite copy has it inside the
    // one file.
    EXPECT_FALSE(QFile::exists(dst() + "/OTHERDATA/LOGHAT/LOGHAT-F.MB"));
    EXPECT_EQ(rowsOf(dst() + "/OTHERDATA/LOGHAT", "LOGHAT-F.DB", layouts::explanation()),
              rowsOf(src() + "/OTHERDATA/LOGHAT", "LOGHAT-F.DB", layouts::explanation()));
    const auto work = rowsOf(dst() + "/OTHERDATA/ALLDATA", "T41.DB", layouts::workText());
    // Record 3 is kept with an empty DATA, so an unreadable field costs neither the record nor its
    // other fields.
    EXPECT_EQ(work, (std::vector<QByteArray>{"1|1|K1|1|plain|", "2|1|K1|2|ours|", "3|1|K1|3||"}));
    EXPECT_EQ(testsupport::readFile(dst() + "/OTHERDATA/DATA3.DAT"), "credits\r\n");
    EXPECT_EQ(testsupport::readFile(dst() + "/OTHERDATA/SANAD/MASADER.DB"),
              testsupport::readFile(src() + "/OTHERDATA/SANAD/MASADER.DB"));

    // The bar only moves forward and ends full.
    ASSERT_FALSE(steps.empty());
    // Equal neighbours are allowed; only a step back fails. The ASSERT above also guards the
    // back() calls below.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].first, steps[i - 1].first);
    EXPECT_EQ(steps.back().first, steps.back().second);
}

TEST_F(ImportDisc, RefusesFoldersThatWouldTouchTheDisc)
{
    ASSERT_TRUE(testsupport::writeFile(tmp.path() + "/full/x.txt", "x"));
    const auto before = snapshot(src());
    // Each pair has a single reason to be refused. In the last one the target would do, but the
    // source does not exist.
    const struct {
        QString from, to;
    } cases[] = {
        {src(), src() + "/OTHERDATA/COPY"}, // inside the disc
        {src(), src()},
        {src() + "/OTHERDATA", src()},       // the disc inside the copy
        {src(), tmp.path() + "/full"},       // not empty
        {tmp.path() + "/nosuch", dst()},
    };
    for (const auto& c : cases)
        EXPECT_THROW(importdisc::importDisc(c.from, c.to), importdisc::ImportError) << c.to.toStdString();
    // Compared after all the refusals, so a file left in the disc by any of them, such as under
    // OTHERDATA/COPY, fails here.
    EXPECT_EQ(snapshot(src()), before);
}

} // namespace
