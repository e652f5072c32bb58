/*
 * Turns rows of variant values into one table file, either a SQLite database or a Paradox table,
 * with the format fixed when a writer is constructed. The SQLite path opens a temporary database
 * beside the target, binds each row to one prepared insert inside a single transaction, and on
 * finishing commits, builds the indexes and renames the file into place. The Paradox path hands
 * its rows to a ParadoxWriter and writes to the target only on finishing. Rows and index requests
 * have to come before the finish. Errors surface as WriterError carrying the target path, and an
 * unfinished SQLite run is discarded with its temporary file.
 */
#include "table-writer/table_writer.h"

#include "core/cleanup_on_throw.h"
#include "core/compressed_field.h"
#include "core/filter.h"
#include "table-writer/paradox_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tablewriter {

namespace {

constexpr const char* kTableName = "records";

// Checked by stored type because QVariant would also convert a string such as "12" or a bool to a
// number; those are refused here.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

std::optional<Format>& chosenFormat()
{
    // Empty until a format is set or first asked for, which lets defaultFormat() tell "not chosen
    // yet" from either format.
    static std::optional<Format> format;
    return format;
}

// The Paradox field of each layout field.
std::vector<PxField> paradoxFields(const core::RecordLayout& layout)
{
    std::vector<PxField> out;
    for (const core::FieldDef& f : layout.fields) {
        switch (f.kind) {
        case core::FieldKind::Number: out.push_back({f.name, PxType::Number, 8}); break;
        case core::FieldKind::Short: out.push_back({f.name, PxType::Short, 2}); break;
        // A text field without a size of its own starts at 20 bytes.
        case core::FieldKind::Text: out.push_back({f.name, PxType::Alpha, f.size > 0 ? f.size : 20}); break;
        case core::FieldKind::Memo: out.push_back({f.name, PxType::Memo, f.size + 10}); break;
        // Both compressed kinds become Blob fields, whether or not compression is on for the rows.
        case core::FieldKind::CompressedMemo:
        case core::FieldKind::CompressedGraphic: out.push_back({f.name, PxType::Blob, f.size + 10}); break;
        }
    }
    return out;
}

} // namespace

Format defaultFormat()
{
    // The environment is read at most once; the answer is then kept, so later changes to the
    // variable have no effect. A later setDefaultFormat() still wins, but only for writers
    // constructed after it.
    if (!chosenFormat())
        chosenFormat() = qgetenv("TALVERAN_TABLE_FORMAT") == "paradox" ? Format::Paradox : Format::Sqlite;
    return *chosenFormat();
}

void setDefaultFormat(Format format) { chosenFormat() = format; }

struct TableWriter::Impl {
    QString target;
    // Held by reference, so the layout must outlive the writer.
    const core::RecordLayout& layout;
    Existing existing;
    QString tempPath;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool compress = true;
    bool finished = false;
    qint64 rows = 0;
    std::vector<const char*> indexes;
    std::unique_ptr<ParadoxWriter> paradox;

    Impl(const QString& path, const core::RecordLayout& l, Existing e) : target(path), layout(l), existing(e) {}

    // Only throws; closing the database and removing the temporary file is left to the scope
    // guards and the destructor.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw WriterError("table writer " + target.toStdString() + ": " + what);
    }
    // Reads the message from the open connection, so it must run before discard() closes it.
    [[noreturn]] void failSql(const char* doing) const
    {
        fail(std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
    }

    void exec(const QByteArray& sql, const char* doing)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = err ? err : "";
            // Freed before fail() throws, with the text already copied into why; otherwise the
            // message would leak.
            sqlite3_free(err);
            fail(std::string(doing) + ": " + why);
        }
    }

    // Finalizes the statement before closing its connection, and closes before removing the file.
    // Each handle and the path are cleared on the way, so a second call, such as the destructor's
    // after a failed finish(), does nothing.
    void discard()
    {
        sqlite3_finalize(insert);
        insert = nullptr;
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
        if (!tempPath.isEmpty())
            QFile::remove(tempPath);
        tempPath.clear();
    }

    QByteArray bytesOf(const QVariant& v, const core::FieldDef& f) const
    {
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            // Checked before the conversion because toLatin1() would silently put a substitute in
            // place of a character it cannot hold. U+00E9 passes as the byte 0xE9, U+0101 fails.
            for (QChar c : s)
                if (c.unicode() > 0xFF)
                    fail(std::string("field ") + f.name + ": a character above U+00FF is no display-font code");
            return s.toLatin1();
        }
        fail(std::string("field ") + f.name + ": bytes or text expected, got " + v.typeName());
    }

    // index counts from 1, as SQLite numbers its parameters.
    void bindValue(int index, const QVariant& v, const core::FieldDef& f)
    {
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(insert, index);
        } else {
            switch (f.kind) {
            case core::FieldKind::Number:
                if (!isNumeric(v))
                    fail(std::string("field ") + f.name + ": a number expected, got " + v.typeName());
                rc = sqlite3_bind_double(insert, index, v.toDouble());
                break;
            case core::FieldKind::Short: {
                bool ok = false;
                const qlonglong n = v.toLongLong(&ok);
                // The conversion to an integer rounds, so comparing back catches fractions: 2.5
                // becomes 3, differs from 2.5 and is refused, while 12.0 passes as 12.
                if (!isNumeric(v) || !ok || double(n) != v.toDouble() || n < -32768 || n > 32767)
                    fail(std::string("field ") + f.name + ": a 16-bit integer expected");
                rc = sqlite3_bind_int64(insert, index, n);
                break;
            }
            case core::FieldKind::Text:
            case core::FieldKind::Memo:
            case core::FieldKind::CompressedMemo:
            case core::FieldKind::CompressedGraphic: {
                QByteArray b = bytesOf(v, f);
                const bool packed =
                    f.kind == core::FieldKind::CompressedMemo || f.kind == core::FieldKind::CompressedGraphic;
                if (packed && compress)
                    b = core::compressField(b);
                // An empty value is stored as a zero-length blob, which stays distinct from NULL.
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is gone before
                // the statement is stepped.
                rc = b.isEmpty() ? sqlite3_bind_zeroblob(insert, index, 0)
                                 : sqlite3_bind_blob64(insert, index, b.constData(), sqlite3_uint64(b.size()),
                                                       SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            failSql("binding a value");
    }
};

TableWriter::TableWriter(const QString& path, const core::RecordLayout& layout, Existing existing)
    : d(std::make_unique<Impl>(path, layout, existing))
{
    const QFileInfo info(path);
    if (info.exists() && existing == Existing::Refuse)
        d->fail("the file exists already");
    if (!QDir().mkpath(info.absolutePath()))
        d->fail("cannot create the directory");
    if (defaultFormat() == Format::Paradox) {
        // 16 KiB blocks: a table of the format holds at most 65535 of them,
        // and the concordance at scale 20 needs more than 4 KiB ones give.
        d->paradox = std::make_unique<ParadoxWriter>(paradoxFields(layout), 16);
        return;
    }

    // Created in the target's own directory so that the rename in finish() stays within one file
    // system.
    QTemporaryFile temp(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    // The file must survive the end of this constructor; from here on discard() is what removes
    // it.
    temp.setAutoRemove(false);
    if (!temp.open())
        d->fail("cannot create a temporary file");
    d->tempPath = temp.fileName();
    temp.close();

    // A failed run leaves neither the temporary file nor an open connection.
    const core::CleanupOnThrow discardOnFailure([this] { d->discard(); });
    // The guard above is needed because the destructor does not run when a constructor throws. A
    // failed open can still leave a handle, which supplies the error message and is then closed by
    // discard().
    if (sqlite3_open_v2(QFile::encodeName(d->tempPath).constData(), &d->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        d->failSql("opening the temporary file");
    // Nothing to recover: a failed run is thrown away as a whole.
    d->exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", "setting up");
    QByteArray create = QByteArray("CREATE TABLE ") + kTableName + " (";
    QByteArray insert = QByteArray("INSERT INTO ") + kTableName + " VALUES (";
    // Columns and placeholders grow together: two fields give two column definitions and "VALUES
    // (?, ?)", so parameter i + 1 belongs to layout field i.
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i) {
            create += ", ";
            insert += ", ";
        }
        create += core::quoteSqlIdentifier(layout.fields[i].name) + " " + core::sqlType(layout.fields[i].kind);
        insert += "?";
    }
    d->exec(create + ")", "creating the table");
    if (sqlite3_prepare_v2(d->db, (insert + ")").constData(), -1, &d->insert, nullptr) != SQLITE_OK)
        d->failSql("preparing the insert");
    // One transaction spans all the rows and ends with the COMMIT in finish().
    d->exec("BEGIN", "starting the transaction");
}

TableWriter::~TableWriter()
{
    if (!d->finished)
        d->discard();
}

void TableWriter::setCompression(bool on) { d->compress = on; }

void TableWriter::addRow(const QVariantList& values)
{
    if (d->finished || (!d->db && !d->paradox))
        d->fail("the table is finished");
    if (std::size_t(values.size()) != d->layout.fields.size())
        d->fail("row " + std::to_string(d->rows + 1) + " has " + std::to_string(values.size()) + " values for " +
                std::to_string(d->layout.fields.size()) + " fields");
    if (d->paradox) {
        QVariantList stored = values;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const core::FieldKind kind = d->layout.fields[std::size_t(i)].kind;
            const bool packed = kind == core::FieldKind::CompressedMemo || kind == core::FieldKind::CompressedGraphic;
            // Packed here, before the row goes to the ParadoxWriter. Null values are skipped so
            // that they stay NULL instead of becoming compressed empty data.
            if (packed && d->compress && !stored[i].isNull())
                stored[i] = core::compressField(d->bytesOf(stored[i], d->layout.fields[std::size_t(i)]));
        }
        try {
            d->paradox->addRecord(stored);
        } catch (const WriterError& e) {
            // Thrown again through fail() so that the message names the target file.
            d->fail(e.what());
        }
        ++d->rows;
        return;
    }
    // A statement that has been stepped must be reset before it accepts new bindings. Every
    // parameter is bound again below, so nothing carries over from the previous row.
    sqlite3_reset(d->insert);
    for (qsizetype i = 0; i < values.size(); ++i)
        d->bindValue(int(i) + 1, values[i], d->layout.fields[std::size_t(i)]);
    if (sqlite3_step(d->insert) != SQLITE_DONE)
        d->failSql("inserting a row");
    ++d->rows;
}

// An unknown field fails at once, while the index itself waits for finish(). The layout's own name
// pointer is kept, so the caller's string need not last. Only the SQLite path uses the list.
void TableWriter::createIndex(const char* field)
{
    const core::FieldDef* f = d->layout.field(field);
    if (!f)
        d->fail(std::string("no field ") + (field ? field : "") + " to index");
    d->indexes.push_back(f->name);
}

void TableWriter::finish()
{
    if (d->finished)
        return;
    if (d->paradox) {
        if (d->existing == Existing::Refuse && QFileInfo::exists(d->target))
            d->fail("the file appeared while it was being written");
        d->paradox->write(d->target, QFileInfo(d->target).completeBaseName().toLatin1());
        // Released only once the write has succeeded; from then on addRow() refuses further rows.
        d->paradox.reset();
        d->finished = true;
        return;
    }
    if (!d->db)
        d->fail("the table was abandoned");
    const core::CleanupOnThrow discardOnFailure([this] { d->discard(); });
    // The insert is finalized before the commit and the close, so no statement keeps the
    // connection alive.
    sqlite3_finalize(d->insert);
    d->insert = nullptr;
    d->exec("COMMIT", "committing");
    for (const char* name : d->indexes) {
        const QByteArray col = core::quoteSqlIdentifier(name);
        // The index on a field U is named records_U; IF NOT EXISTS lets the same field be
        // requested twice.
        d->exec("CREATE INDEX IF NOT EXISTS " + core::quoteSqlIdentifier(QByteArray(kTableName) + "_" + name) +
                    " ON " + kTableName + " (" + col + ")",
                "creating an index");
    }
    d->exec("ANALYZE", "gathering statistics");
    if (sqlite3_close_v2(d->db) != SQLITE_OK)
        d->failSql("closing");
    // Cleared so that the guard, should a later step fail, removes the file without closing the
    // connection a second time.
    d->db = nullptr;
    // Repeats the constructor's check, since the target may have been created during the run and
    // the rename could replace it.
    if (d->existing == Existing::Refuse && QFileInfo::exists(d->target))
        d->fail("the file appeared while it was being written");
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(d->tempPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(d->target).toStdString()), ec);
    if (ec)
        d->fail("cannot move the finished file into place: " + ec.message());
    // The temporary name no longer exists after the rename, so discard() is left with nothing to
    // remove.
    d->tempPath.clear();
    d->finished = true;
}

qint64 TableWriter::rowCount() const { return d->rows; }

void writeTable(const QString& path, const core::RecordLayout& layout, const std::vector<QVariantList>& rows,
                const std::vector<const char*>& indexes, Existing existing)
{
    // If a row or index fails, the exception destroys w, whose destructor abandons the table.
    TableWriter w(path, layout, existing);
    for (const QVariantList& row : rows)
        w.addRow(row);
    for (const char* f : indexes)
        w.createIndex(f);
    w.finish();
}

} // namespace tablewriter
