// The table handle over Paradox tables: files written by the Paradox
// library's own writer (a route independent of the reader), files of the
// project's writer cross-read by that library, memos in the record, in
// shared and in their own memo blocks, NULLs, a 200,000-record table that
// must behave exactly as the same table in SQLite, packed fields, and
// damaged files that must fail to open or read, never crash.
#include "core/compressed_field.h"
#include "core/paradox_table.h"
#include "core/table_store.h"
#include "table-writer/paradox_writer.h"
#include "table-writer/table_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

extern "C" {
#include <paradox.h>
}

namespace {

using core::FieldKind;
using core::TableError;
using core::TableHandle;
using tablewriter::ParadoxWriter;
using tablewriter::PxField;
using tablewriter::PxType;

// Every kind of field the disc's layouts use, plus the file types a number
// or short of a layout may be stored as on the original disc.
const core::RecordLayout& allKinds()
{
    // L is a number here but a long in the files, and B is a short here but a logical, so the
    // reader must convert by the type in the file. The memo size of 20 counts the leading bytes
    // kept in the record.
    static const core::RecordLayout l{"all kinds",
                                      {{"A", FieldKind::Text, 10},
                                       {"S", FieldKind::Short, 0},
                                       {"L", FieldKind::Number, 0},
                                       {"N", FieldKind::Number, 0},
                                       {"B", FieldKind::Short, 0},
                                       {"M", FieldKind::Memo, 20}}};
    return l;
}

// Each byte depends on its position and the seed, so a block that is misplaced or belongs to
// another record shows up. With seed 7 the text begins 0x87, 0x8E, and byte 60 is a line feed.
QByteArray memoText(int n, int seed)
{
    QByteArray m(n, '\0');
    for (int i = 0; i < n; ++i)
        m[i] = char(i % 61 == 60 ? '\n' : 0x80 + (i * 7 + seed) % 120);
    return m;
}

// The short also serves as the seed of the memo text, so the writing and the checking side must
// both pass it to memoText.
struct PxRow {
    QByteArray a;
    int s;
    int l;
    double n;
    int b;
    int memoLength; // -1: NULL
};

// The memo lengths pick each way of storage in turn. The numbers pass the smaller types on
// purpose: -100000 does not fit a short, and 1e10 does not fit 32 bits.
const PxRow kRows[] = {
    {"first", -2, -100000, -1.5, 1, 5},     // memo inside the record
    {"second", 0, 0, 0.0, 0, 20},           // exactly the record's leading bytes
    {"third", 32767, 2000000000, 1e10, 1, 100}, // a shared memo block
    {"", 7, 42, 3.25, 0, 5000},             // an empty alpha; a memo in blocks of its own
    {"fifth", 1, 1, 2.0, 1, -1},            // NULL memo
    {"sixth", 2, 3, 4.0, 0, 12000},         // over several memo blocks
};

// The library hands back the pointer given to PX_new3 as the last argument. Here it is the string
// that collects the messages for the assertions.
void pxError(pxdoc_t*, int, const char* msg, void* out) { *static_cast<std::string*>(out) += msg; }

// The fixture through the library's writer.
void writeWithLibrary(const QString& path)
{
    std::string errors;
    pxdoc_t* px = PX_new3(pxError, nullptr, nullptr, nullptr, &errors);
    const char* names[] = {"A", "S", "L", "N", "B", "M"};
    const char types[] = {pxfAlpha, pxfShort, pxfLong, pxfNumber, pxfLogical, pxfMemoBLOb};
    // The memo takes 30 bytes in the record: 20 leading bytes of text and 10 that point into the
    // memo file.
    const int lens[] = {10, 2, 4, 8, 1, 30};
    // The field array and its names come from the library's allocator and are left to the library.
    // The values further down are freed by hand after each insert.
    auto* fields = static_cast<pxfield_t*>(px->malloc(px, 6 * sizeof(pxfield_t), "fields"));
    for (int i = 0; i < 6; ++i)
        fields[i] = {PX_strdup(px, names[i]), types[i], lens[i], 0};
    ASSERT_EQ(PX_create_file(px, fields, 6, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB), 0) << errors;
    // The memo file has to be attached before the first insert, because the longer memos go there.
    ASSERT_EQ(PX_set_blob_file(px, QFile::encodeName(ParadoxWriter::memoPath(path)).constData()), 0) << errors;
    for (const PxRow& r : kRows) {
        auto** vals = static_cast<pxval_t**>(px->malloc(px, 6 * sizeof(pxval_t*), "values"));
        for (int i = 0; i < 6; ++i) {
            MAKE_PXVAL(px, vals[i]);
            vals[i]->type = types[i];
        }
        // The value only points at the bytes of the QByteArray and does not own them. The array,
        // like the memo below, must therefore live until the insert is done, and only the value
        // structs are freed.
        vals[0]->value.str.val = const_cast<char*>(r.a.constData());
        vals[0]->value.str.len = int(r.a.size());
        // An empty text is written as NULL, which the check of the rows expects for this field.
        vals[0]->isnull = r.a.isEmpty();
        vals[1]->value.lval = r.s;
        vals[2]->value.lval = r.l;
        vals[3]->value.dval = r.n;
        vals[4]->value.lval = r.b;
        // A length of -1 is raised to 0 here, and the null flag below then tells a NULL memo from
        // an empty one.
        const QByteArray memo = memoText(std::max(r.memoLength, 0), r.s);
        vals[5]->value.str.val = const_cast<char*>(memo.constData());
        vals[5]->value.str.len = int(memo.size());
        vals[5]->isnull = r.memoLength < 0;
        ASSERT_GE(PX_insert_record(px, vals), 0) << errors;
        for (int i = 0; i < 6; ++i)
            px->free(px, vals[i]);
        px->free(px, vals);
    }
    PX_close(px);
    PX_delete(px);
}

class ParadoxTableTest : public ::testing::Test {
protected:
    // The folder goes away with the fixture, so each test starts with no tables.
    QTemporaryDir tmp;
    // The table handle takes a directory with backslashes and a trailing one, while the file
    // functions get the same place with forward slashes from native.
    QString dir(const QString& sub) const { return tmp.path() + "\\" + sub + "\\"; }
    QString native(const QString& sub, const QString& name) const { return tmp.path() + "/" + sub + "/" + name; }

    // The directory and the name must be set before the handle is opened. An error from open
    // passes through to the test.
    std::unique_ptr<TableHandle> open(const core::RecordLayout& layout, const QString& sub, const QString& name)
    {
        auto h = std::make_unique<TableHandle>(layout);
        h->setDirectory(dir(sub));
        h->setTableName(name);
        h->open();
        return h;
    }

    // Both writers' files go through this one check, so they must read exactly alike. It walks
    // from the first record with next and must stand at the end after the last row.
    void expectFixtureRows(TableHandle& h)
    {
        ASSERT_EQ(h.recordCount(), int(std::size(kRows)));
        ASSERT_TRUE(h.first());
        for (const PxRow& r : kRows) {
            SCOPED_TRACE(r.a.toStdString());
            EXPECT_EQ(h.asText("A"), r.a);
            EXPECT_EQ(h.asInteger("S"), r.s);
            EXPECT_EQ(h.asInteger("L"), r.l);
            // QByteArray::number would write 1e10 with an exponent, but the reader gives plain
            // digits, so this value is spelled out.
            EXPECT_EQ(h.asText("N"), r.n == 1e10 ? QByteArray("10000000000") : QByteArray::number(r.n));
            EXPECT_EQ(h.asInteger("B"), r.b);
            EXPECT_EQ(h.memo("M"), memoText(std::max(r.memoLength, 0), r.s));
            // A NULL memo reads as empty bytes without an error, and isNull is what reports it.
            EXPECT_EQ(h.isNull("M"), r.memoLength <= 0);
            EXPECT_EQ(h.isNull("A"), r.a.isEmpty());
            h.next();
        }
        EXPECT_TRUE(h.eof());
    }
};

TEST_F(ParadoxTableTest, ReadsEveryFieldTypeAsTheLibraryWroteIt)
{
    QDir().mkpath(tmp.path() + "/LIB");
    writeWithLibrary(native("LIB", "LIB.DB"));
    // Both files are kept as bytes, to be compared once the reader is done.
    const QByteArray db = testsupport::readFile(native("LIB", "LIB.DB"));
    const QByteArray mb = testsupport::readFile(native("LIB", "LIB.MB"));
    ASSERT_FALSE(mb.isEmpty());
    // The files were written with upper-case names and are opened in lower case, so the handle has
    // to find them whatever the case.
    auto h = open(allKinds(), "lib", "lib.db");
    expectFixtureRows(*h);
    // Filters over the number, short and text fields.
    h->setFilter("S=7");
    h->setFiltered(true);
    EXPECT_EQ(h->recordCount(), 1);
    EXPECT_EQ(h->asText("A"), QByteArray());
    // The new filter takes effect at once, as filtering is already on. It finds first and fifth by
    // the prefix and sixth by its long, three records in all.
    h->setFilter("A='fi*' OR L=3");
    EXPECT_EQ(h->recordCount(), 3);
    // The handle is released first, so a write made on closing would show in the comparison too.
    h.reset();
    // Read only: neither file changed.
    EXPECT_EQ(testsupport::readFile(native("LIB", "LIB.DB")), db);
    EXPECT_EQ(testsupport::readFile(native("LIB", "LIB.MB")), mb);
}

TEST_F(ParadoxTableTest, TheWritersTablesReadTheSameAndTheLibraryAgrees)
{
    ParadoxWriter w({{"A", PxType::Alpha, 10}, {"S", PxType::Short, 2}, {"L", PxType::Long, 4},
                     {"N", PxType::Number, 8}, {"B", PxType::Logical, 1}, {"M", PxType::Memo, 30}},
                    2);
    // An invalid QVariant stands for NULL. It is used for the empty text of the fourth row and the
    // memo of the fifth.
    for (const PxRow& r : kRows)
        w.addRecord({r.a.isEmpty() ? QVariant() : QVariant(r.a), r.s, r.l, r.n, bool(r.b),
                     r.memoLength < 0 ? QVariant() : QVariant(memoText(r.memoLength, r.s))});
    w.write(native("OWN", "OWN.DB"), "OWN");
    auto h = open(allKinds(), "OWN", "OWN.DB");
    expectFixtureRows(*h);

    // The library reads the records of the project's writer (its memo file
    // reader is left out: it breaks on any memo file).
    pxdoc_t* px = PX_new();
    ASSERT_EQ(PX_open_file(px, QFile::encodeName(native("OWN", "OWN.DB")).constData()), 0);
    ASSERT_EQ(PX_get_num_records(px), int(std::size(kRows)));
    // The buffer takes one whole record and is filled anew for each row.
    std::vector<char> rec(std::size_t(PX_get_recordsize(px)));
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        ASSERT_NE(PX_get_record(px, i, rec.data()), nullptr);
        short s = 0;
        long l = 0;
        double n = 0;
        char b = 0;
        // The offsets are the sums of the field sizes before: 10 for the text, 12 after the short,
        // 16 after the long and 24 after the number. The result 1 means that a value is present,
        // so a stored zero must not read as NULL.
        EXPECT_EQ(PX_get_data_short(px, rec.data() + 10, 2, &s), 1);
        EXPECT_EQ(PX_get_data_long(px, rec.data() + 12, 4, &l), 1);
        EXPECT_EQ(PX_get_data_double(px, rec.data() + 16, 8, &n), 1);
        EXPECT_EQ(PX_get_data_byte(px, rec.data() + 24, 1, &b), 1);
        EXPECT_EQ(s, kRows[i].s);
        EXPECT_EQ(l, kRows[i].l);
        EXPECT_EQ(n, kRows[i].n);
        EXPECT_EQ(b, kRows[i].b);
        // A short text is padded with zero bytes and a full one has no terminator, so the length
        // stops at the first zero or at 10.
        EXPECT_EQ(QByteArray(rec.data(), int(qstrnlen(rec.data(), 10))), kRows[i].a);
    }
    PX_close(px);
    PX_delete(px);
}

TEST_F(ParadoxTableTest, GraphicsAndPicturesComeFromTheMemoFile)
{
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    QByteArray bmp;
    QBuffer buf(&bmp);
    img.save(&buf, "BMP");
    // A graphic of 10 bytes has room for the pointer only, so the whole picture has to come from
    // the memo file.
    ParadoxWriter w({{"NAME", PxType::Alpha, 4}, {"AKSHA", PxType::Graphic, 10}});
    w.addRecord({QByteArray("385"), bmp});
    w.addRecord({QByteArray("386"), QVariant()});
    w.write(native("AKSHA", "AKS_K.DB"), "AKS_K");
    auto h = open(core::layouts::pictures(), "AKSHA", "AKS_K.DB");
    h->setFilter("NAME=385");
    h->setFiltered(true);
    ASSERT_EQ(h->recordCount(), 1);
    EXPECT_EQ(h->picture("AKSHA").size(), QSize(7, 5));
    h->setFilter("NAME=386");
    // A record without a picture gives a null image and no error.
    EXPECT_TRUE(h->picture("AKSHA").isNull());
    EXPECT_TRUE(h->isNull("AKSHA"));
}

TEST_F(ParadoxTableTest, PackedFieldsOfTheOldComponentAreReportedByTableAndField)
{
    ParadoxWriter w({{"U", PxType::Number, 8}, {"P", PxType::Number, 8}, {"C", PxType::Alpha, 6},
                     {"Jeld", PxType::Short, 2}, {"DATA", PxType::Blob, 25}});
    const char packedBytes[] = "\x01\x02PK\0\0\x07\x13\x00\x10\x88\x90 unknown codec bytes";
    // The bytes contain zeros, so the length comes from the array itself, less the terminator that
    // the literal adds.
    const QByteArray packed(packedBytes, sizeof packedBytes - 1);
    w.addRecord({1, 1, QByteArray("K1"), 1, QByteArray("plain text")});
    w.addRecord({2, 1, QByteArray("K1"), 1, core::compressField("packed by our codec")});
    w.addRecord({3, 1, QByteArray("K1"), 1, packed});
    w.write(native("ALLDATA", "T41.DB"), "T41");
    // The name is given without its extension here, and the handle still finds T41.DB.
    auto h = open(core::layouts::workText(), "ALLDATA", "T41");
    const struct {
        int unit;
        // Unit 1 is plain text and comes back as it is, unit 2 is unpacked on the way by our own
        // codec, and unit 3 must fail.
        const char* text; // nullptr: unreadable
    } cases[] = {{1, "plain text"}, {2, "packed by our codec"}, {3, nullptr}};
    for (const auto& c : cases) {
        h->setFilter("U=" + QByteArray::number(c.unit));
        h->setFiltered(true);
        ASSERT_EQ(h->recordCount(), 1);
        if (c.text) {
            EXPECT_EQ(h->memo("DATA"), QByteArray(c.text));
            continue;
        }
        try {
            h->memo("DATA");
            // This line is reached only if the memo was read without an error. It marks the test
            // as failed but lets it go on.
            ADD_FAILURE() << "a packed memo read as text";
        } catch (const TableError& e) {
            const std::string what = e.what();
            // The message must name the table and the field, so that a reader of the error knows
            // which data cannot be shown.
            EXPECT_NE(what.find("T41"), std::string::npos) << what;
            EXPECT_NE(what.find("\"DATA\""), std::string::npos) << what;
            EXPECT_NE(what.find("compression"), std::string::npos) << what;
        }
    }
}

// ---------------------------------------------------------------- at scale

const core::RecordLayout& scaleLayout()
{
    // Only 8 bytes of a memo stay in the record, so anything longer needs the memo file.
    static const core::RecordLayout l{"scale",
                                      {{"U", FieldKind::Number, 0},
                                       {"P", FieldKind::Number, 0},
                                       {"W", FieldKind::Text, 12},
                                       {"DATA", FieldKind::Memo, 8}}};
    return l;
}

QByteArray wordOf(int i)
{
    QByteArray w;
    // The multiplication spreads neighbouring numbers, so the words are not in record order. The
    // result depends on the number alone, which lets exercise ask for the word of a given record.
    // Number 0 gives the byte C1 and then aaaa.
    quint32 h = quint32(i) * 2654435761u;
    w += char(0xC1 + h % 40);
    for (int k = 0; k < 4; ++k, h /= 7)
        w += char(((h >> 3) & 1 ? 'A' : 'a') + h % 26);
    return w;
}

// The same operations on both backends, each result written down.
std::vector<QByteArray> exercise(TableHandle& h)
{
    std::vector<QByteArray> out;
    const auto note = [&](const QByteArray& what) { out.push_back(what); };
    // The record number and the bookmark are noted together, so the backends must agree on both
    // and not just on the fields.
    const auto where = [&] { return QByteArray::number(h.recordNumber()) + "@" + QByteArray::number(h.bookmark()); };
    note("count " + QByteArray::number(h.recordCount()));
    // The filters cover one field, two fields, a prefix and an OR. Three of them match nothing:
    // P=5 lies wholly within U=1, U starts at 1, and P ends at 5406.
    for (const QByteArray& f : {QByteArray("U=17"), QByteArray("U=17 AND P=5"), QByteArray("W='\xC5*'"), QByteArray("U=3"), QByteArray("W='\xC5*' OR U=3"),
                                QByteArray("U=-1"), QByteArray("P=40000")}) {
        h.setFilter(f);
        h.setFiltered(true);
        note(f + " count " + QByteArray::number(h.recordCount()) + " at " + where());
        if (h.recordCount() > 0) {
            h.findNext();
            note("next " + where() + " " + h.asText("W") + " " + h.memo("DATA"));
            // The bookmark is taken in the filtered view and used after the filter is gone, so it
            // must mean the same record in both.
            const core::Bookmark m = h.bookmark();
            h.setFiltered(false);
            h.setFilter("");
            h.gotoBookmark(m);
            note("whole " + where());
        }
    }
    // The last filter above matched nothing, so its branch was skipped and filtering is still on
    // when these finds run.
    h.setFilter("U=99");
    note(QByteArray("find ") + (h.findFirst() ? where() : "none"));
    note(QByteArray("find next ") + (h.findNext() ? where() : "none"));
    note(QByteArray("find prior ") + (h.findPrior() ? where() : "none"));
    // The first two values differ only in case, the third is the word of the last record, and no
    // word begins like the fourth, since the first byte is at least C1.
    for (const QByteArray& v : {QByteArray("\xC7qu"), QByteArray("\xC7QU"), wordOf(199999), QByteArray("zz")}) {
        note("locate " + QByteArray::number(h.locate("W", v, true, true)) + " " + where());
        note("locate exact " + QByteArray::number(h.locate("W", v, false, false)) + " " + where());
    }
    // The value is given as text although the field is a number, so both backends have to convert
    // it.
    note("locate number " + QByteArray::number(h.locate("U", "150", false, false)) + " " + where());
    h.setFilter("U=150");
    h.setFiltered(true);
    // The view of U=150 has 1000 records: 500 lies inside it and 1001 is one past its end.
    note("to record " + QByteArray::number(h.moveToRecord(500)) + " " + where());
    note("past the view " + QByteArray::number(h.moveToRecord(1001)) + " " + where());
    h.setFiltered(false);
    note("to record " + QByteArray::number(h.moveToRecord(150000)) + " " + where());
    h.first();
    // A step back from the first record has to leave the handle at the beginning with bof set.
    h.prior();
    note(QByteArray("bof ") + (h.bof() ? "1" : "0") + " " + where());
    return out;
}

TEST_F(ParadoxTableTest, TwoHundredThousandRecordsBehaveAsInSqlite)
{
    constexpr int kRecords = 200'000;
    // The default format is shared by the whole process, so it is saved here and put back once
    // both tables are written.
    const tablewriter::Format before = tablewriter::defaultFormat();
    for (const auto format : {tablewriter::Format::Sqlite, tablewriter::Format::Paradox}) {
        // The writer is given no format of its own, so the default has to be set before it is
        // constructed.
        tablewriter::setDefaultFormat(format);
        tablewriter::TableWriter w(native(format == tablewriter::Format::Paradox ? "PX" : "SQ", "BIG.DB"),
                                   scaleLayout());
        // U runs from 1 to 200 with 1000 records each, and P changes every 37 records. Every 500th
        // record gets a memo of 19 bytes, more than the 8 in the record, so 400 memos go to the
        // memo file. The others have at most six digits and stay inside.
        for (int i = 0; i < kRecords; ++i)
            w.addRow({i / 1000 + 1, i / 37 + 1, wordOf(i), i % 500 == 0 ? QByteArray("a longer memo ") + wordOf(i)
                                                                         : QByteArray::number(i)});
        w.createIndex("U");
        w.createIndex("W");
        w.finish();
    }
    tablewriter::setDefaultFormat(before);
    // Without this file the long memos would not have left the record, and that path would go
    // untested.
    ASSERT_TRUE(QFile::exists(native("PX", "BIG.MB")));
    auto px = open(scaleLayout(), "PX", "BIG.DB");
    auto sq = open(scaleLayout(), "SQ", "BIG.DB");
    const auto a = exercise(*px);
    const auto b = exercise(*sq);
    // The lists must be equally long before they are compared by index. A failing step is named by
    // its number and can be looked up in the order of exercise.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(testsupport::show(a[i]), testsupport::show(b[i])) << "step " << i;
}

// ---------------------------------------------------------------- damage

TEST_F(ParadoxTableTest, DamagedTablesFailToOpenOrReadAndNeverCrash)
{
    // The field sizes add up to 69 bytes. The memo's 20 are 10 leading bytes of text and 10 of
    // pointer.
    ParadoxWriter w({{"S", PxType::Alpha, 30}, {"U", PxType::Number, 8}, {"P", PxType::Number, 8},
                     {"TEXT", PxType::Memo, 20}, {"ADRES", PxType::Alpha, 3}});
    // Every third memo has 5000 bytes and the others 60. Both are longer than the 10 leading
    // bytes, so each record depends on the memo file.
    for (int i = 0; i < 300; ++i)
        w.addRecord({QByteArray("w") + QByteArray::number(i), i, i, memoText(i % 3 == 0 ? 5000 : 60, i), QByteArray("a")});
    // The files are built in memory once, and each case damages a copy of them.
    const tablewriter::ParadoxFiles good = w.build("LOGHAT-F");
    // Record 3 has one of the big memos. Its pointer begins 10 bytes into the field, with the
    // offset in the first four bytes and the length in the next four, low byte first. The cases
    // raise the highest byte of one or the other.
    const qint64 memoRecord = w.recordOffset(3) + 30 + 8 + 8; // the memo field of a record with a big memo
    const int hsize = w.headerSize();
    // Header and block numbers are stored with the low byte first. A block starts with the number
    // of the next one, so writing 1 there in the second block leads back to the first.
    const auto set16 = [](QByteArray& b, qint64 at, int v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    const struct {
        const char* name;
        std::function<void(QByteArray& db, QByteArray& mb)> damage;
        // Damage to the header or the chain of blocks must be found on opening. Damage to a memo
        // or its pointer may show only when that memo is read.
        bool failsAtOpen;
    } cases[] = {
        {"header cut short", [](QByteArray& db, QByteArray&) { db.truncate(0x40); }, true},
        {"header without its second part",
         [&](QByteArray& db, QByteArray&) {
             set16(db, 2, 0x58);
             db.truncate(0x58);
         },
         true},
        {"header cut inside the names", [&](QByteArray& db, QByteArray&) { db.truncate(0x100); }, true},
        {"file cut inside the blocks", [&](QByteArray& db, QByteArray&) { db.truncate(hsize + 3000); }, true},
        {"first block out of range", [&](QByteArray& db, QByteArray&) { set16(db, 0x0E, 0x7000); }, true},
        {"next block out of range", [&](QByteArray& db, QByteArray&) { set16(db, hsize, 0x6FFF); }, true},
        {"blocks in a loop", [&](QByteArray& db, QByteArray&) { set16(db, hsize + w.blockSize(), 1); }, true},
        {"block longer than a block", [&](QByteArray& db, QByteArray&) { set16(db, hsize + 4, 0x7FF0); }, true},
        {"record size beside the fields", [&](QByteArray& db, QByteArray&) { set16(db, 0, 70); }, true},
        {"field of no size", [&](QByteArray& db, QByteArray&) { db[0x78 + 1] = 0; }, true},
        {"encrypted", [&](QByteArray& db, QByteArray&) { db[0x5C] = 1; }, true},
        {"memo file missing", [&](QByteArray&, QByteArray& mb) { mb.clear(); }, true},
        {"memo pointer past the end", [&](QByteArray& db, QByteArray&) { db[memoRecord + 10 + 3] = 0x7F; }, false},
        {"memo longer than its block", [&](QByteArray& db, QByteArray&) { db[memoRecord + 10 + 7] = 0x40; }, false},
        {"memo file cut short", [&](QByteArray&, QByteArray& mb) { mb.truncate(mb.size() / 2); }, false},
        {"memo block of another type", [&](QByteArray&, QByteArray& mb) { mb.fill('\x04', mb.size()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray db = good.db, mb = good.mb;
        c.damage(db, mb);
        // The index of the case names its folder, so no case finds the files of an earlier one.
        const QString sub = QString("D") + QString::number(&c - cases);
        ASSERT_TRUE(testsupport::writeFile(native(sub, "LOGHAT-F.DB"), db));
        // An emptied memo file is not written at all, which is how the case of the missing file
        // comes about.
        if (!mb.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(native(sub, "LOGHAT-F.MB"), mb));
        }
        TableHandle h(core::layouts::explanation());
        h.setDirectory(dir(sub));
        h.setTableName("LOGHAT-F.DB");
        if (c.failsAtOpen) {
            EXPECT_THROW(h.open(), TableError);
            // A failed open must leave the handle closed, not half open.
            EXPECT_FALSE(h.isOpen());
            continue;
        }
        h.open();
        // Every memo of the table read: the damaged ones fail, the rest read.
        int failures = 0;
        // The error is caught inside the loop, so a memo that fails does not stop the walk and the
        // records behind it are still tried.
        for (bool more = h.first(); more; more = h.next()) {
            try {
                h.memo("TEXT");
            } catch (const TableError& e) {
                ++failures;
                EXPECT_NE(std::string(e.what()).find("\"TEXT\""), std::string::npos) << e.what();
            }
        }
        // How many memos fail depends on the damage, so one is enough. A damaged file that reads
        // without any error fails the test.
        EXPECT_GT(failures, 0);
    }
}

} // namespace
