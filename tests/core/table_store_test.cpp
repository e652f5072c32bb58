// The table handle over table files written by the table writer: opening and
// its failures, filters, moves, record numbers, bookmarks, locate, field
// reads, notifications, and that nothing ever touches the files.
#include "core/compressed_field.h"
#include "core/table_store.h"
#include "table-writer/table_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

namespace {

using core::FilterError;
using core::TableError;
using core::TableHandle;
namespace layouts = core::layouts;

// Each test gets its own temporary directory, removed with the fixture. Tables are written there
// by the table writer and then opened through a handle, so tests share no files and may reuse the
// same table names.
class TableStoreTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;

    // Composed directory form, as the windows build it: "...\SUB\".
    QString dir(const QString& sub) const { return tmp.path() + "\\" + sub + "\\"; }
    // The same place with forward slashes, for the writer and for Qt's file functions. Handles are
    // given dir() instead, so the tests also exercise the turning of backslashes into a real path.
    QString native(const QString& sub, const QString& name) const { return tmp.path() + "/" + sub + "/" + name; }

    // The order of the rows matters: the writer numbers them from 1 as they are added, and tests
    // take those numbers as bookmarks. The names in indexes are the fields to be indexed; with
    // none given the table is plain.
    void write(const QString& sub, const QString& name, const core::RecordLayout& layout,
               const std::vector<QVariantList>& rows, const std::vector<const char*>& indexes = {})
    {
        tablewriter::writeTable(native(sub, name), layout, rows, indexes);
    }

    // Book table: 60 rows, unit i/3 + 1, page i/4 + 1, text "r<i>".
    static std::vector<QVariantList> bookRows(int n = 60)
    {
        // Row 8, for example, gets unit 8/3+1 = 3, page 8/4+1 = 3, code "K3" and text "r8". The
        // default 60 rows give units 1 to 20 with three rows each and pages 1 to 15 with four rows
        // each, so units and pages overlap without lining up.
        std::vector<QVariantList> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({i / 3 + 1, i / 4 + 1, QByteArray("K") + QByteArray::number(i / 3 + 1),
                            QByteArray("r") + QByteArray::number(i)});
        return rows;
    }

    std::unique_ptr<TableHandle> openBook(bool indexed = true)
    {
        // The table is written only when the file is not there yet. A second call within one test
        // would therefore reuse the first file, and its value of indexed would have no effect.
        if (!QFile::exists(native("VELMDATA", "VELMDATA.DB")))
            write("VELMDATA", "VELMDATA.DB", layouts::bookTable(), bookRows(),
                  indexed ? std::vector<const char*>{"U", "P", "C"} : std::vector<const char*>{});
        // The handle comes back open, with no filter and standing on the first record, row 0.
        auto h = std::make_unique<TableHandle>(layouts::bookTable());
        h->setDirectory(dir("VELMDATA"));
        h->setTableName("VELMDATA.DB");
        h->open();
        return h;
    }

    // Every file below the directory with its bytes.
    std::map<QString, QByteArray> snapshot() const
    {
        // The map is ordered by path, so two snapshots compare equal whatever order the directory
        // listing has. Directories are entered too, and hidden and system entries are listed, so a
        // newly made empty folder or a side file next to a table makes the comparison fail.
        std::map<QString, QByteArray> files;
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            files[p] = QFileInfo(p).isDir() ? QByteArray("<dir>") : testsupport::readFile(p);
        }
        return files;
    }
};

// ---------------------------------------------------------------- opening

TEST_F(TableStoreTest, OpensByComposedPathWithoutRegardToCase)
{
    // The directory and file are written in capitals and asked for in small letters. On a file
    // system that tells case apart this works only if the handle looks up the real names of both.
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(), {{QByteArray("w"), 1, 1, QByteArray("t"), QByteArray("a")}});
    TableHandle h(layouts::explanation());
    h.setDirectory(dir("loghat"));
    h.setTableName("loghat-f.db");
    EXPECT_FALSE(h.isOpen());
    h.open();
    EXPECT_TRUE(h.isOpen());
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.asText("S"), QByteArray("w"));
    h.open(); // opening an open handle changes nothing
    EXPECT_EQ(h.recordCount(), 1);
    // Closing twice is allowed: the second call finds a closed handle and must not throw.
    h.close();
    EXPECT_FALSE(h.isOpen());
    h.close();
}

TEST_F(TableStoreTest, ANameWithoutExtensionIsADotDbTable)
{
    // Work tables are named by their bare codes ("41" for "T41").
    write("ALLDATA", "41.DB", layouts::workText(), {{7, 12, QByteArray("K5"), 1, QByteArray("text")}});
    // The extension is added only for finding the file. The handle goes on reporting the name it
    // was given, "41", not "41.DB".
    TableHandle h(layouts::workText());
    h.setDirectory(dir("ALLDATA"));
    h.setTableName("41");
    h.open();
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.tableName(), QStringLiteral("41"));
    h.close();
    // The name may be changed because the handle has just been closed. No 42.DB was written, so
    // the open must fail even though another table lies in the same directory.
    h.setTableName("42");
    EXPECT_THROW(h.open(), TableError);
}

TEST_F(TableStoreTest, MissingFileOrDirectoryFailsAndCreatesNothing)
{
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(), {});
    // A directory with a table's name: its path exists, so a check for existence alone would let
    // it through to the database library.
    QDir(tmp.path()).mkpath("FOLDER.DB");
    const auto before = snapshot();
    const struct {
        QString directory;
        QString name;
        const char* mentions;
    } cases[] = {
        {dir("LOGHAT"), "LOGHAT-A.DB", "does not exist"},
        {dir("NOSUCH"), "LOGHAT-F.DB", "directory"},
        {dir("NOSUCH\\DEEPER"), "X.DB", "directory"},
        {dir("LOGHAT"), "", "no table name"},
        {tmp.path() + "\\", "FOLDER.DB", "not a file"}, // a directory, not a table
        {tmp.path() + "\\", "LOGHAT", "does not exist"}, // looked for as LOGHAT.DB
    };
    // The message is checked only for a fragment, enough to tell the causes apart: a missing
    // directory, a missing file, an empty name and a directory in place of a file.
    for (const auto& c : cases) {
        TableHandle h(layouts::explanation());
        h.setDirectory(c.directory);
        h.setTableName(c.name);
        try {
            h.open();
            ADD_FAILURE() << "opened " << c.directory.toStdString() << c.name.toStdString();
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // A failed open leaves the handle closed, so the next call that needs a table throws as
        // well.
        EXPECT_FALSE(h.isOpen());
        EXPECT_THROW(h.recordCount(), TableError);
    }
    // SQLite's plain open creates a file that does not exist. The snapshot shows that asking for a
    // missing table left no new file behind.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TableStoreTest, ANameThatLeavesItsDirectoryFailsAndPlainNamesStillOpen)
{
    // Real tables where each name would lead, so only the refusal keeps them shut.
    const std::vector<QVariantList> row{{QByteArray("w"), 1, 1, QByteArray("t"), QByteArray("a")}};
    // The four tables are an ordinary one, one in a sibling directory, one in a subdirectory and
    // one whose own name contains a colon. The last can exist as a plain file where the file
    // system allows colons in names.
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(), row);
    write("OUTSIDE", "EVIL.DB", layouts::explanation(), row);
    write("LOGHAT/SUB", "INNER.DB", layouts::explanation(), row);
    write("LOGHAT", "C:EVIL.DB", layouts::explanation(), row);
    const QString outside = QDir::fromNativeSeparators(tmp.path()) + "/OUTSIDE/EVIL.DB";
    const auto before = snapshot();
    // The third name climbs two levels and comes back down through the temporary directory's own
    // name, so it ends at a real file. The names with a NUL would become "LOGHAT-F.DB" or
    // "LOGHAT-F" if they were cut there, as C strings are, and would then open the table that does
    // exist. The last name has 65536 letters.
    const QString refused[] = {
        "..\\OUTSIDE\\EVIL.DB",
        "../OUTSIDE/EVIL.DB",
        "..\\..\\" + QFileInfo(tmp.path()).fileName() + "\\OUTSIDE\\EVIL.DB",
        "..\\OUTSIDE\\EVIL",
        "SUB\\INNER.DB",
        "SUB/INNER",
        outside,
        "C:EVIL.DB",
        "C:" + QString(outside).replace('/', '\\'),
        QString("LOGHAT-F.DB") + QChar(0) + "x",
        QString("LOGHAT-F") + QChar(0),
        "..",
        ".",
        "\\",
        "/",
        "C:",
        QString(64 * 1024, QLatin1Char('A')),
    };
    for (const QString& name : refused) {
        TableHandle h(layouts::explanation());
        // The spy is attached before the attempt, so an afterOpen sent ahead of the failure would
        // be counted too.
        QSignalSpy opened(&h, &TableHandle::afterOpen);
        h.setDirectory(dir("LOGHAT"));
        h.setTableName(name);
        EXPECT_THROW(h.open(), TableError) << name.toStdString();
        EXPECT_FALSE(h.isOpen()) << name.toStdString();
        EXPECT_EQ(opened.count(), 0) << name.toStdString();
    }
    // The counterpart to the refusals: in the same directory, plain names still open with or
    // without the extension and in either case.
    for (const char* name : {"LOGHAT-F.DB", "LOGHAT-F", "loghat-f.db", "Loghat-F"}) {
        TableHandle h(layouts::explanation());
        h.setDirectory(dir("LOGHAT"));
        h.setTableName(name);
        h.open();
        EXPECT_EQ(h.asText("S"), QByteArray("w")) << name;
    }
    EXPECT_EQ(snapshot(), before);
}

// Quotes and the characters of a file address in a table's name name that file.
TEST_F(TableStoreTest, NamesWithQuotesAndAddressCharactersOpenTheirOwnFile)
{
    // In an SQLite file address "?" starts the parameters, "&" parts them, "#" starts a fragment
    // and "%2E" stands for a dot. Put in unescaped, "Q?mode=rwc.DB" would mean a file named "Q"
    // with an open mode. Each table stores its own name in its record, so reading S shows which
    // file was really opened.
    const char* names[] = {"IT'S.DB", "SAY\"X\".DB", "Q?mode=rwc.DB", "H#X.DB", "P%2E.DB", "A&immutable=0.DB"};
    for (const char* name : names)
        write("ODD", name, layouts::explanation(), {{QByteArray(name).left(20), 1, 1, QByteArray("t"), QByteArray("a")}});
    const auto before = snapshot();
    for (const char* name : names) {
        TableHandle h(layouts::explanation());
        h.setDirectory(dir("ODD"));
        h.setTableName(QString::fromLatin1(name));
        h.open();
        EXPECT_EQ(h.asText("S"), QByteArray(name).left(20)) << name;
    }
    EXPECT_EQ(snapshot(), before) << "nothing written or created";
}

// A filter built from a typed or stored word matches that word as it is:
// quotes, wildcards and an embedded NUL are letters of the word.
TEST_F(TableStoreTest, HostileFilterValuesMatchOnlyTheirLiteralRows)
{
    // The words hold the marks that filters or SQL give a meaning to. The decoys below are what a
    // wrong reading would bring in: "abc" and "aXc" for "a_c" read as a pattern, "its" for "it's"
    // with the quote lost, "x" for a value that ends at its first quote.
    const QByteArray words[] = {"it's", "say \"x\"", "a*", "a%", "a_c", "''", "x' OR '1'='1", "..\\x", "C:w", "/w"};
    std::vector<QVariantList> rows;
    int unit = 0;
    for (const QByteArray& w : words)
        rows.push_back({w, ++unit, 1, QByteArray("t"), QByteArray("a")});
    for (const char* decoy : {"it", "its", "abc", "aXc", "a", "n", "x", "say", "w"})
        rows.push_back({QByteArray(decoy), ++unit, 1, QByteArray("t"), QByteArray("a")});
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(), rows);
    TableHandle h(layouts::explanation());
    h.setDirectory(dir("LOGHAT"));
    h.setTableName("LOGHAT-F.DB");
    h.open();
    // Sets the filter, then collects S over the whole view. After the first call filtering stays
    // on, so later calls change the view already at setFilter. The loop reads before it moves
    // because first() already stands on the first match.
    const auto matches = [&h](const QByteArray& value, core::FilterMatch m) {
        h.setFilter("S=" + core::quoteFilterValue(value, m));
        h.setFiltered(true);
        QList<QByteArray> found;
        if (h.first())
            do
                found << h.asText("S");
            while (h.next());
        return found;
    };
    // No word in the table begins with another of these words, so the prefix match must find the
    // same single row as the exact match.
    for (const QByteArray& w : words) {
        EXPECT_EQ(matches(w, core::FilterMatch::Exact), QList<QByteArray>{w}) << w.toStdString();
        EXPECT_EQ(matches(w, core::FilterMatch::BeginsWith), QList<QByteArray>{w}) << w.toStdString();
    }
    // The lengths are given because a byte array made from a plain literal stops at the first NUL.
    // Cut there, both values would become "n" and match the decoy "n". The two long values are
    // 65536 bytes each, far beyond the field's size, and must simply find nothing.
    const QByteArray nothing[] = {QByteArray("n\0l", 3), QByteArray("n\0", 2), QByteArray(64 * 1024, 'a'),
                                  QByteArray(64 * 1024, '\'')};
    for (const QByteArray& v : nothing) {
        EXPECT_TRUE(matches(v, core::FilterMatch::Exact).isEmpty()) << v.left(8).toHex().toStdString();
        EXPECT_TRUE(matches(v, core::FilterMatch::BeginsWith).isEmpty()) << v.left(8).toHex().toStdString();
    }
}

TEST_F(TableStoreTest, FilesThatAreNoTableFailWithTheReason)
{
    ASSERT_TRUE(testsupport::writeFile(native("BAD", "TEXT.DB"), "This is a text file, not a table.\n"));
    // SQLite takes a file of zero length for an empty database. The open gets past the format
    // check, and the complaint is about the absence of a table, not about the kind of file.
    ASSERT_TRUE(testsupport::writeFile(native("BAD", "EMPTY.DB"), ""));
    ASSERT_TRUE(testsupport::writeFile(native("BAD", "NOISE.DB"), QByteArray(8192, '\x5a')));
    {
        // A database with two tables: which one is meant cannot be told.
        sqlite3* db = nullptr;
        // The writer makes one table from one layout, so a file with two is built with SQLite
        // directly. Its plain open creates the file.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(native("BAD", "TWO.DB")).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE a (U REAL); CREATE TABLE b (U REAL)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        // A table without the memo field of the layout.
        core::RecordLayout partial{"partial", {{"U", core::FieldKind::Number, 0}, {"P", core::FieldKind::Number, 0},
                                                {"C", core::FieldKind::Text, 6}}};
        // The file is a sound table but lacks DATA, which the book layout asks for. The missing
        // field is expected by name, in quotes, in the message.
        tablewriter::writeTable(native("BAD", "NODATA.DB"), partial, {{1, 1, QByteArray("K1")}});
    }
    const auto before = snapshot();
    const struct {
        const char* name;
        const char* mentions;
    } cases[] = {
        {"TEXT.DB", "not a table file"},
        {"NOISE.DB", "not a table file"},
        {"EMPTY.DB", "no table"},
        {"TWO.DB", "2 tables"},
        {"NODATA.DB", "\"DATA\""},
    };
    for (const auto& c : cases) {
        TableHandle h(layouts::bookTable());
        QSignalSpy opened(&h, &TableHandle::afterOpen);
        h.setDirectory(dir("BAD"));
        h.setTableName(c.name);
        try {
            h.open();
            ADD_FAILURE() << "opened " << c.name;
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_FALSE(h.isOpen());
        // The notification belongs to a successful open only; a listener that reads fields on
        // afterOpen would otherwise meet a closed handle.
        EXPECT_EQ(opened.count(), 0);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TableStoreTest, DirectoryAndNameChangeOnlyWhileClosed)
{
    // The two tables have one and two records, so the count alone tells which of them the handle
    // has open.
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(), {{QByteArray("f"), 1, 1, QByteArray(), QByteArray()}});
    write("LOGHAT", "LOGHAT-A.DB", layouts::explanation(),
          {{QByteArray("a"), 1, 1, QByteArray(), QByteArray()}, {QByteArray("b"), 2, 1, QByteArray(), QByteArray()}});
    TableHandle h(layouts::explanation());
    h.setDirectory(dir("LOGHAT"));
    h.setTableName("LOGHAT-F.DB");
    h.open();
    // A refused change must leave the open table as it was: the name still reads LOGHAT-F.DB and
    // the count is still one.
    EXPECT_THROW(h.setTableName("LOGHAT-A.DB"), TableError);
    EXPECT_THROW(h.setDirectory(dir("OTHER")), TableError);
    EXPECT_EQ(h.tableName(), "LOGHAT-F.DB");
    EXPECT_EQ(h.recordCount(), 1);
    h.close();
    h.setTableName("LOGHAT-A.DB");
    h.open();
    EXPECT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.asText("S"), QByteArray("a"));
}

TEST_F(TableStoreTest, ClosedHandleRefusesEveryOperation)
{
    TableHandle h(layouts::bookTable());
    // The lambdas hold the handle by reference, so one list can be run against it in three states:
    // not yet opened, after a failed open and after a close. A new operation that needs an open
    // table belongs in this list.
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"recordCount", [&] { h.recordCount(); }},
        {"findFirst", [&] { h.findFirst(); }},
        {"findNext", [&] { h.findNext(); }},
        {"findPrior", [&] { h.findPrior(); }},
        {"next", [&] { h.next(); }},
        {"prior", [&] { h.prior(); }},
        {"first", [&] { h.first(); }},
        {"recordNumber", [&] { h.recordNumber(); }},
        {"bookmark", [&] { h.bookmark(); }},
        {"gotoBookmark", [&] { h.gotoBookmark(1); }},
        {"locate", [&] { h.locate("C", "K1", false, false); }},
        {"asText", [&] { h.asText("C"); }},
        {"asInteger", [&] { h.asInteger("U"); }},
        {"memo", [&] { h.memo("DATA"); }},
        {"memoLines", [&] { h.memoLines("DATA"); }},
        {"picture", [&] { h.picture("DATA"); }},
        {"isNull", [&] { h.isNull("DATA"); }},
    };
    auto check = [&](const char* when) {
        for (const auto& [name, op] : ops)
            EXPECT_THROW(op(), TableError) << name << " " << when;
        // The two end flags are the exception: they do not throw, and both are true when there is
        // no table. A loop that runs until eof() therefore ends at once on a closed handle.
        EXPECT_TRUE(h.eof());
        EXPECT_TRUE(h.bof());
    };
    check("before opening");
    h.setDirectory(dir("NOSUCH"));
    h.setTableName("VELMDATA.DB");
    EXPECT_THROW(h.open(), TableError);
    check("after a failed open");
    write("VELMDATA", "VELMDATA.DB", layouts::bookTable(), bookRows(3));
    // Setting the directory is allowed here because the failed open left the handle closed. The
    // table name from before is kept.
    h.setDirectory(dir("VELMDATA"));
    h.open();
    h.close();
    check("after closing");
}

TEST_F(TableStoreTest, EmptyTable)
{
    write("SANAD", "MASADER.DB", layouts::sources(), {});
    TableHandle h(layouts::sources());
    h.setDirectory(dir("SANAD"));
    h.setTableName("MASADER.DB");
    h.open();
    // An empty view is no error for counting and moving: moves and finds return false, both end
    // flags are true, and record number and bookmark are 0, the value for no current record.
    // Reading a field does throw, since there is no record to read from.
    EXPECT_EQ(h.recordCount(), 0);
    EXPECT_TRUE(h.eof());
    EXPECT_TRUE(h.bof());
    EXPECT_FALSE(h.first());
    EXPECT_FALSE(h.findFirst());
    EXPECT_FALSE(h.next());
    EXPECT_FALSE(h.prior());
    EXPECT_EQ(h.recordNumber(), 0);
    EXPECT_EQ(h.bookmark(), 0);
    EXPECT_FALSE(h.locate("U", "1", false, false));
    EXPECT_THROW(h.asText("TEXT"), TableError);
    h.setFilter("U=3");
    h.setFiltered(true);
    EXPECT_EQ(h.recordCount(), 0);
    EXPECT_FALSE(h.findNext());
}

// ---------------------------------------------------------------- filters

TEST_F(TableStoreTest, FilterFormsOnTheirTables)
{
    const QByteArray quoteWord = "it's";
    // ADRES numbers the rows from 1 to 7, so the expected lists below name rows directly. The pair
    // "a*b" and "axb" tells a literal star from a wildcard.
    write("LOGHAT", "LOGHAT-F.DB", layouts::explanation(),
          {
              {QByteArray("alpha"), 3, 10, QByteArray("e1"), QByteArray("1")},
              {QByteArray("beta"), 3, 10, QByteArray("e2"), QByteArray("2")},
              {QByteArray("alpha"), 3, 11, QByteArray("e3"), QByteArray("3")},
              {QByteArray("alpha"), 4, 11, QByteArray("e4"), QByteArray("4")},
              {quoteWord, 4, 11, QByteArray("e5"), QByteArray("5")},
              {QByteArray("a*b"), 5, 12, QByteArray("e6"), QByteArray("6")},
              {QByteArray("axb"), 5, 12, QByteArray("e7"), QByteArray("7")},
          },
          {"U", "S"});
    // The names are close neighbours: for the filter NAME=385 a prefix match would also take
    // "3850", and a match on the first two characters would take "384". The value there is
    // unquoted although the field is text.
    write("AKSHA", "AKS_K.DB", layouts::pictures(),
          {{QByteArray("38"), QVariant()}, {QByteArray("385"), QVariant()}, {QByteArray("3850"), QVariant()},
           {QByteArray("384"), QVariant()}});
    // Two records are alike in every field. A filter must return both, so views may not drop
    // duplicates.
    write("SUBJECTS", "TREE.DB", layouts::topicTree(),
          {{1, QByteArray(), QByteArray(), QByteArray("first")},
           {2, QByteArray(), QByteArray(), QByteArray("second")},
           {2, QByteArray(), QByteArray(), QByteArray("second")},
           {12, QByteArray(), QByteArray(), QByteArray("twelfth")}});
    write("SUBJECTS", "TXTSUBA.DB", layouts::topicTexts(),
          {{QByteArray("2-1"), QByteArray("x")}, {QByteArray("2-10"), QByteArray("y")}});
    // "Kataba" differs from the first word only in its first letter and must stay out of filters
    // written in small letters.
    write("MOJAM", "VELMDATA.DB", layouts::dictionary(),
          {{QByteArray("p1u1"), QByteArray("j"), QByteArray("b"), QByteArray("kataba")},
           {QByteArray("p1u2"), QByteArray("j"), QByteArray("b"), QByteArray("katib")},
           {QByteArray("p1u3"), QByteArray("j"), QByteArray("b"), QByteArray("qalam")},
           {QByteArray("p1u4"), QByteArray("j"), QByteArray("b"), QByteArray("Kataba")}},
          {"KALAME_BE_ERAB"});

    struct Case {
        const char* sub;
        const char* table;
        const core::RecordLayout& layout;
        QByteArray filter;
        const char* field;               // read on every record of the view
        std::vector<QByteArray> values;  // in table order
    };
    // With 'kat*' OR 'qal*' the rows come in table order, not grouped by the term they met. With
    // 'katab*' OR 'kata*' the word "kataba" meets both terms and must still be counted once.
    const Case cases[] = {
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "U=-1", "ADRES", {}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "U=3", "ADRES", {"1", "2", "3"}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "U=3 AND S='alpha'", "ADRES", {"1", "3"}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "P=11 AND S='alpha'", "ADRES", {"3", "4"}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "P=11 AND S=" + core::quoteFilterValue(quoteWord),
         "ADRES", {"5"}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "S='alp'", "ADRES", {}},       // exact, no prefix
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "S='ALPHA'", "ADRES", {}},     // case matters
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "S='a*b'", "ADRES", {"6"}},    // inner star is literal
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "S='a*'", "ADRES", {"1", "3", "4", "6", "7"}},
        {"LOGHAT", "LOGHAT-F.DB", layouts::explanation(), "S='a*b*'", "ADRES", {"6"}},
        {"AKSHA", "AKS_K.DB", layouts::pictures(), "NAME=385", "NAME", {"385"}},
        {"AKSHA", "AKS_K.DB", layouts::pictures(), "NAME=1", "NAME", {}},
        {"SUBJECTS", "TREE.DB", layouts::topicTree(), "[MOZOO_ASLY]=2", "TEXT_MOZOO_ASLY", {"second", "second"}},
        {"SUBJECTS", "TREE.DB", layouts::topicTree(), "[TEXT_MOZOO_ASLY]='twelfth'", "MOZOO_ASLY", {"12"}},
        {"SUBJECTS", "TXTSUBA.DB", layouts::topicTexts(), "[ADRES]='2-1'", "matn", {"x"}},
        {"MOJAM", "VELMDATA.DB", layouts::dictionary(), "KALAME_BE_ERAB='kat*' OR KALAME_BE_ERAB='qal*'",
         "ADRES", {"p1u1", "p1u2", "p1u3"}},
        {"MOJAM", "VELMDATA.DB", layouts::dictionary(), "KALAME_BE_ERAB='zzz*' OR KALAME_BE_ERAB='yyy*'",
         "ADRES", {}},
        {"MOJAM", "VELMDATA.DB", layouts::dictionary(), "KALAME_BE_ERAB='katab*' OR KALAME_BE_ERAB='kata*'",
         "ADRES", {"p1u1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        TableHandle h(c.layout);
        h.setDirectory(dir(c.sub));
        h.setTableName(c.table);
        h.open();
        h.setFilter(c.filter);
        h.setFiltered(true);
        // The count is taken before the walk and limits it, as the loop is bounded by n - 1
        // further finds. Comparing the list with the expected values then shows that count and
        // walk agree.
        const int n = h.recordCount();
        EXPECT_EQ(n, int(c.values.size()));
        // The windows' collection loop: find first, then up to count-1 find next.
        std::vector<QByteArray> seen;
        if (h.findFirst()) {
            seen.push_back(h.asText(c.field));
            for (int i = 1; i < n && h.findNext(); ++i)
                seen.push_back(h.asText(c.field));
        }
        EXPECT_EQ(seen, c.values);
        // One find more than the count must fail, so the walk cannot pass the end of the view or
        // start over.
        EXPECT_FALSE(h.findNext());
    }
}

TEST_F(TableStoreTest, BadFilterIsAFilterErrorAndLeavesTheViewAlone)
{
    auto h = openBook();
    h->setFilter("U=2");
    h->setFiltered(true);
    ASSERT_EQ(h->recordCount(), 3);
    // U=2 lets through rows 3 to 5. Moving to the second of them makes a reset to the first record
    // visible in the checks below.
    h->next();
    // In turn: a comparison other than equality, a quote left open, a field the layout does not
    // have, a value left out, a prefix pattern on a number field, and an OR with nothing after it.
    const QByteArray bad[] = {"U<3", "U='x", "X=1", "DATA=", "U='1*'", "U=1 OR"};
    for (const QByteArray& b : bad) {
        // The new text has to be checked before anything is replaced. After the error the old
        // filter, its three records and the position on the second one must all still be there.
        EXPECT_THROW(h->setFilter(b), FilterError) << b.toStdString();
        EXPECT_EQ(h->filter(), QByteArray("U=2"));
        EXPECT_EQ(h->recordCount(), 3);
        EXPECT_EQ(h->recordNumber(), 2);
    }
    // While filtering is off the text is only kept; switching on checks it.
    h->setFiltered(false);
    h->setFilter("Z=1");
    // The layout has no field Z. The failed switch leaves filtering off with all 60 rows in view,
    // but findFirst works from the kept expression and so throws as well.
    EXPECT_THROW(h->setFiltered(true), FilterError);
    EXPECT_FALSE(h->filtered());
    EXPECT_EQ(h->recordCount(), 60);
    EXPECT_THROW(h->findFirst(), FilterError);
}

TEST_F(TableStoreTest, FilterSetBeforeOpeningAppliesAtOpen)
{
    write("VELMDATA", "VELMDATA.DB", layouts::bookTable(), bookRows());
    TableHandle h(layouts::bookTable());
    h.setDirectory(dir("VELMDATA"));
    h.setTableName("VELMDATA.DB");
    // Nothing can be checked against a file yet. P=2 covers rows 4 to 7, so right after the open
    // the view has four records and the first is "r4" with record number 1.
    h.setFilter("P=2");
    h.setFiltered(true);
    h.open();
    EXPECT_EQ(h.recordCount(), 4);
    EXPECT_EQ(h.asText("DATA"), QByteArray("r4"));
    EXPECT_EQ(h.recordNumber(), 1);
    h.close();
    // Filter and switch belong to the handle and outlast a close; without clearing them the second
    // open would again show four records.
    h.setFiltered(false);
    h.setFilter("");
    h.open();
    EXPECT_EQ(h.recordCount(), 60);
}

TEST_F(TableStoreTest, FindUsesTheExpressionEvenWhileFilteringIsOff)
{
    auto h = openBook();
    // With filtering off the expression does not narrow the view, so recordCount() and next()
    // still work on all 60 rows. Only the find calls follow it.
    h->setFilter("P=3"); // rows 8..11
    ASSERT_FALSE(h->filtered());
    ASSERT_TRUE(h->findFirst());
    EXPECT_EQ(h->asText("DATA"), QByteArray("r8"));
    EXPECT_EQ(h->recordNumber(), 9); // counted in the whole table
    EXPECT_TRUE(h->findNext());
    EXPECT_EQ(h->recordNumber(), 10);
    EXPECT_TRUE(h->next()); // plain moves go through the whole table
    EXPECT_EQ(h->asText("DATA"), QByteArray("r10"));
    // The find goes on from the current record, not from where the last find stopped: next() moved
    // to row 10, so the following match is row 11.
    EXPECT_TRUE(h->findNext());
    EXPECT_EQ(h->asText("DATA"), QByteArray("r11"));
    EXPECT_FALSE(h->findNext());
    EXPECT_EQ(h->asText("DATA"), QByteArray("r11")); // position kept
    EXPECT_TRUE(h->findPrior());
    EXPECT_EQ(h->asText("DATA"), QByteArray("r10"));
    EXPECT_EQ(h->recordCount(), 60);
    h->setFilter("");
    EXPECT_TRUE(h->findNext()); // empty expression: plain next
    EXPECT_EQ(h->asText("DATA"), QByteArray("r11"));
    EXPECT_EQ(h->recordNumber(), 12);
}

// ------------------------------------------------------------- moving

// Random operations against a model of the view; run with and without
// indexes, since the store must give the same answers either way.
class TableStoreModel : public TableStoreTest, public ::testing::WithParamInterface<bool> {};

// The rows (indexes into `rows`) a filter of the model test lets through, worked out by hand.
std::vector<int> modelView(const std::vector<QVariantList>& rows, const QByteArray& f)
{
    // The view as a sorted list of row indexes. "U=7 AND P=5", for instance, meets rows 18 to 20
    // with rows 16 to 19 and keeps 18 and 19. "C='K1*' AND P=4" keeps none, because page 4 holds
    // only K5 and K6.
    std::vector<int> view;
    for (int i = 0; i < int(rows.size()); ++i) {
        // Filters are recognised by their exact text, and one not listed lets every row through,
        // which is how the empty filter works. A filter added to the test must be added here too,
        // or the model will expect all 60 rows.
        const int u = rows[i][0].toInt(), p = rows[i][1].toInt();
        const QByteArray c = rows[i][2].toByteArray();
        const bool in = f == "C='K1*'"                ? c.startsWith("K1")
                        : f == "C='K2*' OR C='K7'"    ? c.startsWith("K2") || c == "K7"
                        : f == "C='K1*' AND P=4"      ? c.startsWith("K1") && p == 4
                        : f == "U=9 OR C='K1*' OR P=2" ? u == 9 || c.startsWith("K1") || p == 2
                        : f == "U=5"           ? u == 5
                        : f == "P=3"         ? p == 3
                        : f == "U=7 AND P=5" ? u == 7 && p == 5
                        : f == "U=-1"        ? false
                        : f == "U=1 OR P=15" ? u == 1 || p == 15
                        : f == "U=20"        ? u == 20
                                             : true;
        if (in)
            view.push_back(i);
    }
    return view;
}

// Any field, in any order: the walking statements widen to the fields read,
// and every column must still come from this row.
void expectFieldOfRow(TableHandle& h, const QVariantList& row, QRandomGenerator& g)
{
    // One field is picked at random for each call, so the sequence of fields read keeps changing
    // during a walk. The small "p" also checks that reads ignore the case of field names.
    switch (g.bounded(4)) {
    case 0: ASSERT_EQ(h.asInteger("U"), row[0].toInt()); break;
    case 1: ASSERT_EQ(h.asText("p"), QByteArray::number(row[1].toInt())); break;
    case 2: ASSERT_EQ(h.asText("C"), row[2].toByteArray()); break;
    default: ASSERT_EQ(h.memo("DATA"), row[3].toByteArray()); break;
    }
}

TEST_P(TableStoreModel, MovesCountsAndBookmarksAgreeWithAModel)
{
    const auto rows = bookRows();
    auto h = openBook(GetParam());
    const QByteArray filters[] = {"",       "U=5",          "P=3",   "U=7 AND P=5",          "U=-1",
                                  "U=1 OR P=15", "U=20", "C='K1*'", "C='K2*' OR C='K7'", "C='K1*' AND P=4",
                                  "U=9 OR C='K1*' OR P=2"};

    // The seed is fixed, so a failure comes back at the same step in the next run, and the trace
    // below gives that step and its filter.
    QRandomGenerator g(20240611);
    QByteArray filter;
    std::vector<int> view = modelView(rows, filter);
    // The position counts within the view, not within the table, and is empty when the view has no
    // records. The bookmark is kept as a row index instead, since it has to outlast a change of
    // filter.
    std::optional<int> pos = 0; // index into view
    std::optional<int> mark;    // row index of a bookmark
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + " filter " + filter.toStdString());
        const int op = g.bounded(10);
        if (op == 0) {
            // Setting the filter it already has changes nothing, not even the position.
            const QByteArray next = filters[g.bounded(int(std::size(filters)))];
            // This must be worked out before the handle is changed. Filtering starts off, so the
            // first switch counts as a change even with the empty filter: the same 60 rows stay in
            // view, but the position goes back to the first.
            const bool changes = next != filter || !h->filtered();
            filter = next;
            h->setFilter(filter);
            h->setFiltered(true);
            if (!changes)
                continue;
            view = modelView(rows, filter);
            pos = view.empty() ? std::nullopt : std::optional<int>(0);
        } else if (op == 1) {
            EXPECT_EQ(h->first(), !view.empty());
            pos = view.empty() ? std::nullopt : std::optional<int>(0);
        } else if (op == 2 || op == 3) {
            const bool moved = op == 2 ? h->next() : h->findNext();
            // A move is possible only from a current record that has another one after it in the
            // view. A failed move leaves the position alone and sets the end flag; a successful
            // one clears it.
            const bool can = pos && *pos + 1 < int(view.size());
            EXPECT_EQ(moved, can);
            EXPECT_EQ(h->eof(), !can);
            if (can)
                ++*pos;
        } else if (op == 4 || op == 5) {
            const bool moved = op == 4 ? h->prior() : h->findPrior();
            // The mirror of the forward move, with bof in place of eof.
            const bool can = pos && *pos > 0;
            EXPECT_EQ(moved, can);
            EXPECT_EQ(h->bof(), !can);
            if (can)
                --*pos;
        } else if (op == 6) {
            EXPECT_EQ(h->recordCount(), int(view.size()));
        } else if (op == 7) {
            // The writer numbers rows from 1 in the order they were added.
            EXPECT_EQ(h->bookmark(), pos ? view[*pos] + 1 : 0);
            if (pos)
                mark = view[*pos];
        } else if (op == 8 && mark) {
            // A bookmark may have been taken under another filter. If its row is in the present
            // view, the position becomes its place there: row 18 is record 1 under "U=7 AND P=5"
            // but record 19 in the whole table. If not, the call throws and the position stays.
            const auto it = std::find(view.begin(), view.end(), *mark);
            if (it == view.end()) {
                EXPECT_THROW(h->gotoBookmark(*mark + 1), TableError);
            } else {
                h->gotoBookmark(*mark + 1);
                pos = int(it - view.begin());
            }
        } else if (op == 9 && g.bounded(2) == 0) {
            // "/" form: the first record of the view whose code begins with the value, any case.
            const QByteArray v = g.bounded(2) ? QByteArray("k1") : QByteArray("k") + QByteArray::number(g.bounded(1, 22));
            const auto it = std::find_if(view.begin(), view.end(),
                                         [&](int i) { return rows[i][2].toByteArray().startsWith(v.toUpper()); });
            EXPECT_EQ(h->locate("C", v, true, true), it != view.end());
            if (it != view.end())
                pos = int(it - view.begin());
        } else if (op == 9) {
            // Units run from 1 to 20, so 21 is a value that is never found. A hit is the first
            // matching record of the view from its start, wherever the handle stood before.
            const int u = g.bounded(1, 22);
            const auto it = std::find_if(view.begin(), view.end(), [&](int i) { return rows[i][0].toInt() == u; });
            EXPECT_EQ(h->locate("U", QByteArray::number(u), false, false), it != view.end());
            if (it != view.end())
                pos = int(it - view.begin());
        }
        // Checked after each step that gets here, including those that should not have moved. It
        // stops the test at the first disagreement, because each later step builds on the model's
        // position.
        ASSERT_EQ(h->recordNumber(), pos ? *pos + 1 : 0);
        if (pos) {
            // A fatal assertion inside a helper ends only the helper. This wrapper passes the
            // failure on, so the loop stops as well.
            ASSERT_NO_FATAL_FAILURE(expectFieldOfRow(*h, rows[view[*pos]], g));
        } else {
            ASSERT_THROW(h->asText("DATA"), TableError);
        }
    }
}

// Each test of the suite runs twice, with and without the three indexes, against the same model
// and the same random sequence.
INSTANTIATE_TEST_SUITE_P(IndexedOrNot, TableStoreModel, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "indexed" : "unindexed"; });

// A table written by another tool: text stored as TEXT beside BLOB, and
// rowids with gaps. Both storage classes match alike and record numbers
// count records, not rowids.
class TableStoreForeign : public TableStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TableStoreForeign, TextStoredAsTextMatchesAsBlobAndGapsDoNotCount)
{
    // SQLite creates a missing file but not a missing directory, so the folder is made first.
    QDir().mkpath(tmp.path() + "/OTHER");
    const QByteArray file = QFile::encodeName(native("OTHER", "T.DB"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t (U REAL, P REAL, C TEXT, DATA TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (GetParam()) {
        ASSERT_EQ(sqlite3_exec(db, "CREATE INDEX tc ON t (C)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    struct Row {
        qint64 rowid;
        QByteArray c;
        bool asText;
    };
    // Record numbers 1..7 at rowids with gaps.
    const Row rows[] = {{10, "alpha", true}, {20, "alpha", false}, {35, "Alphabet", true}, {36, "", true},
                        {50, "beta", false}, {51, "\xE1" "b", true}, {90, "alpine", true}};
    sqlite3_stmt* ins = nullptr;
    // The rowid is set by hand to leave the gaps, and U receives the same number, so that U and
    // the bookmark can be compared during the walks.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t (rowid, U, P, C, DATA) VALUES (?, ?, 1, ?, 'x')", -1, &ins, nullptr),
              SQLITE_OK);
    for (const Row& r : rows) {
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(ins);
        sqlite3_bind_int64(ins, 1, r.rowid);
        sqlite3_bind_int64(ins, 2, r.rowid);
        if (r.asText)
            sqlite3_bind_text(ins, 3, r.c.constData(), int(r.c.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(ins, 3, r.c.constData(), int(r.c.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(ins), SQLITE_DONE);
    }
    // The statement has to be finalized before the close; SQLite refuses to close a connection
    // that still has one open.
    sqlite3_finalize(ins);
    sqlite3_close(db);

    TableHandle h(layouts::bookTable());
    h.setDirectory(dir("OTHER"));
    h.setTableName("T.DB");
    h.open();
    EXPECT_EQ(h.recordCount(), 7);
    // Rowid 50 comes after 10, 20, 35 and 36, so it is record 5. The next record is rowid 51 with
    // number 6, which shows that the bookmark is the rowid and the record number is a count.
    h.gotoBookmark(50);
    EXPECT_EQ(h.recordNumber(), 5);
    EXPECT_TRUE(h.next());
    EXPECT_EQ(h.recordNumber(), 6);
    EXPECT_EQ(h.bookmark(), 51);

    struct Case {
        QByteArray filter;
        std::vector<qint64> rowids;
    };
    // For 'al*' OR 'beta' the order must be that of the table, 10, 20, 50, 90, while an index on C
    // would give "alpine" at 90 before "beta" at 50. A lone star takes every record, the blank one
    // included.
    const Case cases[] = {
        {"C='alpha'", {10, 20}},
        {"C='alp*'", {10, 20, 90}},
        {"C='Alp*'", {35}},
        {"C='al*' OR C='beta'", {10, 20, 50, 90}},
        {"C=''", {36}},
        {"C='\xE1*'", {51}},
        {"C='alpha' AND U=20", {20}},
        {"C='*'", {10, 20, 35, 36, 50, 51, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        h.setFilter(c.filter);
        h.setFiltered(true);
        ASSERT_EQ(h.recordCount(), int(c.rowids.size()));
        std::vector<qint64> seen;
        for (bool on = h.first(); on; on = h.next()) {
            EXPECT_EQ(h.recordNumber(), int(seen.size()) + 1);
            EXPECT_EQ(h.asInteger("U"), h.bookmark());
            seen.push_back(h.bookmark());
        }
        EXPECT_EQ(seen, c.rowids);
    }

    h.setFiltered(false);
    struct Find {
        QByteArray value;
        bool caseInsensitive, partial;
        qint64 rowid; // 0: not found
    };
    const Find finds[] = {
        {"alpha", false, false, 10}, {"ALPHA", true, false, 10}, {"alphab", true, true, 35},
        {"alpi", false, true, 90},   {"\xE1", false, true, 51},  {"beta", false, false, 50},
        {"gamma", true, true, 0},    {"", false, false, 36},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.value.toStdString());
        // Each search starts from the first record, rowid 10, so a miss must leave the bookmark at
        // 10. Where the hit is rowid 10 too, the returned value makes the difference.
        h.first();
        EXPECT_EQ(h.locate("C", f.value, f.caseInsensitive, f.partial), f.rowid != 0);
        EXPECT_EQ(h.bookmark(), f.rowid ? f.rowid : 10);
    }
    // The find walk over the same expression while filtering is off.
    h.setFilter("C='alp*'");
    std::vector<qint64> found;
    for (bool on = h.findFirst(); on; on = h.findNext())
        found.push_back(h.bookmark());
    // The search goes through the matches only, yet the number is counted in the whole table:
    // rowid 90 is record 7. The last, failed findNext kept that position, so findPrior goes back
    // to rowid 20, which is record 2.
    EXPECT_EQ(found, (std::vector<qint64>{10, 20, 90}));
    EXPECT_EQ(h.recordNumber(), 7);
    EXPECT_TRUE(h.findPrior());
    EXPECT_EQ(h.recordNumber(), 2);
}

INSTANTIATE_TEST_SUITE_P(IndexedOrNot, TableStoreForeign, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "indexed" : "unindexed"; });

// A wide field read once leaves the walks when no longer read, and every
// read still comes from the current row whichever fields the walk carries.
TEST_F(TableStoreTest, FieldsReadNowAndThenComeFromTheirRow)
{
    // With 300 rows the units run from 1 to 100. The second pass picks five units, 15 rows, which
    // lie partly together and partly far apart.
    const auto rows = bookRows(300);
    write("WIDE", "W.DB", layouts::bookTable(), rows, {"U"});
    TableHandle h(layouts::bookTable());
    h.setDirectory(dir("WIDE"));
    h.setTableName("W.DB");
    h.open();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) {
            h.setFilter("U=1 OR U=30 OR U=31 OR U=77 OR U=100");
            h.setFiltered(true);
        }
        int i = 0;
        for (bool on = h.first(); on; on = h.next(), ++i) {
            // The writer numbers rows from 1 in order, so the bookmark minus one is the index into
            // rows, with or without a filter.
            const int r = int(h.bookmark()) - 1;
            // The memo at a few rows only, the code at every row, the unit every third.
            if (i % 97 == 5) {
                ASSERT_EQ(h.memo("DATA"), rows[r][3].toByteArray());
            }
            ASSERT_EQ(h.asText("C"), rows[r][2].toByteArray());
            if (i % 3 == 0) {
                ASSERT_EQ(h.asInteger("U"), rows[r][0].toInt());
            }
        }
        EXPECT_EQ(i, h.recordCount());
        // And back again: prior walks read the same rows.
        for (bool on = true; on; on = h.prior()) {
            const int r = int(h.bookmark()) - 1;
            ASSERT_EQ(h.memo("DATA"), rows[r][3].toByteArray());
        }
        EXPECT_EQ(h.recordNumber(), 1);
    }
}

TEST_F(TableStoreTest, BookmarkUnderFilterLeadsToTheSameRecordInTheWholeTable)
{
    write("AKSHA", "AKS_K.DB", layouts::pictures(),
          {{QByteArray("383"), QVariant()}, {QByteArray("384"), QVariant()}, {QByteArray("385"), QVariant()},
           {QByteArray("386"), QVariant()}});
    TableHandle h(layouts::pictures());
    h.setDirectory(dir("AKSHA"));
    h.setTableName("AKS_K.DB");
    h.open();
    h.setFilter("NAME=385");
    h.setFiltered(true);
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.recordNumber(), 1);
    // Taken while the record is number 1 of a one-record view. The bookmark must name the record
    // itself, because in the whole table the same record is number 3.
    const core::Bookmark m = h.bookmark();
    ASSERT_NE(m, 0);
    h.setFiltered(false);
    h.setFilter("");
    EXPECT_EQ(h.asText("NAME"), QByteArray("383")); // the view change went to the first record
    h.gotoBookmark(m);
    h.freeBookmark(m);
    EXPECT_EQ(h.asText("NAME"), QByteArray("385"));
    EXPECT_EQ(h.recordNumber(), 3);
    EXPECT_EQ(h.recordCount(), 4);
    EXPECT_TRUE(h.next());
    EXPECT_EQ(h.asText("NAME"), QByteArray("386"));
    EXPECT_EQ(h.recordNumber(), 4);
    EXPECT_FALSE(h.next());
    EXPECT_TRUE(h.eof());
    // A bookmark outside the current view is refused and the position kept.
    h.setFilter("NAME=383");
    h.setFiltered(true);
    // The record is still in the file, but the filter NAME=383 hides it. Zero is the value for no
    // record and is refused as well. After both errors the handle still stands on "383".
    EXPECT_THROW(h.gotoBookmark(m), TableError);
    EXPECT_THROW(h.gotoBookmark(0), TableError);
    EXPECT_EQ(h.asText("NAME"), QByteArray("383"));
}

TEST_F(TableStoreTest, EofAndBofFollowTheMoves)
{
    auto h = openBook();
    // Unit 4 is rows 9 to 11. Standing on the third record is not yet the end for the loop below:
    // it takes a fourth, failed move to leave it, with eof set and the record number still 3. A
    // move back clears the flag.
    h->setFilter("U=4"); // 3 rows
    h->setFiltered(true);
    EXPECT_TRUE(h->first());
    EXPECT_TRUE(h->bof());
    EXPECT_FALSE(h->eof());
    int walked = 1;
    while (h->next())
        ++walked;
    EXPECT_EQ(walked, 3);
    EXPECT_TRUE(h->eof());
    EXPECT_FALSE(h->bof());
    EXPECT_EQ(h->recordNumber(), 3);
    EXPECT_TRUE(h->prior());
    EXPECT_FALSE(h->eof());
    EXPECT_TRUE(h->prior());
    // The first prior leads to record 2, the second to record 1 and the third fails, setting bof
    // without leaving the record.
    EXPECT_FALSE(h->prior());
    EXPECT_TRUE(h->bof());
    EXPECT_EQ(h->recordNumber(), 1);
}

// ------------------------------------------------------------- locate

class TableStoreLocate : public TableStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TableStoreLocate, ExactPartialAndCaseFolding)
{
    // N is the field searched. The literals are split, as in "\xC1" "b", because a hex escape
    // takes in every hex digit that follows and would swallow the letter.
    write("BOOKLIST", "T-AUTOR.DB", layouts::bookList(),
          {
              {QByteArray("a"), QByteArray("T12"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("a"), QByteArray("T120"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("b"), QByteArray("t7"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("b"), QByteArray("\xC1" "b"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("c"), QByteArray("\xE1" "B1"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("c"), QByteArray("x'*y"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
              {QByteArray("c"), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray(), QByteArray()},
          },
          GetParam() ? std::vector<const char*>{"N"} : std::vector<const char*>{});
    TableHandle h(layouts::bookList());
    h.setDirectory(dir("BOOKLIST"));
    h.setTableName("T-AUTOR.DB");
    h.open();

    struct Case {
        QByteArray value;
        bool caseInsensitive;
        bool partial;
        int record; // 1-based in the whole table; 0: not found
    };
    // Without regard to case "T" finds record 1, T12; with regard to case "t" goes past both T
    // codes to record 3. An exact "T1" finds nothing although two codes begin with it, and "T1200"
    // is longer than both. Neither the star nor the question mark works as a wildcard here.
    const Case cases[] = {
        {"T12", false, false, 1},
        {"T120", false, false, 2},
        {"T1", false, false, 0},
        {"T1", false, true, 1},
        {"T120", false, true, 2},
        {"T1200", false, true, 0},
        {"T7", false, false, 0},
        {"T7", true, false, 3},
        {"t", false, true, 3},
        {"T", true, true, 1},
        {"\xE1" "b1", true, false, 5},        // the letter folds, the high byte stays
        {"\xE1" "b", true, true, 5},
        {"\xC1" "B", true, true, 4},
        {"\xC1", false, true, 4},             // 0xC1 and 0xE1 are different codes, never folded
        {"\xE1" "B1", false, false, 5},
        {"x'*y", false, false, 6},
        {"x'*", false, true, 6},
        {"x'?", false, true, 0},
        {"", false, false, 7},                // the blank field
        {"", false, true, 1},                 // every value begins with nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toHex().toStdString() + (c.caseInsensitive ? " ci" : "") + (c.partial ? " partial" : ""));
        // Each case starts on record 2, so a miss must report 2 again. "T120" is record 2 itself,
        // and there only the return value tells a hit from a miss.
        h.first();
        h.next(); // a known position to see that a miss keeps it
        EXPECT_EQ(h.locate("N", c.value, c.caseInsensitive, c.partial), c.record != 0);
        EXPECT_EQ(h.recordNumber(), c.record ? c.record : 2);
    }

    // Only the current view is searched.
    h.setFilter("G='b'");
    h.setFiltered(true);
    EXPECT_FALSE(h.locate("N", "T12", false, false));
    EXPECT_TRUE(h.locate("n", "\xC1", false, true));
    EXPECT_EQ(h.recordNumber(), 2);
    EXPECT_THROW(h.locate("NOPE", "x", false, false), TableError);
}

TEST_P(TableStoreLocate, OnANumberField)
{
    write("SANAD", "MASADER.DB", layouts::sources(),
          {{5, QByteArray("five")}, {7, QByteArray("seven")}, {7, QByteArray("seven again")}},
          GetParam() ? std::vector<const char*>{"U"} : std::vector<const char*>{});
    TableHandle h(layouts::sources());
    h.setDirectory(dir("SANAD"));
    h.setTableName("MASADER.DB");
    h.open();
    // The text "7" is compared as a number, and the first of the two records with that unit is
    // taken. A text that is no number, as in the last search, counts as not found instead of
    // raising an error, and the position stays.
    EXPECT_TRUE(h.locate("U", "7", false, false));
    EXPECT_EQ(h.memo("TEXT"), QByteArray("seven"));
    EXPECT_FALSE(h.locate("U", "8", false, false));
    EXPECT_FALSE(h.locate("U", "seven", true, true));
    EXPECT_EQ(h.memo("TEXT"), QByteArray("seven"));
}

INSTANTIATE_TEST_SUITE_P(IndexedOrNot, TableStoreLocate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "indexed" : "unindexed"; });

// ------------------------------------------------------------- field reads

TEST_F(TableStoreTest, FieldReadsByKind)
{
    // The image has a single colour and is saved as PNG, which loses nothing, so one pixel can be
    // compared exactly after the round trip.
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buf, "PNG"));
    }
    // Three records for three cases: ordinary values with mixed line ends, fractions and empty
    // text, and missing values. Compression is switched off before the third, so packed and plain
    // memos lie in one table and the handle has to read both.
    tablewriter::TableWriter w(native("ALLDATA", "W1.DB"), layouts::workText());
    w.addRow({12.0, 300, QByteArray("K5"), 2, QByteArray("line one\r\nline two\nline three\rfour\r\n")});
    w.addRow({12.5, -2.5, QByteArray(" 42 "), -7, QByteArray()});
    w.setCompression(false);
    w.addRow({QVariant(), 1e20, QByteArray("x"), QVariant(), QByteArray("plain\r\n\r\nafter a blank line")});
    w.finish();
    // The first table stores its pictures compressed and has a second record whose bytes are no
    // picture. The next table holds the same PNG uncompressed.
    tablewriter::writeTable(native("AKSHA", "AKS_U.DB"), layouts::pictures(),
                            {{QByteArray("1"), png}, {QByteArray("2"), QByteArray("no picture")}});
    {
        tablewriter::TableWriter plain(native("AKSHA", "AKS_K.DB"), layouts::pictures());
        plain.setCompression(false);
        plain.addRow({QByteArray("1"), png});
        plain.finish();
    }

    TableHandle h(layouts::workText());
    h.setDirectory(dir("ALLDATA"));
    h.setTableName("W1.DB");
    h.open();
    // Unit is stored as the real number 12.0, but a whole number is read as text without a decimal
    // point.
    EXPECT_EQ(h.asText("U"), QByteArray("12"));
    EXPECT_EQ(h.asInteger("u"), 12);
    EXPECT_EQ(h.asInteger("P"), 300);
    EXPECT_EQ(h.asInteger("Jeld"), 2);
    EXPECT_EQ(h.asText("Jeld"), QByteArray("2"));
    // Line ends written as CR LF, as LF alone and as CR alone each part two lines, and the one at
    // the end of the text adds no empty line.
    EXPECT_EQ(h.memoLines("DATA"),
              (QList<QByteArray>{"line one", "line two", "line three", "four"}));
    EXPECT_FALSE(h.isNull("DATA"));
    EXPECT_THROW(h.asText("S"), TableError); // not in this layout
    EXPECT_THROW(h.asText(nullptr), TableError);

    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.asText("U"), QByteArray("12.5"));
    // Halves are rounded away from zero: 12.5 gives 13, and -2.5 in the next line gives -3. The
    // spaces around the code " 42 " do not keep it from being read as a number.
    EXPECT_EQ(h.asInteger("U"), 13);
    EXPECT_EQ(h.asInteger("P"), -3);
    EXPECT_EQ(h.asInteger("C"), 42);
    EXPECT_EQ(h.asInteger("Jeld"), -7);
    EXPECT_TRUE(h.isNull("DATA")); // packed empty text is still no text
    EXPECT_EQ(h.memo("DATA"), QByteArray());
    EXPECT_TRUE(h.memoLines("DATA").isEmpty());

    ASSERT_TRUE(h.next());
    // A missing value reads as empty text and as 0, so isNull() is the way to tell it from a real
    // zero.
    EXPECT_TRUE(h.isNull("U"));
    EXPECT_EQ(h.asText("U"), QByteArray());
    EXPECT_EQ(h.asInteger("U"), 0);
    EXPECT_EQ(h.asText("P"), QByteArray("1e+20"));
    EXPECT_EQ(h.asInteger("C"), 0); // "x" is no number
    EXPECT_TRUE(h.isNull("Jeld"));
    EXPECT_EQ(h.memo("DATA"), QByteArray("plain\r\n\r\nafter a blank line"));
    // An empty line in the middle of the text is kept, unlike the end of the last line in the
    // first record.
    EXPECT_EQ(h.memoLines("DATA"), (QList<QByteArray>{"plain", "", "after a blank line"}));

    for (const char* table : {"AKS_U.DB", "AKS_K.DB"}) {
        TableHandle p(layouts::pictures());
        p.setDirectory(dir("AKSHA"));
        p.setTableName(table);
        p.open();
        const QImage got = p.picture("AKSHA");
        ASSERT_FALSE(got.isNull()) << table;
        EXPECT_EQ(got.size(), QSize(7, 5));
        EXPECT_EQ(got.pixel(3, 2), qRgb(10, 200, 30));
        // Only the first table has a second record. Bytes that are no picture give a null image,
        // not an error, so the caller has to test the image.
        if (p.next()) {
            EXPECT_TRUE(p.picture("AKSHA").isNull());
        }
    }
}

TEST_F(TableStoreTest, BrokenCompressedFieldIsATableError)
{
    // Packing 4000 equal bytes and cutting ten from the end leaves a value that starts like a
    // compressed one but cannot be unpacked in full.
    QByteArray broken = core::compressField(QByteArray(4000, 'z'));
    broken.chop(10);
    {
        tablewriter::TableWriter w(native("SUBJECTS", "TXTSUBF.DB"), layouts::topicTexts());
        w.setCompression(false); // store the damaged bytes as they are
        w.addRow({QByteArray("1"), broken});
        w.finish();
    }
    TableHandle h(layouts::topicTexts());
    h.setDirectory(dir("SUBJECTS"));
    h.setTableName("TXTSUBF.DB");
    h.open();
    // The damage stays with the one field: the table opens, the memo throws, and the other field
    // of the same record can still be read.
    EXPECT_THROW(h.memo("matn"), TableError);
    EXPECT_EQ(h.asText("ADRES"), QByteArray("1"));
}

TEST_F(TableStoreTest, HugeMemoCompressedAndPlain)
{
    QByteArray text;
    const QByteArray line = QByteArray("\xC7\xE1\xE3 line of a long commentary ") + "\r\n";
    // Adding the current length to each line keeps the lines from being alike, so a piece lost,
    // repeated or moved while reading would show. The text grows to at least 20 MiB.
    while (text.size() < 20 * 1024 * 1024)
        text += line + QByteArray::number(text.size());
    {
        tablewriter::TableWriter w(native("ALLDATA", "BIG.DB"), layouts::workText());
        w.addRow({1, 1, QByteArray("K1"), 1, text});
        w.setCompression(false);
        w.addRow({1, 2, QByteArray("K1"), 1, text});
        w.finish();
    }
    TableHandle h(layouts::workText());
    h.setDirectory(dir("ALLDATA"));
    h.setTableName("BIG.DB");
    h.open();
    h.setFilter("U=1");
    h.setFiltered(true);
    ASSERT_EQ(h.recordCount(), 2);
    // The first record is packed and the second is stored plain; both must give back the same
    // bytes.
    EXPECT_EQ(h.memo("DATA"), text);
    ASSERT_TRUE(h.findNext());
    EXPECT_EQ(h.memo("DATA"), text);
    // Each round of building ends with a number, not a line break. The last line is therefore
    // unfinished, and there is one line more than there are breaks.
    EXPECT_EQ(h.memoLines("DATA").size(), text.count("\r\n") + 1);
}

// ------------------------------------------------------------- notifications

TEST_F(TableStoreTest, NotificationsAndDisabledControls)
{
    write("VELMDATA", "VELMDATA.DB", layouts::bookTable(), bookRows());
    TableHandle h(layouts::bookTable());
    // The spies are attached before the open, because opening sends a scroll of its own for the
    // first record.
    QSignalSpy opened(&h, &TableHandle::afterOpen);
    QSignalSpy closed(&h, &TableHandle::afterClose);
    QSignalSpy scrolled(&h, &TableHandle::afterScroll);
    std::vector<QByteArray> shown; // what a bound view would show after each scroll
    // The listener reads a field from inside the notification, so the handle must already stand on
    // the new record when it sends one. The count is asked first because reading from an empty
    // view throws.
    QObject::connect(&h, &TableHandle::afterScroll, [&] { shown.push_back(h.recordCount() ? h.asText("DATA") : "-"); });
    h.setDirectory(dir("VELMDATA"));
    h.setTableName("VELMDATA.DB");

    h.open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(scrolled.count(), 1);
    h.next();
    h.prior();
    EXPECT_FALSE(h.prior()); // no move, no notification
    EXPECT_EQ(scrolled.count(), 3);
    h.setFilter("U=2");
    h.setFiltered(true); // view change
    h.setFilter("U=-1"); // empty view
    // Three so far from the open, next() and prior(). Setting U=2 with filtering off adds none,
    // switching it on adds the fourth, and the change to U=-1 adds the fifth although its view is
    // empty.
    EXPECT_EQ(scrolled.count(), 5);
    EXPECT_EQ(shown, (std::vector<QByteArray>{"r0", "r1", "r0", "r3", "-"}));

    // Done before the counter is cleared, since this change of view sends a scroll too.
    h.setFiltered(false);
    scrolled.clear();
    // The calls are counted, so two disables need two enables. The ten moves and the locate in
    // between are held back and come out as a single notification at the outer enable, when the
    // listener sees only the final record, "r20".
    h.disableControls();
    h.disableControls();
    EXPECT_TRUE(h.controlsDisabled());
    for (int i = 0; i < 10; ++i)
        h.next();
    h.locate("DATA", "r20", false, false);
    h.enableControls(); // still inside the outer pair
    EXPECT_EQ(scrolled.count(), 0);
    h.enableControls();
    EXPECT_FALSE(h.controlsDisabled());
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(shown.back(), QByteArray("r20"));
    h.enableControls(); // unbalanced: nothing
    EXPECT_EQ(scrolled.count(), 1);

    h.close();
    EXPECT_EQ(closed.count(), 1);
    // Closing a handle that is already closed sends no second notification.
    h.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(TableStoreTest, ASingleListenerHearsEveryMoveAndNoneAfterDisconnecting)
{
    auto h = openBook();
    int heard = 0;
    const auto connection = QObject::connect(h.get(), &TableHandle::afterScroll, [&] { ++heard; });
    h->next();
    h->locate("DATA", "r5", false, false);
    h->first();
    // One each for next(), locate() and first(), all of which changed the record.
    EXPECT_EQ(heard, 3);
    QObject::disconnect(connection);
    h->next();
    EXPECT_EQ(heard, 3);
    QSignalSpy again(h.get(), &TableHandle::afterScroll);
    h->next();
    h->setFilter("U=3");
    h->setFiltered(true);
    // One for next() and one for switching the filter on. Setting the expression while filtering
    // is off changes no view and sends nothing.
    EXPECT_EQ(again.count(), 2);
    EXPECT_EQ(heard, 3);
}

TEST_F(TableStoreTest, AListenerConnectedAfterAWalkHearsTheMovesFromThen)
{
    auto h = openBook();
    // Both walks run with nobody connected. With an empty expression findNext() moves like next(),
    // so the second loop also goes through all 60 rows.
    while (h->next()) {
    }
    h->first();
    while (h->findNext()) {
    }
    int heard = 0;
    // A handle that saves itself work while nobody listens must notice the new listener. The three
    // moves after this are each heard, and they lead to record 3.
    QObject::connect(h.get(), &TableHandle::afterScroll, [&] { ++heard; });
    h->first();
    h->next();
    h->findNext();
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(h->recordNumber(), 3);
}

TEST_F(TableStoreTest, RepeatedTextsReadAloneAndUnchangedByTheCaller)
{
    // Codes repeat over three rows each: a walk reads the same bytes again.
    const auto rows = bookRows();
    auto h = openBook();
    QByteArray kept = h->asText("C");
    // Writing to the returned array must change only the caller's copy; the next read of the same
    // field still gives "K1".
    kept[0] = 'X';
    EXPECT_EQ(h->asText("C"), rows[0][2].toByteArray());
    // A caller's field name in a buffer it rewrites between reads.
    char name[8] = "C";
    int i = 0;
    for (bool on = h->first(); on; on = h->findNext(), ++i) {
        // The pointer stays the same while the name behind it changes from "C" to "DATA". A handle
        // that remembered fields by address alone would give the wrong one, so the characters have
        // to be compared.
        std::strcpy(name, "C");
        QByteArray code = h->asText(name);
        ASSERT_EQ(code, rows[std::size_t(i)][2].toByteArray());
        code.append('!');
        std::strcpy(name, "DATA");
        ASSERT_EQ(h->asText(name), rows[std::size_t(i)][3].toByteArray());
        ASSERT_EQ(h->asText("C"), rows[std::size_t(i)][2].toByteArray());
    }
    EXPECT_EQ(i, 60);
    // The failed last find sets the end flag and leaves the handle on row 59, whose text can still
    // be read.
    EXPECT_TRUE(h->eof());
    EXPECT_EQ(h->asText("DATA"), rows[59][3].toByteArray());
}

// ------------------------------------------------------------- read-only

TEST_F(TableStoreTest, NothingIsEverWrittenOrCreated)
{
    // Characters that mean something in a file: URI live in the path.
    const QString sub = "DATA %41 ?x=1 #frag";
    // The folder name contains "%41", "?" and "#", so a path put into a file address without
    // escaping would lead elsewhere or lose its end.
    tablewriter::writeTable(native(sub, "VELMDATA.DB"), layouts::bookTable(), bookRows(), {"U"});
    tablewriter::writeTable(native(sub, "MORE.DB"), layouts::bookTable(), bookRows(15));
    const auto before = snapshot();
    // Two tables and the folder that holds them.
    ASSERT_EQ(before.size(), 3u);

    // Two handles have the same file open at once, so either one could disturb the other if it
    // locked or wrote anything.
    TableHandle a(layouts::bookTable());
    TableHandle b(layouts::bookTable());
    for (TableHandle* h : {&a, &b}) {
        h->setDirectory(dir(sub));
        h->setTableName("VELMDATA.DB");
        h->open();
    }
    for (int round = 0; round < 3; ++round) {
        for (TableHandle* h : {&a, &b}) {
            h->setFilter("U=" + QByteArray::number(round + 2));
            h->setFiltered(true);
            h->recordCount();
            h->findFirst();
            while (h->findNext())
                h->memoLines("DATA");
            // After the find loop the handle stands on the last record of the unit. Filtering is
            // switched off before the bookmark is used, so the record is sure to be in view.
            const auto m = h->bookmark();
            h->setFiltered(false);
            h->setFilter("P=2 OR C='K3'");
            h->gotoBookmark(m);
            h->recordNumber();
            h->findPrior();
            h->locate("DATA", "R1", true, true);
            h->locate("C", "K1", false, false);
            h->first();
            while (h->next())
                h->asInteger("P");
            h->prior();
            h->asText("C");
            h->isNull("DATA");
            h->disableControls();
            h->enableControls();
        }
        // The second handle changes tables between rounds, to MORE.DB, back to VELMDATA.DB and to
        // MORE.DB again, while the first stays open. MORE.DB has 15 rows, units 1 to 5, so the
        // filters for units 2 to 4 find records there too.
        b.close();
        b.setTableName(round % 2 ? "VELMDATA.DB" : "MORE.DB");
        b.open();
    }
    EXPECT_EQ(a.recordCount(), 60);
    a.close();
    b.close();
    // Compared after both handles are closed, so traces left by closing would be seen as well.
    EXPECT_EQ(snapshot(), before);
}

// ------------------------------------------------------------- writer

TEST_F(TableStoreTest, WriterRefusesToOverwriteUnlessTold)
{
    // The second write names the same file and must fail. Only the explicit Replace goes through,
    // so in the end the table holds the row with "three".
    write("SANAD", "MASADER.DB", layouts::sources(), {{1, QByteArray("one")}});
    EXPECT_THROW(write("SANAD", "MASADER.DB", layouts::sources(), {{2, QByteArray("two")}}), tablewriter::WriterError);
    tablewriter::writeTable(native("SANAD", "MASADER.DB"), layouts::sources(), {{3, QByteArray("three")}}, {},
                            tablewriter::Existing::Replace);
    EXPECT_THROW(tablewriter::writeTable(native("SANAD", "X.DB"), layouts::sources(), {{1}}),
                 tablewriter::WriterError); // too few values
    EXPECT_THROW(tablewriter::writeTable(native("SANAD", "Y.DB"), layouts::sources(), {{QByteArray("1"), QByteArray()}}),
                 tablewriter::WriterError); // bytes for a number
    // A short field holds at most 32767, so 40000 has to be refused, not cut down to fit.
    EXPECT_THROW(tablewriter::writeTable(native("SANAD", "Z.DB"), layouts::workText(),
                                         {{1, 1, QByteArray(), 40000, QByteArray()}}),
                 tablewriter::WriterError); // out of the short range
    {
        // The writer leaves its scope without finish(), so the row already added must not turn
        // into a table.
        tablewriter::TableWriter abandoned(native("SANAD", "ABANDONED.DB"), layouts::sources());
        abandoned.addRow({1, QByteArray("x")});
    }
    // Failed and abandoned tables leave nothing behind, not even temporary files.
    EXPECT_EQ(QDir(tmp.path() + "/SANAD").entryList(QDir::Files | QDir::Hidden), QStringList{"MASADER.DB"});

    TableHandle h(layouts::sources());
    h.setDirectory(dir("SANAD"));
    h.setTableName("MASADER.DB");
    h.open();
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.memo("TEXT"), QByteArray("three"));
}

} // namespace
