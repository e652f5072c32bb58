#include "core/table_store.h"

#include "platform/paths.h"
#include "core/cleanup_on_throw.h"
#include "core/compressed_field.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QUrl>
#include <QtAlgorithms>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace core {

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

constexpr const char* kFoldMatch = "talveran_fold_match";
constexpr qint64 kLowestRowid = std::numeric_limits<qint64>::min();
constexpr std::size_t kLocateCacheSize = 8;
constexpr std::size_t kCountCacheSize = 256;
constexpr std::size_t kIdleStatements = 32;

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// talveran_fold_match(column, value, partial): the column equals (or, with
// partial, begins with) value when ASCII letters are compared without case.
// Every other byte compares exactly, as the display-font codes require.
void foldMatch(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* a = static_cast<const unsigned char*>(sqlite3_value_blob(argv[0]));
    const int na = sqlite3_value_bytes(argv[0]);
    const auto* b = static_cast<const unsigned char*>(sqlite3_value_blob(argv[1]));
    const int nb = sqlite3_value_bytes(argv[1]);
    const bool partial = sqlite3_value_int(argv[2]) != 0;
    if (partial ? na < nb : na != nb) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    for (int i = 0; i < nb; ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

// A table name names one file in the table's directory: no separator, no
// drive or stream colon, no NUL and no name of dots only ("..", "."), so a
// name taken from data can never reach a file outside that directory.
bool isPlainFileName(const QString& name)
{
    bool onlyDots = true;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.isNull())
            return false;
        onlyDots = onlyDots && (c == QLatin1Char('.') || c == QLatin1Char(' '));
    }
    return !onlyDots;
}

// SQLite reads the path of a file: URI with percent escapes, so "%", "?"
// and "#" in a directory name must not end or bend the path.
QByteArray fileUri(const QString& absolutePath)
{
    const QString path = QDir::fromNativeSeparators(absolutePath);
    // Letters, digits and "-._~" stay as they are; so do "/" and a drive's ":".
    const QByteArray encoded = QUrl::toPercentEncoding(path, "/:");
    return (path.startsWith(QLatin1Char('/')) ? "file://" : "file:///") + encoded + "?mode=ro&immutable=1";
}

QByteArray formatNumber(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QByteArray::number(static_cast<qint64>(v));
    return QByteArray::number(v, 'g', 15);
}

qint64 roundToInteger(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return std::llround(v);
}

QByteArray countKey(const SqlCondition& c)
{
    QByteArray key = c.sql;
    for (const SqlValue& v : c.values) {
        key += '\0';
        if (const auto* i = std::get_if<qint64>(&v))
            key += 'i' + QByteArray::number(*i);
        else if (const auto* r = std::get_if<double>(&v))
            key += 'r' + QByteArray::number(*r, 'g', 17);
        else
            key += 'b' + QByteArray::number(std::get<QByteArray>(v).size()) + ':' + std::get<QByteArray>(v);
    }
    return key;
}

} // namespace

// A statement taken from the handle's pool, with its SQL text to give it
// back by and, for statements whose rows become the current record, the
// fields it selects (bit i: field i of the layout).
struct Slot {
    Stmt stmt;
    QByteArray sql;
    quint64 cols = 0;
};

// The statements that walk one condition (the view's filter, or the find
// expression while filtering is off). Each is prepared once and keeps its
// condition's values bound; only the rowid is bound per move.
struct Cursor {
    SqlCondition cond;
    Slot fwd;   // rowid >= ? ascending: next, first
    Slot back;  // rowid <= ? descending: prior
    Slot point; // rowid = ?: bookmarks
    Slot upTo;  // count(*) with rowid <= ?: record number
    Slot last;  // max(rowid): where a forward walk stood when it ran out
    Slot head;  // min(rowid): the same for a backward walk
};

struct TableHandle::Impl {
    TableHandle* q;
    const RecordLayout& layout;
    QString dir;
    QString name;

    sqlite3* db = nullptr;
    QByteArray table;  // quoted name of the one table in the file
    QByteArray select; // "SELECT rowid, <fields> FROM <table>"
    quint64 allFields = 0;
    // The fields the walking statements carry: those read so far. A walk that
    // reads one field then costs what a query of that one column costs; the
    // first read of another field fetches the row whole once and widens the
    // set for the statements prepared from then on.
    quint64 wanted = 0;

    QByteArray filterText;
    bool filterBlank = true; // the expression holds nothing but blanks
    bool filtered = false;
    std::unique_ptr<Cursor> view;
    std::unique_ptr<Cursor> find; // only while filtering is off and the expression is not empty

    // Current record: its rowid, and the statement whose current row it is
    // (null when it must be fetched again before a field read).
    bool hasCur = false;
    qint64 cur = 0;
    // cur is still to be read from the row of active. A walk never needs the
    // rowid of the record it passes, so it is read only when asked for or
    // before active leaves the row. Whoever resets active first calls rowid().
    bool curPending = false;
    sqlite3_stmt* active = nullptr;
    quint64 activeCols = 0;
    quint64 cachedCols = 0; // column of cachedField in a statement selecting cachedCols
    int cachedField = -1;
    int cachedCol = 0;
    int recNo = 0; // 0: not known, counted on demand
    bool atEof = true;
    bool atBof = true;
    int disabled = 0;

    Stmt pointAny;
    std::vector<std::pair<QByteArray, Stmt>> locates;
    // Prepared statements not in use, by SQL text. Filters of one form differ
    // only in their bound values, so a new view mostly reuses statements.
    std::multimap<QByteArray, Stmt> idle;
    std::map<QByteArray, int> counts;
    int lastField = -1;

    Impl(TableHandle* owner, const RecordLayout& l) : q(owner), layout(l) {}

    std::string label() const { return "table " + (dir + name).toStdString(); }
    [[noreturn]] void fail(const std::string& what) const { throw TableError(label() + ": " + what); }
    [[noreturn]] void failSql(const char* doing) const
    {
        fail(std::string(doing) + " failed: " + (db ? sqlite3_errmsg(db) : "no database"));
    }

    void requireOpen() const
    {
        if (!db)
            fail("the table is not open");
    }

    // The first query of a file: SQLite only now finds out whether the file
    // is a database at all.
    sqlite3_stmt* prepareOrNotATable(const QByteArray& sql) const
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            const int code = sqlite3_errcode(db) & 0xFF;
            if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
                fail(std::string("the file is not a table file (") + sqlite3_errmsg(db) + ")");
            failSql("reading the table list");
        }
        return s;
    }

    sqlite3_stmt* prepare(const QByteArray& sql) const
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(s);
            failSql("preparing a query");
        }
        return s;
    }

    void bind(sqlite3_stmt* s, int index, const SqlValue& v) const
    {
        int rc;
        if (const auto* i = std::get_if<qint64>(&v)) {
            rc = sqlite3_bind_int64(s, index, *i);
        } else if (const auto* r = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(s, index, *r);
        } else {
            const QByteArray& b = std::get<QByteArray>(v);
            // A null pointer would bind NULL; an empty value is zero bytes.
            rc = b.isEmpty() ? sqlite3_bind_zeroblob(s, index, 0)
                             : sqlite3_bind_blob64(s, index, b.constData(), sqlite3_uint64(b.size()),
                                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            failSql("binding a value");
    }

    void bindAll(sqlite3_stmt* s, const std::vector<SqlValue>& values, int first) const
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(s, first + int(i), values[i]);
    }

    bool step(sqlite3_stmt* s) const
    {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        failSql("reading the table");
    }

    qint64 rowid()
    {
        if (curPending) {
            cur = sqlite3_column_int64(active, 0);
            curPending = false;
        }
        return cur;
    }

    // The statement is about to be reset: the current row must not be read from it.
    void release(sqlite3_stmt* s)
    {
        if (active == s) {
            rowid();
            active = nullptr;
        }
        sqlite3_reset(s);
    }

    QByteArray selectFor(quint64 cols) const
    {
        QByteArray sql = "SELECT rowid";
        for (std::size_t i = 0; i < layout.fields.size(); ++i)
            if (cols & (quint64(1) << i))
                sql += ", " + quoteSqlIdentifier(layout.fields[i].name);
        return sql + " FROM " + table;
    }

    void take(Slot& slot, QByteArray sql)
    {
        auto it = idle.find(sql);
        if (it != idle.end()) {
            slot.stmt = std::move(it->second);
            idle.erase(it);
        } else {
            slot.stmt.reset(prepare(sql));
        }
        slot.sql = std::move(sql);
    }

    void giveBack(Slot& slot)
    {
        if (!slot.stmt)
            return;
        if (active == slot.stmt.get()) {
            rowid();
            active = nullptr;
        }
        sqlite3_reset(slot.stmt.get());
        sqlite3_clear_bindings(slot.stmt.get());
        if (idle.size() >= kIdleStatements)
            idle.erase(idle.begin());
        idle.emplace(std::move(slot.sql), std::move(slot.stmt));
        slot = Slot{};
    }

    sqlite3_stmt* rowStmt(Cursor& c, Slot& slot, const char* tail)
    {
        if (slot.stmt && slot.cols == wanted) [[likely]]
            return slot.stmt.get();
        return newRowStmt(c, slot, tail);
    }

    sqlite3_stmt* newRowStmt(Cursor& c, Slot& slot, const char* tail)
    {
        if (slot.stmt && slot.cols != wanted)
            giveBack(slot);
        if (!slot.stmt) {
            take(slot, selectFor(wanted) + " WHERE (" + c.cond.sql + ")" + tail);
            slot.cols = wanted;
            bindAll(slot.stmt.get(), c.cond.values, 1);
        }
        return slot.stmt.get();
    }

    sqlite3_stmt* cursorStmt(Cursor& c, Slot& slot, const QByteArray& head, const char* tail)
    {
        if (!slot.stmt) {
            take(slot, head + " WHERE (" + c.cond.sql + ")" + tail);
            bindAll(slot.stmt.get(), c.cond.values, 1);
        }
        return slot.stmt.get();
    }
    int rowidParam(const Cursor& c) const { return int(c.cond.values.size()) + 1; }

    SqlCondition compile(const QByteArray& expression) const
    {
        return filterToSql(parseFilter(expression), layout);
    }

    void dropCursor(std::unique_ptr<Cursor>& c)
    {
        if (!c)
            return;
        for (Slot* s : {&c->fwd, &c->back, &c->point, &c->upTo, &c->last, &c->head})
            giveBack(*s);
        c.reset();
    }

    Cursor& findCursor()
    {
        if (filtered || filterBlank)
            return *view;
        if (!find) {
            auto c = std::make_unique<Cursor>();
            c->cond = compile(filterText);
            find = std::move(c);
        }
        return *find;
    }

    void land(sqlite3_stmt* s, quint64 cols, int newRecNo)
    {
        curPending = true;
        hasCur = true;
        active = s;
        activeCols = cols;
        recNo = newRecNo;
        atEof = false;
        atBof = false;
    }

    // Emitting costs more than a step of a walk; skip it when nobody listens.
    void scrolled()
    {
        static const QMetaMethod signal = QMetaMethod::fromSignal(&TableHandle::afterScroll);
        if (!disabled && q->isSignalConnected(signal))
            emit q->afterScroll();
    }

    // A move's result, announced when it reached a record.
    bool announce(bool moved)
    {
        if (moved)
            scrolled();
        return moved;
    }

    void bindRowid(sqlite3_stmt* s, int index, qint64 rowid) const
    {
        if (sqlite3_bind_int64(s, index, rowid) != SQLITE_OK)
            failSql("binding a value");
    }

    // After a walk ran out on its own statement, the row it stood on is gone
    // with it: it was the last (first) record of the walk's condition.
    void recoverEnd(Cursor& c, bool forward)
    {
        sqlite3_stmt* s = forward ? cursorStmt(c, c.last, "SELECT max(rowid) FROM " + table, "")
                                  : cursorStmt(c, c.head, "SELECT min(rowid) FROM " + table, "");
        sqlite3_reset(s);
        if (!step(s) || sqlite3_column_type(s, 0) == SQLITE_NULL)
            fail("the current record has gone");
        cur = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        curPending = false;
    }

    bool moveFirst(Cursor& c)
    {
        sqlite3_stmt* s = rowStmt(c, c.fwd, " AND rowid >= ? ORDER BY rowid");
        release(s);
        bindRowid(s, rowidParam(c), kLowestRowid);
        if (!step(s))
            return false;
        land(s, c.fwd.cols, &c == view.get() ? 1 : 0);
        atBof = true;
        return true;
    }

    // One record on along the walk of c, forward (next) or back (prior).
    bool moveOne(Cursor& c, bool forward)
    {
        bool& atEnd = forward ? atEof : atBof;
        if (!hasCur) {
            atEnd = true;
            return false;
        }
        Slot& slot = forward ? c.fwd : c.back;
        sqlite3_stmt* s =
            rowStmt(c, slot, forward ? " AND rowid >= ? ORDER BY rowid" : " AND rowid <= ? ORDER BY rowid DESC");
        const bool stepping = active == s;
        if (!stepping) {
            sqlite3_reset(s);
            const qint64 from = rowid();
            if (from == (forward ? std::numeric_limits<qint64>::max() : kLowestRowid)) {
                atEnd = true;
                return false;
            }
            bindRowid(s, rowidParam(c), forward ? from + 1 : from - 1);
        }
        if (!step(s)) {
            if (stepping) {
                active = nullptr;
                if (curPending)
                    recoverEnd(c, forward);
            }
            atEnd = true;
            return false;
        }
        const bool counted = &c == view.get() && recNo > (forward ? 0 : 1);
        land(s, slot.cols, counted ? recNo + (forward ? 1 : -1) : 0);
        return true;
    }

    bool moveNext(Cursor& c) { return moveOne(c, true); }
    bool movePrior(Cursor& c) { return moveOne(c, false); }

    // A new view: the first of its records becomes current.
    void applyView(SqlCondition cond)
    {
        auto c = std::make_unique<Cursor>();
        c->cond = std::move(cond);
        dropCursor(find);
        dropCursor(view);
        view = std::move(c);
        hasCur = false;
        curPending = false;
        active = nullptr;
        recNo = 0;
        atEof = atBof = true;
        if (!moveFirst(*view)) {
            hasCur = false;
            atEof = atBof = true;
        }
    }

    // The statement holding the current row and the column of field i in it.
    std::pair<sqlite3_stmt*, int> column(int i)
    {
        requireOpen();
        if (!hasCur)
            fail("there is no current record");
        const quint64 bit = quint64(1) << i;
        if (active && (activeCols & bit)) {
            if (activeCols != cachedCols || i != cachedField) {
                cachedCols = activeCols;
                cachedField = i;
                cachedCol = 1 + int(qPopulationCount(activeCols & (bit - 1)));
            }
            return {active, cachedCol};
        }
        wanted |= bit;
        const qint64 at = rowid();
        sqlite3_reset(pointAny.get());
        bindRowid(pointAny.get(), 1, at);
        if (!step(pointAny.get()))
            fail("the current record has gone");
        active = pointAny.get();
        activeCols = allFields;
        return {active, 1 + i};
    }

    int fieldIndex(const char* field)
    {
        // A walk reads the same field again and again: check that one first.
        if (field && lastField >= 0) {
            const char* a = field;
            const char* b = layout.fields[lastField].name;
            while (*a && *a == *b)
                ++a, ++b;
            if (*a == *b)
                return lastField;
        }
        const FieldDef* def = layout.field(field);
        if (!def)
            fail(std::string("field \"") + (field ? field : "") + "\" is not in the " + layout.name + " layout");
        lastField = int(def - layout.fields.data());
        return lastField;
    }

    sqlite3_stmt* locateStmt(const QByteArray& sql)
    {
        for (auto& [text, s] : locates)
            if (text == sql)
                return s.get();
        if (locates.size() >= kLocateCacheSize)
            locates.erase(locates.begin());
        locates.emplace_back(sql, Stmt(prepare(sql)));
        return locates.back().second.get();
    }

    // The file of the table. Checked before SQLite sees the path; together
    // with the read-only open this makes sure a missing table never turns
    // into a new empty file.
    QFileInfo tableFile() const
    {
        if (name.isEmpty())
            fail("no table name is set");
        if (!isPlainFileName(name))
            fail("table name \"" + name.toStdString() + "\" is not a file of its directory");
        if (layout.fields.empty() || layout.fields.size() >= 64)
            fail(std::string("the ") + layout.name + " layout has no fields or too many");
        // A name without an extension is a table of the default kind, ".DB",
        // as the work tables are named by their bare codes.
        const QString fileName = name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".DB");
        const QFileInfo file(platform::resolvePath(dir + fileName));
        if (!file.exists()) {
            if (!QFileInfo(file.absolutePath()).isDir())
                fail("directory " + QDir::toNativeSeparators(file.absolutePath()).toStdString() + " does not exist");
            fail("file " + QDir::toNativeSeparators(file.absoluteFilePath()).toStdString() + " does not exist");
        }
        if (!file.isFile())
            fail(QDir::toNativeSeparators(file.absoluteFilePath()).toStdString() + " is not a file");
        return file;
    }

    void openConnection(const QFileInfo& file)
    {
        const QByteArray uri = fileUri(file.absoluteFilePath());
        sqlite3* opened = nullptr;
        // A handle lives on one thread, so its connection needs no mutex of its own.
        const int rc = sqlite3_open_v2(uri.constData(), &opened,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc);
            sqlite3_close_v2(opened);
            fail("cannot be opened: " + why);
        }
        db = opened;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    }

    // The quoted name of the one table the file holds.
    QByteArray onlyTable() const
    {
        std::vector<QByteArray> tables;
        {
            Stmt s(prepareOrNotATable(
                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
            while (step(s.get()))
                tables.emplace_back(static_cast<const char*>(sqlite3_column_blob(s.get(), 0)),
                                    sqlite3_column_bytes(s.get(), 0));
        }
        if (tables.empty())
            fail("the file holds no table");
        if (tables.size() > 1)
            fail("the file holds " + std::to_string(tables.size()) + " tables instead of one");
        return quoteSqlIdentifier(tables.front());
    }

    void requireLayoutFields() const
    {
        std::vector<QByteArray> columns;
        {
            Stmt s(prepare("PRAGMA table_info(" + table + ")"));
            while (step(s.get()))
                columns.emplace_back(static_cast<const char*>(sqlite3_column_blob(s.get(), 1)),
                                     sqlite3_column_bytes(s.get(), 1));
        }
        for (const FieldDef& f : layout.fields) {
            bool found = false;
            for (const QByteArray& c : columns)
                found = found || c.compare(f.name, Qt::CaseInsensitive) == 0;
            if (!found)
                fail(std::string("the table lacks the field \"") + f.name + "\" of the " + layout.name + " layout");
        }
    }

    // What every field read relies on: the whole row by rowid, and the
    // comparison function of locate.
    void prepareReads()
    {
        select = "SELECT rowid";
        for (const FieldDef& f : layout.fields)
            select += ", " + quoteSqlIdentifier(f.name);
        select += " FROM " + table;
        pointAny.reset(prepare(select + " WHERE rowid = ?"));
        allFields = (quint64(1) << layout.fields.size()) - 1;

        if (sqlite3_create_function_v2(db, kFoldMatch, 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, foldMatch, nullptr, nullptr, nullptr) != SQLITE_OK)
            failSql("registering the comparison function");
    }

    void closeDatabase()
    {
        active = nullptr;
        curPending = false;
        dropCursor(find);
        dropCursor(view);
        locates.clear();
        idle.clear();
        pointAny.reset();
        counts.clear();
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
        hasCur = false;
        recNo = 0;
        atEof = atBof = true;
    }
};

TableHandle::TableHandle(const RecordLayout& layout, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this, layout))
{
}

TableHandle::~TableHandle()
{
    // Quietly: the owner may be half destroyed, so no afterClose.
    d->closeDatabase();
}

const RecordLayout& TableHandle::layout() const { return d->layout; }

void TableHandle::setDirectory(const QString& dir)
{
    if (d->db)
        d->fail("the directory of an open table cannot be changed");
    d->dir = dir;
}

void TableHandle::setTableName(const QString& name)
{
    if (d->db)
        d->fail("the name of an open table cannot be changed");
    d->name = name;
}

QString TableHandle::directory() const { return d->dir; }
QString TableHandle::tableName() const { return d->name; }

void TableHandle::open()
{
    if (d->db)
        return;
    d->openConnection(d->tableFile());
    const CleanupOnThrow closeOnFailure([this] { d->closeDatabase(); });
    d->table = d->onlyTable();
    d->requireLayoutFields();
    d->prepareReads();
    d->applyView(d->filtered ? d->compile(d->filterText) : SqlCondition{"1", {}});
    emit afterOpen();
    d->scrolled();
}

void TableHandle::close()
{
    if (!d->db)
        return;
    d->closeDatabase();
    emit afterClose();
}

bool TableHandle::isOpen() const { return d->db != nullptr; }

void TableHandle::setFilter(const QByteArray& expression)
{
    if (expression == d->filterText)
        return;
    if (!d->filtered) {
        d->filterText = expression;
        d->filterBlank = expression.trimmed().isEmpty();
        d->dropCursor(d->find);
        return;
    }
    SqlCondition cond = d->compile(expression); // throws before anything changes
    d->filterText = expression;
    d->filterBlank = expression.trimmed().isEmpty();
    if (d->db) {
        d->applyView(std::move(cond));
        d->scrolled();
    }
}

QByteArray TableHandle::filter() const { return d->filterText; }

void TableHandle::setFiltered(bool on)
{
    if (on == d->filtered)
        return;
    SqlCondition cond = on ? d->compile(d->filterText) : SqlCondition{"1", {}};
    d->filtered = on;
    if (d->db) {
        d->applyView(std::move(cond));
        d->scrolled();
    }
}

bool TableHandle::filtered() const { return d->filtered; }

int TableHandle::recordCount()
{
    d->requireOpen();
    const QByteArray key = countKey(d->view->cond);
    if (auto it = d->counts.find(key); it != d->counts.end())
        return it->second;
    Slot s;
    d->take(s, "SELECT count(*) FROM " + d->table + " WHERE (" + d->view->cond.sql + ")");
    d->bindAll(s.stmt.get(), d->view->cond.values, 1);
    if (!d->step(s.stmt.get())) {
        d->giveBack(s);
        d->failSql("counting records");
    }
    const int n = int(sqlite3_column_int64(s.stmt.get(), 0));
    d->giveBack(s);
    if (d->counts.size() >= kCountCacheSize)
        d->counts.clear();
    d->counts.emplace(key, n);
    return n;
}

bool TableHandle::findFirst()
{
    d->requireOpen();
    return d->announce(d->moveFirst(d->findCursor()));
}

bool TableHandle::findNext()
{
    d->requireOpen();
    return d->announce(d->moveNext(d->findCursor()));
}

bool TableHandle::findPrior()
{
    d->requireOpen();
    return d->announce(d->movePrior(d->findCursor()));
}

bool TableHandle::next()
{
    d->requireOpen();
    return d->announce(d->moveNext(*d->view));
}

bool TableHandle::prior()
{
    d->requireOpen();
    return d->announce(d->movePrior(*d->view));
}

bool TableHandle::first()
{
    d->requireOpen();
    if (!d->moveFirst(*d->view)) {
        d->hasCur = false;
        d->atEof = d->atBof = true;
        return false;
    }
    d->scrolled();
    return true;
}

bool TableHandle::eof() const { return !d->db || !d->hasCur || d->atEof; }
bool TableHandle::bof() const { return !d->db || !d->hasCur || d->atBof; }

int TableHandle::recordNumber()
{
    d->requireOpen();
    if (!d->hasCur)
        return 0;
    if (d->recNo > 0)
        return d->recNo;
    Cursor& c = *d->view;
    sqlite3_stmt* s =
        d->cursorStmt(c, c.upTo, "SELECT count(*) FROM " + d->table, " AND rowid <= ?");
    sqlite3_reset(s);
    d->bindRowid(s, d->rowidParam(c), d->rowid());
    if (!d->step(s))
        d->failSql("counting records");
    d->recNo = int(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    return d->recNo;
}

Bookmark TableHandle::bookmark() const
{
    d->requireOpen();
    return d->hasCur ? d->rowid() : 0;
}

void TableHandle::gotoBookmark(Bookmark mark)
{
    d->requireOpen();
    if (mark == 0)
        d->fail("going to an empty bookmark");
    Cursor& c = *d->view;
    sqlite3_stmt* s = d->rowStmt(c, c.point, " AND rowid = ?");
    d->release(s);
    d->bindRowid(s, d->rowidParam(c), mark);
    if (!d->step(s))
        d->fail("the bookmarked record is not in the current view");
    d->land(s, c.point.cols, 0);
    d->scrolled();
}

void TableHandle::freeBookmark(Bookmark) {}

bool TableHandle::locate(const char* field, const QByteArray& value, bool caseInsensitive, bool partial)
{
    d->requireOpen();
    const FieldDef& def = d->layout.fields[d->fieldIndex(field)];
    SqlCondition match;
    switch (def.kind) {
    case FieldKind::CompressedMemo:
    case FieldKind::CompressedGraphic:
        d->fail(std::string("field \"") + def.name + "\" is compressed and cannot be located on");
    case FieldKind::Number:
    case FieldKind::Short: {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (!ok)
            return false;
        match.sql = quoteSqlIdentifier(def.name) + " = ?";
        match.values.emplace_back(v);
        break;
    }
    case FieldKind::Text:
    case FieldKind::Memo: {
        qsizetype letter = -1;
        if (caseInsensitive)
            for (qsizetype i = 0; i < value.size() && letter < 0; ++i)
                if ((value[i] >= 'A' && value[i] <= 'Z') || (value[i] >= 'a' && value[i] <= 'z'))
                    letter = i;
        if (letter < 0) {
            // No letter to fold: the exact comparison is the same test, and indexable.
            Comparison c{def.name, true, partial, value, 0};
            match = comparisonToSql(c, d->layout);
        } else {
            // The bytes before the first letter still narrow an index range.
            Comparison head{def.name, true, true, value.left(letter), 0};
            match = comparisonToSql(head, d->layout);
            match.sql += QByteArray(" AND ") + kFoldMatch + "(" + quoteSqlIdentifier(def.name) + ", ?, " +
                         (partial ? "1" : "0") + ")";
            match.values.emplace_back(value);
        }
        break;
    }
    }

    // Only the rowid: an index on the field then answers without visiting
    // the rows of every candidate; the row itself is fetched when read.
    Cursor& c = *d->view;
    const QByteArray sql = "SELECT rowid FROM " + d->table + " WHERE (" + c.cond.sql + ") AND (" + match.sql +
                           ") ORDER BY rowid LIMIT 1";
    sqlite3_stmt* s = d->locateStmt(sql);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    d->bindAll(s, c.cond.values, 1);
    d->bindAll(s, match.values, int(c.cond.values.size()) + 1);
    if (!d->step(s))
        return false;
    const qint64 at = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    d->hasCur = true;
    d->cur = at;
    d->curPending = false;
    d->active = nullptr;
    d->recNo = 0;
    d->atEof = d->atBof = false;
    d->scrolled();
    return true;
}

QByteArray TableHandle::asText(const char* field)
{
    const int i = d->fieldIndex(field);
    const auto [s, col] = d->column(i);
    const FieldKind kind = d->layout.fields[i].kind;
    if (kind != FieldKind::Number && kind != FieldKind::Short) {
        // Bytes fields are read as bytes without asking the type first: a
        // NULL gives no bytes, and a stray number its decimal text.
        const void* p = sqlite3_column_blob(s, col);
        QByteArray bytes(static_cast<const char*>(p), sqlite3_column_bytes(s, col));
        if (kind == FieldKind::CompressedMemo || kind == FieldKind::CompressedGraphic)
            return decompressField(bytes);
        return bytes;
    }
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QByteArray::number(sqlite3_column_int64(s, col));
    case SQLITE_FLOAT:
        return formatNumber(sqlite3_column_double(s, col));
    default:
        break;
    }
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col));
}

qint64 TableHandle::asInteger(const char* field)
{
    const auto [s, col] = d->column(d->fieldIndex(field));
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(s, col);
    case SQLITE_FLOAT:
        return roundToInteger(sqlite3_column_double(s, col));
    default:
        break;
    }
    const QByteArray text =
        QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col)).trimmed();
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : 0;
}

QByteArray TableHandle::memo(const char* field) { return asText(field); }

QList<QByteArray> TableHandle::memoLines(const char* field)
{
    const QByteArray text = memo(field);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A final line break ends the last line; it does not start an empty one.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QImage TableHandle::picture(const char* field)
{
    const QByteArray bytes = asText(field);
    if (bytes.isEmpty())
        return {};
    return QImage::fromData(bytes);
}

bool TableHandle::isNull(const char* field)
{
    const int i = d->fieldIndex(field);
    const auto [s, col] = d->column(i);
    const int type = sqlite3_column_type(s, col);
    if (type == SQLITE_NULL)
        return true;
    if (type != SQLITE_BLOB && type != SQLITE_TEXT)
        return false;
    const int n = sqlite3_column_bytes(s, col);
    const FieldKind kind = d->layout.fields[i].kind;
    if (n > 0 && (kind == FieldKind::CompressedMemo || kind == FieldKind::CompressedGraphic)) {
        // A packed empty text is still no text.
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(s, col)), n);
        return isCompressedField(bytes) && decompressField(bytes).isEmpty();
    }
    return n == 0;
}

void TableHandle::disableControls() { ++d->disabled; }

void TableHandle::enableControls()
{
    if (d->disabled == 0)
        return;
    if (--d->disabled == 0 && d->db)
        emit afterScroll();
}

bool TableHandle::controlsDisabled() const { return d->disabled > 0; }

} // namespace core
