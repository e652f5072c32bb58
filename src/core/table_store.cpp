#include "core/table_store.h"

#include "platform/file_access.h"
#include "platform/paths.h"
#include "core/cleanup_on_throw.h"
#include "core/compressed_field.h"
#include "core/paradox_table.h"
#include "core/row_set.h"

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
#include <optional>
#include <string>

namespace core {

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

constexpr const char* kFoldMatch = "talveran_fold_match";
constexpr qint64 kLowestRowid = std::numeric_limits<qint64>::min();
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


// A value bound to a statement. Text of a text field is bound twice, once
// as BLOB (what the writer stores) and once as TEXT (what another tool may
// have stored): SQLite never finds a BLOB equal to a TEXT, and sorts every
// TEXT before every BLOB.
struct Bound {
    enum Kind { Integer, Real, Blob, Text } kind = Integer;
    qint64 i = 0;
    double r = 0;
    QByteArray b;
};

struct Condition {
    QByteArray sql; // "1" for the whole table
    std::vector<Bound> values;
    bool whole() const { return sql == "1"; }
};

Bound blobValue(const QByteArray& b) { return {Bound::Blob, 0, 0, b}; }
Bound textValue(const QByteArray& b) { return {Bound::Text, 0, 0, b}; }

Bound fromSql(const SqlValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return {Bound::Integer, *i, 0, {}};
    if (const auto* r = std::get_if<double>(&v))
        return {Bound::Real, 0, *r, {}};
    return blobValue(std::get<QByteArray>(v));
}

// The smallest byte string above every string that begins with prefix;
// none when the prefix is all 0xFF bytes.
bool prefixUpperBound(QByteArray prefix, QByteArray* upper)
{
    while (!prefix.isEmpty() && static_cast<unsigned char>(prefix.back()) == 0xFF)
        prefix.chop(1);
    if (prefix.isEmpty())
        return false;
    prefix.back() = char(static_cast<unsigned char>(prefix.back()) + 1);
    *upper = prefix;
    return true;
}

// A range of keys of one storage class: lo <= key and, when hasHi, key < hi.
struct KeyRange {
    Bound lo;
    bool hasHi = false;
    Bound hi;
};

// The key ranges holding the text fields equal to (or beginning with)
// value, as BLOB and as TEXT. An exact value v is the range [v, v + NUL).
std::vector<KeyRange> textRanges(const QByteArray& value, bool prefix)
{
    std::vector<KeyRange> out;
    QByteArray upper;
    const bool bounded = prefix ? prefixUpperBound(value, &upper) : (upper = value + '\0', true);
    out.push_back({blobValue(value), bounded, blobValue(upper)});
    // Every TEXT sorts below the empty BLOB, which bounds an open TEXT range.
    out.push_back({textValue(value), true, bounded ? textValue(upper) : blobValue({})});
    return out;
}

// SQL of the ranges, OR-ed: each range an index can serve.
void appendRanges(const QByteArray& col, const std::vector<KeyRange>& ranges, Condition& out)
{
    out.sql += "(";
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        if (k)
            out.sql += " OR ";
        out.sql += "(" + col + " >= ?";
        out.values.push_back(ranges[k].lo);
        if (ranges[k].hasHi) {
            out.sql += " AND " + col + " < ?";
            out.values.push_back(ranges[k].hi);
        }
        out.sql += ")";
    }
    out.sql += ")";
}

// One comparison of a filter; text fields match BLOB and TEXT alike.
void appendComparison(const Comparison& c, const RecordLayout& layout, Condition& out)
{
    const FieldDef* def = layout.field(c.field.constData());
    if (!def || (def->kind != FieldKind::Text && def->kind != FieldKind::Memo)) {
        const SqlCondition one = comparisonToSql(c, layout); // numbers, and the failures
        out.sql += one.sql;
        for (const SqlValue& v : one.values)
            out.values.push_back(fromSql(v));
        return;
    }
    const QByteArray col = quoteSqlIdentifier(def->name);
    const QByteArray value = c.quoted ? c.text : QByteArray::number(c.number);
    if (value.isEmpty()) {
        if (c.prefix) {
            out.sql += "1";
        } else {
            // A blank field is stored as NULL or as no bytes; all are ''.
            out.sql += "(" + col + " IS NULL OR " + col + " = ? OR " + col + " = ?)";
            out.values.push_back(blobValue({}));
            out.values.push_back(textValue({}));
        }
        return;
    }
    if (!c.prefix) {
        out.sql += "(" + col + " = ? OR " + col + " = ?)";
        out.values.push_back(blobValue(value));
        out.values.push_back(textValue(value));
        return;
    }
    appendRanges(col, textRanges(value, true), out);
}

Condition toCondition(const Filter& filter, const RecordLayout& layout)
{
    Condition out;
    if (filter.empty()) {
        out.sql = "1";
        return out;
    }
    for (std::size_t k = 0; k < filter.anyOf.size(); ++k) {
        out.sql += k ? " OR (" : "(";
        for (std::size_t j = 0; j < filter.anyOf[k].size(); ++j) {
            if (j)
                out.sql += " AND ";
            appendComparison(filter.anyOf[k][j], layout, out);
        }
        out.sql += ")";
    }
    return out;
}

bool foldEqual(const unsigned char* a, int na, const unsigned char* b, int nb, bool partial)
{
    if (partial ? na < nb : na != nb)
        return false;
    for (int i = 0; i < nb; ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

} // namespace

// A statement taken from the handle's pool, with its SQL text to give it back by.
struct Slot {
    Stmt stmt;
    QByteArray sql;
};

// A statement that reads rows in rowid order (or its reverse) with the
// fields of cols (bit i: field i of the layout); on: it stands on the row
// with rowid at.
struct Reader {
    Slot slot;
    bool forward = true;
    quint64 cols = 0;
    bool on = false;
    qint64 at = 0;
};

// How far a reader steps on to reach a row instead of seeking it afresh:
// a step over a row costs a fraction of a seek.
constexpr qint64 kStepAhead = 16;
// A field not read in this many moves leaves the walking statements.
constexpr quint64 kFieldIdleMoves = 64;

struct TableHandle::Impl {
    TableHandle* q;
    const RecordLayout& layout;
    QString dir;
    QString name;

    sqlite3* db = nullptr;
    // A Paradox table instead: the view, cursor and fields live there.
    std::unique_ptr<ParadoxTable> px;
    QByteArray table; // quoted name of the one table in the file
    quint64 allFields = 0;
    // Per field, the one-column ascending index (BINARY, whole table) that
    // locate can walk key by key; empty when there is none.
    std::vector<QByteArray> indexOf;

    // The whole table: its lowest and highest rowid (read at open), its
    // count and whether its rowids are dense (min..max, as the writer
    // numbers them: 1..n in the order the rows were added), both found on
    // first need. Only a table with gaps keeps its rowids (allRows), and
    // only once a record number is asked for.
    bool tableEmpty = true;
    qint64 minRowid = 0, maxRowid = 0;
    qint64 tableCount = -1;
    std::unique_ptr<RowSet> allRows;

    QByteArray filterText;
    bool filterBlank = true; // the expression holds nothing but blanks
    bool filtered = false;
    // The view: the whole table, or the rowids of its filter, found once per
    // filter change. Memory: 4 bytes a record of the view (8 when the
    // table's rowids span more than 2^32), nothing for a run of consecutive
    // rowids; the rows themselves are read when a field is.
    bool whole = true;
    RowSet rows;
    // The rowids of the find expression while filtering is off, found on
    // the first find.
    std::unique_ptr<RowSet> findRows;

    // Current record: its rowid and, in a filtered view, its index there.
    bool hasCur = false;
    qint64 cur = 0;
    qint64 pos = 0;
    bool atEof = true;
    bool atBof = true;
    int disabled = 0;

    Reader fwd{{}, true};
    Reader back{{}, false};
    Reader* active = nullptr; // the reader standing on the current record
    bool lastForward = true;
    // The fields the walking statements select: those read lately. A field
    // read once joins them; one not read for kFieldIdleMoves moves leaves
    // them, so a memo read once does not weigh on every later walk.
    quint64 wanted = 0;
    quint64 moves = 0;
    std::vector<quint64> lastUse;
    int cachedField = -1;
    quint64 cachedCols = 0;
    int cachedCol = 0;
    int lastField = -1;
    // Something was connected to afterScroll at some time; it may be gone.
    bool scrollConnected = false;
    // The last short text read, kept to be handed out again when the next
    // read finds the same bytes (as a walk over a sorted field does), which
    // spares an allocation a read. lastBytes reuses its buffer; lastValue is
    // made on the first repeat.
    std::string lastBytes;
    QByteArray lastValue;

    // Prepared statements not in use, by SQL text. Filters of one form differ
    // only in their bound values, so a new view mostly reuses statements.
    std::multimap<QByteArray, Stmt> idle;

    Impl(TableHandle* owner, const RecordLayout& l) : q(owner), layout(l) {}

    std::string label() const { return "table " + (dir + name).toStdString(); }
    [[noreturn]] void fail(const std::string& what) const { throw TableError(label() + ": " + what); }
    [[noreturn]] void failSql(const char* doing) const
    {
        fail(std::string(doing) + " failed: " + (db ? sqlite3_errmsg(db) : "no database"));
    }

    bool opened() const { return db || px; }

    void requireOpen() const
    {
        if (!opened())
            fail("the table is not open");
    }

    // The view of the Paradox table after a change of the filter or its flag.
    void applyParadoxView()
    {
        const Filter f = filtered ? parseFilter(filterText) : Filter{};
        px->setView(&f);
        px->setFindExpression(filterText);
    }

    // Field i of the current Paradox record as stored.
    StoredValue paradoxValue(const char* field)
    {
        const int i = fieldIndex(field);
        return px->value(i);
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

    void bind(sqlite3_stmt* s, int index, const Bound& v) const
    {
        int rc = SQLITE_OK;
        switch (v.kind) {
        case Bound::Integer: rc = sqlite3_bind_int64(s, index, v.i); break;
        case Bound::Real: rc = sqlite3_bind_double(s, index, v.r); break;
        case Bound::Blob:
            // A null pointer would bind NULL; an empty value is zero bytes.
            rc = v.b.isEmpty() ? sqlite3_bind_zeroblob(s, index, 0)
                               : sqlite3_bind_blob64(s, index, v.b.constData(), sqlite3_uint64(v.b.size()),
                                                     SQLITE_TRANSIENT);
            break;
        case Bound::Text:
            rc = sqlite3_bind_text64(s, index, v.b.isEmpty() ? "" : v.b.constData(), sqlite3_uint64(v.b.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK)
            failSql("binding a value");
    }

    void bindAll(sqlite3_stmt* s, const std::vector<Bound>& values, int first) const
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(s, first + int(i), values[i]);
    }

    void bindRowid(sqlite3_stmt* s, int index, qint64 rowid) const
    {
        if (sqlite3_bind_int64(s, index, rowid) != SQLITE_OK)
            failSql("binding a value");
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
        sqlite3_reset(slot.stmt.get());
        sqlite3_clear_bindings(slot.stmt.get());
        if (idle.size() >= kIdleStatements)
            idle.erase(idle.begin());
        idle.emplace(std::move(slot.sql), std::move(slot.stmt));
        slot = Slot{};
    }

    // ------------------------------------------------------------ readers

    QByteArray selectFor(quint64 cols) const
    {
        QByteArray sql = "SELECT rowid";
        for (std::size_t i = 0; i < layout.fields.size(); ++i)
            if (cols & (quint64(1) << i))
                sql += ", " + quoteSqlIdentifier(layout.fields[i].name);
        return sql + " FROM " + table;
    }

    void dropReader(Reader& r)
    {
        if (active == &r)
            active = nullptr;
        giveBack(r.slot);
        r.on = false;
    }

    // The reader selects the wanted fields.
    void fit(Reader& r)
    {
        if (r.slot.stmt && r.cols == wanted) [[likely]]
            return;
        dropReader(r);
        take(r.slot, selectFor(wanted) + (r.forward ? " WHERE rowid >= ? ORDER BY rowid" : " WHERE rowid <= ? ORDER BY rowid DESC"));
        r.cols = wanted;
    }

    // Puts the reader on the first row at or beyond target in its direction;
    // false when there is none. A reader close before the target steps on.
    bool seek(Reader& r, qint64 target)
    {
        fit(r);
        if (active == &r)
            active = nullptr; // the row it stood on is left behind
        sqlite3_stmt* s = r.slot.stmt.get();
        const bool near = r.on && (r.forward ? r.at < target && target - r.at <= kStepAhead
                                             : r.at > target && r.at - target <= kStepAhead);
        if (near) {
            do {
                if (!step(s)) {
                    r.on = false;
                    return false;
                }
                r.at = sqlite3_column_int64(s, 0);
            } while (r.forward ? r.at < target : r.at > target);
            return true;
        }
        sqlite3_reset(s);
        bindRowid(s, 1, target);
        r.on = step(s);
        if (r.on)
            r.at = sqlite3_column_int64(s, 0);
        return r.on;
    }

    // A move: the current record changes; its fields are read when asked for.
    void moved(qint64 rowid, Reader* on)
    {
        cur = rowid;
        hasCur = true;
        active = on;
        atEof = atBof = false;
        if ((++moves % kFieldIdleMoves) == 0)
            forgetIdleFields();
    }

    void forgetIdleFields()
    {
        for (std::size_t i = 0; i < layout.fields.size(); ++i)
            if ((wanted & (quint64(1) << i)) && moves - lastUse[i] > kFieldIdleMoves)
                wanted &= ~(quint64(1) << i);
    }

    // The statement holding the current row and the column of field i in it.
    std::pair<sqlite3_stmt*, int> column(int i)
    {
        requireOpen();
        if (!hasCur)
            fail("there is no current record");
        const quint64 bit = quint64(1) << i;
        lastUse[std::size_t(i)] = moves;
        if (!active || !(active->cols & bit)) [[unlikely]] {
            wanted |= bit;
            Reader& r = lastForward ? fwd : back;
            if (!seek(r, cur) || r.at != cur)
                fail("the current record has gone");
            active = &r;
        }
        if (active->cols != cachedCols || i != cachedField) {
            cachedCols = active->cols;
            cachedField = i;
            cachedCol = 1 + int(qPopulationCount(active->cols & (bit - 1)));
        }
        return {active->slot.stmt.get(), cachedCol};
    }

    // Where a field read finds its value: statement, column, field index.
    struct Cell {
        sqlite3_stmt* s;
        int col;
        int field;
    };

    // A walk reads the same field of each record: when the reader on the
    // current record holds the field read last, no lookup is needed.
    // (active is set only on an open handle with a current record.)
    [[gnu::always_inline]] Cell cell(const char* field)
    {
        if (active && field && lastField >= 0 && cachedField == lastField && active->cols == cachedCols &&
            std::strcmp(field, layout.fields[std::size_t(lastField)].name) == 0) [[likely]] {
            lastUse[std::size_t(lastField)] = moves;
            return {active->slot.stmt.get(), cachedCol, lastField};
        }
        const int i = fieldIndex(field);
        const auto [st, col] = column(i);
        return {st, col, i};
    }

    // The bytes p[0..n) as a QByteArray, shared with the last read when
    // that read found the same bytes.
    QByteArray shortText(const char* p, int n)
    {
        constexpr int kLongest = 256; // a longer text is read afresh each time
        if (n == 0 || n > kLongest)
            return QByteArray(p, n);
        if (std::size_t(n) == lastBytes.size() && std::memcmp(p, lastBytes.data(), std::size_t(n)) == 0) {
            if (lastValue.isNull())
                lastValue = QByteArray(p, n);
            return lastValue;
        }
        lastBytes.assign(p, std::size_t(n));
        lastValue = QByteArray();
        return QByteArray(p, n);
    }

    int fieldIndex(const char* field)
    {
        // A walk reads the same field again and again: check that one first.
        if (field && lastField >= 0 && std::strcmp(field, layout.fields[std::size_t(lastField)].name) == 0)
            return lastField;
        const FieldDef* def = layout.field(field);
        if (!def)
            fail(std::string("field \"") + (field ? field : "") + "\" is not in the " + layout.name + " layout");
        lastField = int(def - layout.fields.data());
        return lastField;
    }

    // ------------------------------------------------------------ views

    Condition compile(const QByteArray& expression) const
    {
        const Filter f = parseFilter(expression);
        filterToSql(f, layout); // the checks and their messages
        return toCondition(f, layout);
    }

    // The rowids satisfying cond, through an index where there is one.
    RowSet collect(const Condition& cond)
    {
        RowSet::Builder b(minRowid, maxRowid);
        if (tableEmpty)
            return b.finish();
        Slot s;
        take(s, "SELECT rowid FROM " + table + " WHERE " + cond.sql);
        const CleanupOnThrow back([&] { giveBack(s); });
        bindAll(s.stmt.get(), cond.values, 1);
        while (step(s.stmt.get()))
            b.add(sqlite3_column_int64(s.stmt.get(), 0));
        return b.finish();
    }

    qint64 countTable()
    {
        if (tableCount < 0) {
            Stmt s(prepare("SELECT count(*) FROM " + table));
            if (!step(s.get()))
                failSql("counting records");
            tableCount = sqlite3_column_int64(s.get(), 0);
        }
        return tableCount;
    }

    // 1-based position of rowid in the whole table.
    qint64 rankInTable(qint64 rowid)
    {
        if (countTable() == maxRowid - minRowid + 1)
            return rowid - minRowid + 1;
        if (!allRows)
            allRows = std::make_unique<RowSet>(collect(Condition{"1", {}}));
        return allRows->lowerBound(rowid) + 1;
    }

    // The rowid at a 1-based position of the whole table.
    qint64 rowidAtRank(qint64 number)
    {
        if (countTable() == maxRowid - minRowid + 1)
            return minRowid + number - 1;
        if (!allRows)
            allRows = std::make_unique<RowSet>(collect(Condition{"1", {}}));
        return allRows->at(number - 1);
    }

    void clearPosition()
    {
        hasCur = false;
        active = nullptr;
        atEof = atBof = true;
    }

    // A new view: the first of its records becomes current.
    void applyView(const Condition& cond)
    {
        findRows.reset();
        if (cond.whole()) {
            whole = true;
            rows = RowSet();
        } else {
            rows = collect(cond);
            whole = false;
        }
        clearPosition();
        moveFirst();
    }

    bool moveFirst()
    {
        lastForward = true;
        if (whole) {
            if (tableEmpty || !seek(fwd, minRowid))
                return false;
            moved(fwd.at, &fwd);
        } else {
            if (rows.empty())
                return false;
            pos = 0;
            moved(rows.at(0), nullptr);
        }
        atBof = true;
        return true;
    }

    // The usual step of a forward walk over the whole table: the forward
    // reader stands on the current record and selects the wanted fields, so
    // one step of it reaches the next record. False when that does not hold.
    bool canStepOn() const
    {
        return whole && active == &fwd && fwd.cols == wanted && cur != std::numeric_limits<qint64>::max();
    }

    // moveOne(true) when canStepOn().
    bool stepOn()
    {
        lastForward = true;
        active = nullptr;
        sqlite3_stmt* s = fwd.slot.stmt.get();
        if (!step(s)) {
            fwd.on = false;
            atEof = true;
            return false;
        }
        fwd.at = sqlite3_column_int64(s, 0);
        moved(fwd.at, &fwd);
        return true;
    }

    // One record on in the view, forward (next) or back (prior).
    bool moveOne(bool forward)
    {
        bool& atEnd = forward ? atEof : atBof;
        if (!hasCur) {
            atEnd = true;
            return false;
        }
        lastForward = forward;
        if (whole) {
            Reader& r = forward ? fwd : back;
            const qint64 edge = forward ? std::numeric_limits<qint64>::max() : kLowestRowid;
            if (cur == edge || !seek(r, forward ? cur + 1 : cur - 1)) {
                atEnd = true;
                return false;
            }
            moved(r.at, &r);
            return true;
        }
        if (forward ? pos + 1 >= rows.size() : pos == 0) {
            atEnd = true;
            return false;
        }
        pos += forward ? 1 : -1;
        moved(rows.at(pos), nullptr);
        return true;
    }

    // Goes to rowid, which the view holds.
    void jump(qint64 rowid, qint64 index)
    {
        if (!whole)
            pos = index >= 0 ? index : rows.indexOf(rowid);
        moved(rowid, nullptr);
    }

    const RowSet& findSet()
    {
        if (!findRows)
            findRows = std::make_unique<RowSet>(collect(compile(filterText)));
        return *findRows;
    }

    bool findsOnView() const { return filtered || filterBlank; }

    bool findFirst()
    {
        if (findsOnView())
            return moveFirst();
        const RowSet& s = findSet();
        if (s.empty())
            return false;
        lastForward = true;
        jump(s.at(0), -1);
        atBof = true;
        return true;
    }

    bool findOne(bool forward)
    {
        if (findsOnView())
            return moveOne(forward);
        bool& atEnd = forward ? atEof : atBof;
        if (!hasCur) {
            atEnd = true;
            return false;
        }
        const RowSet& s = findSet();
        // The next match after the current record, or the last one before it.
        const qint64 i = forward ? (cur == std::numeric_limits<qint64>::max() ? s.size() : s.lowerBound(cur + 1))
                                 : s.lowerBound(cur) - 1;
        if (i < 0 || i >= s.size()) {
            atEnd = true;
            return false;
        }
        lastForward = forward;
        jump(s.at(i), -1);
        return true;
    }

    // Emitting costs more than a step of a walk; skip it when nobody listens.
    // Asking Qt takes a lock, so it is asked only once something was connected.
    void scrolled()
    {
        if (!disabled && scrollConnected && q->isSignalConnected(scrollSignal()))
            emit q->afterScroll();
    }

    static const QMetaMethod& scrollSignal()
    {
        static const QMetaMethod signal = QMetaMethod::fromSignal(&TableHandle::afterScroll);
        return signal;
    }

    // A move's result, announced when it reached a record.
    bool announce(bool moved)
    {
        if (moved)
            scrolled();
        return moved;
    }

    // ------------------------------------------------------------ locate

    // The first record of the view, in table order, for which match holds.
    // Two searches take turns: one walks the view in table order testing
    // each row, the other walks the field's index key by key, taking only
    // the lowest rowid of each key in the view. The walk wins when a match
    // comes early, the index when the keys are few, and neither sorts the
    // candidates: the cost is about twice that of the better of the two.
    std::optional<qint64> firstMatch(const Condition& match, int field, const std::vector<KeyRange>& ranges,
                                     const QByteArray& foldValue, bool foldPartial)
    {
        if (!whole && rows.empty())
            return std::nullopt;
        TableWalk walk(*this, match);
        std::unique_ptr<KeyWalk> keys;
        if (!ranges.empty() && !indexOf[std::size_t(field)].isEmpty())
            keys = std::make_unique<KeyWalk>(*this, field, ranges, foldValue, foldPartial);
        for (;;) {
            if (const auto r = walk.run(1024))
                return *r == kNone ? std::nullopt : std::optional<qint64>(*r);
            if (keys)
                if (const auto r = keys->run(64))
                    return *r == kNone ? std::nullopt : std::optional<qint64>(*r);
        }
    }

    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();

    // Rows of the view in table order, each tested against the match.
    struct TableWalk {
        Impl& d;
        Slot s;
        qint64 next = 0; // whole: the lowest rowid still to test; else the index in rows
        bool started = false;
        TableWalk(Impl& impl, const Condition& match) : d(impl)
        {
            // NOT INDEXED: the rowid order, never an index's.
            d.take(s, d.whole ? "SELECT rowid, (" + match.sql + ") FROM " + d.table +
                                    " NOT INDEXED WHERE rowid >= ? ORDER BY rowid"
                              : "SELECT (" + match.sql + ") FROM " + d.table + " WHERE rowid = ?");
            d.bindAll(s.stmt.get(), match.values, 1);
            next = d.whole ? d.minRowid : 0;
        }
        ~TableWalk() { d.giveBack(s); }
        // The answer (kNone: no match in the view) once known, after at most budget rows.
        std::optional<qint64> run(int budget)
        {
            sqlite3_stmt* st = s.stmt.get();
            const int param = sqlite3_bind_parameter_count(st);
            if (d.whole) {
                if (!started) {
                    d.bindRowid(st, param, next);
                    started = true;
                }
                for (int k = 0; k < budget; ++k) {
                    if (!d.step(st))
                        return kNone;
                    if (sqlite3_column_int(st, 1))
                        return sqlite3_column_int64(st, 0);
                }
                return std::nullopt;
            }
            for (int k = 0; k < budget / 16 + 1; ++k, ++next) {
                if (next >= d.rows.size())
                    return kNone;
                const qint64 rowid = d.rows.at(next);
                sqlite3_reset(st);
                d.bindRowid(st, param, rowid);
                if (d.step(st) && sqlite3_column_int(st, 0))
                    return rowid;
            }
            return std::nullopt;
        }
    };

    // The keys of the field's index in the ranges, each key's rowids in
    // ascending order (the index holds key, rowid); the first of a key in
    // the view is the key's candidate and the rest of the key is skipped.
    struct KeyWalk {
        Impl& d;
        const std::vector<KeyRange>& ranges;
        QByteArray foldValue;
        bool foldPartial;
        std::size_t range = 0;
        Slot from, after; // key >= lo, key > the last key; both below hi when there is one
        QByteArray head, col;
        sqlite3_stmt* st = nullptr;
        sqlite3_value* key = nullptr;
        bool keyOk = false;
        qint64 best = kNone;
        KeyWalk(Impl& impl, int field, const std::vector<KeyRange>& r, const QByteArray& fold, bool partial)
            : d(impl), ranges(r), foldValue(fold), foldPartial(partial)
        {
            col = quoteSqlIdentifier(d.layout.fields[std::size_t(field)].name);
            head = "SELECT " + col + ", rowid FROM " + d.table + " INDEXED BY " +
                   quoteSqlIdentifier(d.indexOf[std::size_t(field)]) + " WHERE " + col;
        }
        ~KeyWalk()
        {
            sqlite3_value_free(key);
            d.giveBack(from);
            d.giveBack(after);
        }
        // The statements of the current range: an upper bound the index can use.
        void startRange()
        {
            d.giveBack(from);
            d.giveBack(after);
            const KeyRange& kr = ranges[range];
            const QByteArray tail = (kr.hasHi ? " AND " + col + " < ?2" : QByteArray()) + " ORDER BY " + col + ", rowid";
            d.take(from, head + " >= ?1" + tail);
            d.take(after, head + " > ?1" + tail);
            d.bind(from.stmt.get(), 1, kr.lo);
            if (kr.hasHi) {
                d.bind(from.stmt.get(), 2, kr.hi);
                d.bind(after.stmt.get(), 2, kr.hi);
            }
            st = from.stmt.get();
            sqlite3_value_free(key);
            key = nullptr;
        }
        std::optional<qint64> run(int budget)
        {
            for (int k = 0; k < budget; ++k) {
                if (!st) {
                    if (range >= ranges.size())
                        return best;
                    startRange();
                }
                if (!d.step(st)) {
                    st = nullptr;
                    ++range;
                    continue;
                }
                sqlite3_value* k0 = sqlite3_column_value(st, 0);
                if (!key || !sameKey(k0, key)) {
                    sqlite3_value_free(key);
                    key = sqlite3_value_dup(k0);
                    if (!key)
                        d.fail("out of memory");
                    keyOk = foldValue.isNull() ||
                            foldEqual(static_cast<const unsigned char*>(sqlite3_value_blob(key)),
                                      sqlite3_value_bytes(key),
                                      reinterpret_cast<const unsigned char*>(foldValue.constData()),
                                      int(foldValue.size()), foldPartial);
                }
                const qint64 rowid = sqlite3_column_int64(st, 1);
                const bool inView = d.whole || d.rows.indexOf(rowid) >= 0;
                const bool better = best == kNone || rowid < best;
                if (keyOk && better && !inView)
                    continue; // the key's next rowid
                if (keyOk && better)
                    best = rowid;
                // On to the next key.
                st = after.stmt.get();
                sqlite3_reset(st);
                if (sqlite3_bind_value(st, 1, key) != SQLITE_OK)
                    d.failSql("binding a value");
            }
            return std::nullopt;
        }
        static bool sameKey(sqlite3_value* a, sqlite3_value* b)
        {
            const int ta = sqlite3_value_type(a);
            if (ta != sqlite3_value_type(b))
                return false;
            if (ta == SQLITE_INTEGER || ta == SQLITE_FLOAT)
                return sqlite3_value_double(a) == sqlite3_value_double(b);
            if (ta == SQLITE_NULL)
                return true;
            const int n = sqlite3_value_bytes(a);
            return n == sqlite3_value_bytes(b) &&
                   (n == 0 || std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), std::size_t(n)) == 0);
        }
    };

    // ------------------------------------------------------------ opening

    // The file of the table. Checked before SQLite sees the path; together
    // with the read-only open this makes sure a missing table never turns
    // into a new empty file.
    QFileInfo tableFile() const
    {
        if (name.isEmpty())
            fail("no table name is set");
        if (!platform::isPlainFileName(name))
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

    // The backend is chosen by the file's first bytes, never by its name.
    bool isParadox(const QFileInfo& file) const
    {
        QFile f(file.absoluteFilePath());
        if (!platform::openForReading(f))
            fail("cannot be read: " + f.errorString().toStdString());
        return looksLikeParadoxTable(f.read(0x58));
    }

    void openConnection(const QFileInfo& file)
    {
        if (!platform::mayOpen(file.absoluteFilePath(), QIODevice::ReadOnly))
            fail("cannot be opened");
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

    // What every read relies on: the table's rowid span, the indexes locate
    // can walk, and the comparison function of locate.
    void prepareReads()
    {
        allFields = (quint64(1) << layout.fields.size()) - 1;
        lastUse.assign(layout.fields.size(), 0);
        {
            // Apart, min and max are each one descent of the b-tree; together
            // in one SELECT they scan the whole table.
            Stmt s(prepare("SELECT (SELECT min(rowid) FROM " + table + "), (SELECT max(rowid) FROM " + table + ")"));
            if (!step(s.get()))
                failSql("reading the table");
            tableEmpty = sqlite3_column_type(s.get(), 0) == SQLITE_NULL;
            minRowid = sqlite3_column_int64(s.get(), 0);
            maxRowid = sqlite3_column_int64(s.get(), 1);
        }
        findIndexes();
        if (sqlite3_create_function_v2(db, kFoldMatch, 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, foldMatch, nullptr, nullptr, nullptr) != SQLITE_OK)
            failSql("registering the comparison function");
    }

    static QByteArray columnBytes(sqlite3_stmt* s, int col)
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col));
    }

    // An index locate may walk key by key holds every row, one ascending
    // column in byte order, then the rowid.
    void findIndexes()
    {
        indexOf.assign(layout.fields.size(), QByteArray());
        std::vector<QByteArray> names;
        {
            Stmt s(prepare("PRAGMA index_list(" + table + ")"));
            while (step(s.get()))
                if (sqlite3_column_int(s.get(), 4) == 0) // not partial
                    names.push_back(columnBytes(s.get(), 1));
        }
        for (const QByteArray& index : names) {
            Stmt s(prepare("PRAGMA index_xinfo(" + quoteSqlIdentifier(index) + ")"));
            int keys = 0;
            QByteArray column;
            bool usable = true;
            while (step(s.get())) {
                if (sqlite3_column_int(s.get(), 5) == 0) // the rowid and other non-key columns
                    continue;
                ++keys;
                column = columnBytes(s.get(), 2);
                usable = usable && sqlite3_column_type(s.get(), 2) != SQLITE_NULL &&
                         sqlite3_column_int(s.get(), 3) == 0 &&
                         columnBytes(s.get(), 4).compare("BINARY", Qt::CaseInsensitive) == 0;
            }
            if (keys != 1 || !usable)
                continue;
            for (std::size_t i = 0; i < layout.fields.size(); ++i)
                if (indexOf[i].isEmpty() && column.compare(layout.fields[i].name, Qt::CaseInsensitive) == 0)
                    indexOf[i] = index;
        }
    }

    void closeDatabase()
    {
        active = nullptr;
        dropReader(fwd);
        dropReader(back);
        fwd.cols = back.cols = 0;
        findRows.reset();
        allRows.reset();
        rows = RowSet();
        whole = true;
        idle.clear();
        lastBytes = std::string();
        lastValue = QByteArray();
        tableCount = -1;
        tableEmpty = true;
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
        px.reset();
        hasCur = false;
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
    if (d->opened())
        d->fail("the directory of an open table cannot be changed");
    d->dir = dir;
}

void TableHandle::setTableName(const QString& name)
{
    if (d->opened())
        d->fail("the name of an open table cannot be changed");
    d->name = name;
}

QString TableHandle::directory() const { return d->dir; }
QString TableHandle::tableName() const { return d->name; }

void TableHandle::open()
{
    if (d->opened())
        return;
    const QFileInfo file = d->tableFile();
    if (d->isParadox(file)) {
        d->px = std::make_unique<ParadoxTable>(file.absoluteFilePath(), d->layout, d->label());
        const CleanupOnThrow closeOnFailure([this] { d->closeDatabase(); });
        if (d->filtered)
            d->compile(d->filterText);
        d->applyParadoxView();
        emit afterOpen();
        d->scrolled();
        return;
    }
    d->openConnection(file);
    const CleanupOnThrow closeOnFailure([this] { d->closeDatabase(); });
    d->table = d->onlyTable();
    d->requireLayoutFields();
    d->prepareReads();
    d->applyView(d->filtered ? d->compile(d->filterText) : Condition{"1", {}});
    emit afterOpen();
    d->scrolled();
}

void TableHandle::close()
{
    if (!d->opened())
        return;
    d->closeDatabase();
    emit afterClose();
}

bool TableHandle::isOpen() const { return d->opened(); }

void TableHandle::setFilter(const QByteArray& expression)
{
    if (expression == d->filterText)
        return;
    if (!d->filtered) {
        d->filterText = expression;
        d->filterBlank = expression.trimmed().isEmpty();
        d->findRows.reset();
        if (d->px)
            d->px->setFindExpression(expression);
        return;
    }
    const Condition cond = d->compile(expression); // throws before anything changes
    d->filterText = expression;
    d->filterBlank = expression.trimmed().isEmpty();
    if (d->px) {
        d->applyParadoxView();
        d->scrolled();
    } else if (d->db) {
        d->applyView(cond);
        d->scrolled();
    }
}

QByteArray TableHandle::filter() const { return d->filterText; }

void TableHandle::setFiltered(bool on)
{
    if (on == d->filtered)
        return;
    const Condition cond = on ? d->compile(d->filterText) : Condition{"1", {}};
    d->filtered = on;
    if (d->px) {
        d->applyParadoxView();
        d->scrolled();
    } else if (d->db) {
        d->applyView(cond);
        d->scrolled();
    }
}

bool TableHandle::filtered() const { return d->filtered; }

int TableHandle::recordCount()
{
    d->requireOpen();
    if (d->px)
        return int(d->px->count());
    return int(d->whole ? d->countTable() : d->rows.size());
}

bool TableHandle::findFirst()
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->findFirst(d->findsOnView()));
    return d->announce(d->findFirst());
}

bool TableHandle::findNext()
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->findOne(true, d->findsOnView()));
    if (d->findsOnView() && d->canStepOn()) [[likely]]
        return d->announce(d->stepOn());
    return d->announce(d->findOne(true));
}

bool TableHandle::findPrior()
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->findOne(false, d->findsOnView()));
    return d->announce(d->findOne(false));
}

bool TableHandle::next()
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->moveOne(true));
    if (d->canStepOn()) [[likely]]
        return d->announce(d->stepOn());
    return d->announce(d->moveOne(true));
}

bool TableHandle::prior()
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->moveOne(false));
    return d->announce(d->moveOne(false));
}

bool TableHandle::first()
{
    d->requireOpen();
    if (d->px ? !d->px->first() : !d->moveFirst()) {
        if (d->px)
            d->px->clearPosition();
        d->clearPosition();
        return false;
    }
    d->scrolled();
    return true;
}

bool TableHandle::eof() const { return d->px ? d->px->eof() : !d->db || !d->hasCur || d->atEof; }
bool TableHandle::bof() const { return d->px ? d->px->bof() : !d->db || !d->hasCur || d->atBof; }

int TableHandle::recordNumber()
{
    d->requireOpen();
    if (d->px)
        return int(d->px->recordNumber());
    if (!d->hasCur)
        return 0;
    return int(d->whole ? d->rankInTable(d->cur) : d->pos + 1);
}

bool TableHandle::moveToRecord(qint64 number)
{
    d->requireOpen();
    if (d->px)
        return d->announce(d->px->moveToRecord(number));
    if (number < 1)
        return false;
    qint64 rowid = 0;
    if (!d->whole) {
        if (number > d->rows.size())
            return false;
        rowid = d->rows.at(number - 1);
    } else {
        if (d->tableEmpty || number > d->countTable())
            return false;
        rowid = d->rowidAtRank(number);
    }
    d->lastForward = true;
    d->jump(rowid, d->whole ? -1 : number - 1);
    d->scrolled();
    return true;
}

Bookmark TableHandle::bookmark() const
{
    d->requireOpen();
    if (d->px)
        return d->px->bookmark();
    return d->hasCur ? d->cur : 0;
}

void TableHandle::gotoBookmark(Bookmark mark)
{
    d->requireOpen();
    if (mark == 0)
        d->fail("going to an empty bookmark");
    qint64 index = -1;
    if (d->px) {
        d->px->gotoBookmark(mark);
    } else if (d->whole) {
        if (!d->seek(d->fwd, mark) || d->fwd.at != mark)
            d->fail("the bookmarked record is not in the current view");
        d->lastForward = true;
        d->moved(mark, &d->fwd);
    } else {
        index = d->rows.indexOf(mark);
        if (index < 0)
            d->fail("the bookmarked record is not in the current view");
        d->jump(mark, index);
    }
    d->scrolled();
}

void TableHandle::freeBookmark(Bookmark) {}

bool TableHandle::locate(const char* field, const QByteArray& value, bool caseInsensitive, bool partial)
{
    d->requireOpen();
    const int index = d->fieldIndex(field);
    if (d->px) {
        const bool found = d->px->locate(index, value, caseInsensitive, partial);
        if (found)
            d->scrolled();
        return found;
    }
    const FieldDef& def = d->layout.fields[std::size_t(index)];
    const QByteArray col = quoteSqlIdentifier(def.name);
    Condition match;
    std::vector<KeyRange> ranges;
    QByteArray foldValue;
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
        match.sql = col + " = ?";
        match.values.push_back({Bound::Real, 0, v, {}});
        // [v, the next double): v alone, as an index range.
        ranges.push_back({{Bound::Real, 0, v, {}}, true,
                          {Bound::Real, 0, std::nextafter(v, std::numeric_limits<double>::infinity()), {}}});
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
            appendComparison(Comparison{def.name, true, partial, value, 0}, d->layout, match);
            if (!value.isEmpty())
                ranges = textRanges(value, partial);
        } else {
            // The bytes before the first letter still narrow the keys.
            const QByteArray head = value.left(letter);
            appendComparison(Comparison{def.name, true, true, head, 0}, d->layout, match);
            match.sql += QByteArray(" AND ") + kFoldMatch + "(" + col + ", ?, " + (partial ? "1" : "0") + ")";
            match.values.push_back(blobValue(value));
            if (head.isEmpty())
                ranges = {{blobValue({}), false, {}}, {textValue({}), true, blobValue({})}};
            else
                ranges = textRanges(head, true);
            foldValue = value;
        }
        break;
    }
    }

    const std::optional<qint64> at = d->firstMatch(match, index, ranges, foldValue, partial);
    if (!at)
        return false;
    d->lastForward = true;
    d->jump(*at, -1);
    d->scrolled();
    return true;
}

QByteArray TableHandle::asText(const char* field)
{
    if (d->px) {
        d->requireOpen();
        const StoredValue v = d->paradoxValue(field);
        switch (v.kind) {
        case StoredValue::Null: return {};
        case StoredValue::Integer: return QByteArray::number(v.i);
        case StoredValue::Real: return formatNumber(v.r);
        case StoredValue::Bytes: return v.b;
        }
    }
    const auto [s, col, i] = d->cell(field);
    const FieldKind kind = d->layout.fields[std::size_t(i)].kind;
    if (kind != FieldKind::Number && kind != FieldKind::Short) {
        // Bytes fields are read as bytes without asking the type first: a
        // NULL gives no bytes, and a stray number its decimal text.
        const char* p = static_cast<const char*>(sqlite3_column_blob(s, col));
        const int n = sqlite3_column_bytes(s, col);
        if (kind == FieldKind::CompressedMemo || kind == FieldKind::CompressedGraphic)
            return decompressField(QByteArray(p, n));
        return d->shortText(p, n);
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
    if (d->px) {
        d->requireOpen();
        const StoredValue v = d->paradoxValue(field);
        if (v.kind != StoredValue::Bytes)
            return v.kind == StoredValue::Integer ? v.i : v.kind == StoredValue::Real ? roundToInteger(v.r) : 0;
        bool ok = false;
        const qint64 n = v.b.trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    const auto [s, col, i] = d->cell(field);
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
    if (d->px) {
        d->requireOpen();
        const StoredValue v = d->paradoxValue(field);
        return v.kind == StoredValue::Null || (v.kind == StoredValue::Bytes && v.b.isEmpty());
    }
    const auto [s, col, i] = d->cell(field);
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
    if (--d->disabled == 0 && d->opened())
        emit afterScroll();
}

bool TableHandle::controlsDisabled() const { return d->disabled > 0; }

void TableHandle::connectNotify(const QMetaMethod& signal)
{
    if (signal == Impl::scrollSignal())
        d->scrollConnected = true;
}

} // namespace core
