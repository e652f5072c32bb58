// The table handle against the same work done directly with SQLite, on one
// 1,000,000-row table written once per run and on the sample disc's
// concordance at scale 20 (--concordance=FILE, else written once per run). Each case runs as a pair
// ".../store" and ".../sqlite"; the run ends with the ratio of each pair
// (the medians when run with --benchmark_repetitions; on a busy machine add
// --benchmark_enable_random_interleaving=true).
#include "core/record_layouts.h"
#include "core/table_store.h"
#include "table-writer/table_writer.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Times pairs of equivalent operations, one through core::TableHandle and one through prepared
// SQLite statements, on files that both sides open. The tables come from two function-local
// statics, disc() and concordance(), which do their expensive work on the first call and are then
// shared by the benchmark bodies, so main calls both before running anything. A typical body opens
// its handle or connection outside the timed loop, cycles through units or prefixes inside it, and
// reports rows or hits so the two sides of a pair can be compared. The concordance cases first ask
// concordanceReady and are skipped when that table could not be prepared.
constexpr int kRows = 1'000'000;
constexpr int kRowsPerUnit = 1000;
// kRows has to stay a multiple of kRowsPerUnit. With 1,000,500 rows the integer division would
// still give 1000 here, while the writer would number a unit 1001 that the cycling loops never
// visit.
constexpr int kUnits = kRows / kRowsPerUnit;

// Book table fields plus a word column in display-font shape: a high code
// followed by ASCII letters of either case.
const core::RecordLayout& benchLayout()
{
    // The writer and the store handles share this one layout, so the field order here must match
    // the order of the values passed to addRow.
    static const core::RecordLayout l{"bench",
                                       {{"U", core::FieldKind::Number, 0},
                                        {"P", core::FieldKind::Number, 0},
                                        {"C", core::FieldKind::Text, 6},
                                        {"W", core::FieldKind::Text, 25},
                                        {"DATA", core::FieldKind::Memo, 20}}};
    return l;
}

// Scrambles a row number into a repeatable pseudo-random value. Shifts with xor and
// multiplications by odd constants are reversible in 32 bits, so different inputs give different
// outputs; overflow wraps because the type is unsigned.
quint32 mix(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Depends only on i, so locateTargets can recompute the word of any row without reading the table.
// A word has 4 to 7 bytes: one high byte and 3 to 6 letters.
QByteArray wordOf(int i)
{
    quint32 h = mix(quint32(i) + 1);
    QByteArray w;
    // The largest value is 0xC1 + 61 = 0xFE. It must stay below 0xFF, because locateSqlite adds
    // one to this byte to get the upper end of its range.
    w += char(0xC1 + h % 62);
    h = mix(h);
    const int letters = 3 + int(h % 4);
    for (int k = 0; k < letters; ++k) {
        // Remixing for every letter gives each one fresh bits; bit 8 picks the case and the
        // remainder by 26 picks the letter.
        h = mix(h + quint32(k));
        const char base = (h & 0x100) ? 'A' : 'a';
        w += char(base + h % 26);
    }
    return w;
}

// Owns the temporary directory and the table inside it. The directory is removed when this object
// is destroyed, so handles and connections have to be gone before then.
struct Disc {
    QTemporaryDir dir;
    QString file;
    // The same directory as that of file, but written with backslashes and a trailing separator,
    // which is the form handed to the store. The direct side uses file instead.
    QString composedDir;
    Disc()
    {
        file = dir.path() + "/BENCH/BIG.DB";
        composedDir = dir.path() + "\\BENCH\\";
        tablewriter::TableWriter w(file, benchLayout());
        for (int i = 0; i < kRows; ++i) {
            // Units and the P numbers start at 1 and rise with the row: rows 0 to 999 are unit 1,
            // row 1000 begins unit 2. A unit is therefore one unbroken run of records. The C
            // values run from K1 to K239, within the field's 6 bytes.
            w.addRow({i / kRowsPerUnit + 1, i / 37 + 1, QByteArray("K") + QByteArray::number(i % 239 + 1), wordOf(i),
                      QByteArray("memo text of record ") + QByteArray::number(i) + "\r\nsecond line"});
        }
        w.createIndex("U");
        w.createIndex("W");
        w.finish();
    }
};

// The first call writes the million rows, which would swamp a measurement; later calls only return
// the reference.
Disc& disc()
{
    static Disc d;
    return d;
}

// Gives every caller its own open handle, so a filter or position left by one benchmark does not
// carry over to another.
std::unique_ptr<core::TableHandle> openStore()
{
    auto h = std::make_unique<core::TableHandle>(benchLayout());
    h->setDirectory(disc().composedDir);
    h->setTableName("BIG.DB");
    h->open();
    return h;
}

// The direct side: the same file, opened the same way, with statements
// prepared once and rebound and selecting only the columns read, the way a
// careful hand-written reader would.
struct Direct {
    // Opened in the constructor and closed in the destructor. The functions that use Direct
    // finalize their statements before it goes out of scope.
    sqlite3* db = nullptr;
    Direct()
    {
        // With immutable=1 SQLite takes no locks and does not look for changes, which is valid
        // only because the writer has finished before any reader opens the file.
        const QByteArray uri = "file://" + QFile::encodeName(disc().file) + "?mode=ro&immutable=1";
        // NOMUTEX drops the connection's own locking, so a Direct must not be used by two threads
        // at once.
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(uri.constData(), &db, flags, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~Direct() { sqlite3_close_v2(db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        // The PERSISTENT flag tells SQLite that the statement will be kept and reused many times,
        // as the timed loops do.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            std::abort();
        return s;
    }
};

// Copies the column, since SQLite's pointer is good only until the statement is stepped, reset or
// finalized. A NULL or empty column gives an empty array.
QByteArray blobAt(sqlite3_stmt* s, int col)
{
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col));
}

// ------------------------------------------------- filter, count, read the view

void filterCountReadStore(benchmark::State& state)
{
    auto h = openStore();
    int u = 1;
    qint64 rows = 0;
    for (auto _ : state) {
        h->setFilter("U=" + QByteArray::number(u));
        h->setFiltered(true);
        const int n = h->recordCount();
        if (h->findFirst()) {
            benchmark::DoNotOptimize(h->memo("DATA"));
            // i starts at 1 because findFirst has already read one record. For a unit of 1000
            // records that makes 999 findNext calls, and the test of i comes first so that no call
            // is made beyond the last record.
            for (int i = 1; i < n && h->findNext(); ++i)
                benchmark::DoNotOptimize(h->memo("DATA"));
        }
        rows += n;
        // Cycles through 1 to kUnits: 999 gives 1000, and 1000 gives 1000 % 1000 + 1 = 1.
        u = u % kUnits + 1;
    }
    state.SetItemsProcessed(rows);
}

void filterCountReadSqlite(benchmark::State& state)
{
    Direct d;
    sqlite3_stmt* count = d.prepare("SELECT count(*) FROM records WHERE U = ?");
    sqlite3_stmt* rowsOf = d.prepare("SELECT rowid, DATA FROM records WHERE U = ? AND rowid >= ? ORDER BY rowid");
    int u = 1;
    qint64 rows = 0;
    for (auto _ : state) {
        // A statement that has been stepped must be reset before it accepts new bindings. Reset
        // keeps the old bindings, so each parameter is bound again explicitly.
        sqlite3_reset(count);
        sqlite3_bind_int64(count, 1, u);
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_reset(rowsOf);
        sqlite3_bind_int64(rowsOf, 1, u);
        // The smallest 64-bit value as lower bound excludes no record, so the query returns the
        // whole unit.
        sqlite3_bind_int64(rowsOf, 2, std::numeric_limits<qint64>::min());
        // Stops after n rows instead of stepping until SQLITE_DONE, matching the store loop, which
        // also makes no call past the last record.
        for (int i = 0; i < n && sqlite3_step(rowsOf) == SQLITE_ROW; ++i)
            benchmark::DoNotOptimize(blobAt(rowsOf, 1));
        rows += n;
        u = u % kUnits + 1;
    }
    sqlite3_finalize(count);
    sqlite3_finalize(rowsOf);
    state.SetItemsProcessed(rows);
}

// ------------------------------------------------- bookmark round trip

// Find a record by filter, then show the whole table positioned on it.
void bookmarkStore(benchmark::State& state)
{
    auto h = openStore();
    int u = 1;
    for (auto _ : state) {
        h->setFilter("U=" + QByteArray::number(u));
        h->setFiltered(true);
        if (h->recordCount() > 0) {
            // The bookmark has to be taken while the filter still positions the handle on the
            // unit's first record. It is used after the filter is gone and released once the jump
            // is done.
            const core::Bookmark m = h->bookmark();
            h->setFiltered(false);
            h->setFilter("");
            h->gotoBookmark(m);
            h->freeBookmark(m);
        }
        benchmark::DoNotOptimize(h->asText("C"));
        u = u % kUnits + 1; // every unit once before any repeats: no count comes from the cache
    }
}

void bookmarkSqlite(benchmark::State& state)
{
    Direct d;
    sqlite3_stmt* count = d.prepare("SELECT count(*) FROM records WHERE U = ?");
    sqlite3_stmt* firstOf = d.prepare("SELECT rowid FROM records WHERE U = ? AND rowid >= ? ORDER BY rowid");
    sqlite3_stmt* whole = d.prepare("SELECT rowid FROM records WHERE rowid >= ? ORDER BY rowid");
    sqlite3_stmt* point = d.prepare("SELECT rowid, C FROM records WHERE rowid = ?");
    int u = 1;
    for (auto _ : state) {
        sqlite3_reset(count);
        sqlite3_bind_int64(count, 1, u);
        sqlite3_step(count);
        sqlite3_reset(firstOf);
        sqlite3_bind_int64(firstOf, 1, u);
        sqlite3_bind_int64(firstOf, 2, std::numeric_limits<qint64>::min());
        // The test of the count comes first, so firstOf is stepped only when the unit has records,
        // and its rowid is read only when a row was returned.
        if (sqlite3_column_int(count, 0) > 0 && sqlite3_step(firstOf) == SQLITE_ROW) {
            const qint64 m = sqlite3_column_int64(firstOf, 0);
            // The whole table's first record, as the store shows it on filter off.
            sqlite3_reset(whole);
            sqlite3_bind_int64(whole, 1, std::numeric_limits<qint64>::min());
            sqlite3_step(whole);
            // A separate lookup by rowid plays the part of gotoBookmark and also fetches the C
            // column that the store side reads through asText.
            sqlite3_reset(point);
            sqlite3_bind_int64(point, 1, m);
            sqlite3_step(point);
            benchmark::DoNotOptimize(blobAt(point, 1));
        }
        u = u % kUnits + 1;
    }
    for (sqlite3_stmt* s : {count, firstOf, whole, point})
        sqlite3_finalize(s);
}

// ------------------------------------------------- find-next walk

void walkStore(benchmark::State& state)
{
    auto h = openStore();
    qint64 rows = 0;
    for (auto _ : state) {
        // An empty table would add nothing to rows. Otherwise findFirst accounts for one record
        // and the loop for the rest, so a pass over the full table adds kRows.
        if (h->findFirst()) {
            ++rows;
            benchmark::DoNotOptimize(h->asText("C"));
            while (h->findNext()) {
                ++rows;
                benchmark::DoNotOptimize(h->asText("C"));
            }
        }
    }
    state.SetItemsProcessed(rows);
}

void walkSqlite(benchmark::State& state)
{
    Direct d;
    sqlite3_stmt* s = d.prepare("SELECT rowid, C FROM records WHERE rowid >= ? ORDER BY rowid");
    qint64 rows = 0;
    for (auto _ : state) {
        // Starts the walk again from the first rowid; without the reset only the first iteration
        // would be sure to begin there.
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, std::numeric_limits<qint64>::min());
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            benchmark::DoNotOptimize(blobAt(s, 1));
        }
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(rows);
}

// ------------------------------------------------- partial case-insensitive locate

// Prefixes of words late in the table, in the other case, so that the
// folding has work to do.
std::vector<QByteArray> locateTargets()
{
    std::vector<QByteArray> t;
    for (int i = 0; i < 64; ++i) {
        // The rows go back from 999,999 in steps of 997 to 937,188. The three bytes kept are the
        // high byte and two letters, since no word is shorter than four. The locate looks for the
        // first match in table order, which can lie well before the row the prefix was cut from.
        QByteArray w = wordOf(kRows - 1 - i * 997).left(3);
        // Bit 0x20 is the difference between upper and lower case in ASCII, so 'A' (0x41) becomes
        // 'a' (0x61) and the reverse. k starts at 1 to leave the high byte alone, as it is no
        // letter.
        for (qsizetype k = 1; k < w.size(); ++k)
            w[k] = char(w[k] ^ 0x20);
        t.push_back(w);
    }
    return t;
}

void locateStore(benchmark::State& state)
{
    auto h = openStore();
    const auto targets = locateTargets();
    std::size_t i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        // The result of locate is added as 0 or 1. Every target comes from a word in the table, so
        // the average per iteration reported below should be 1 when each locate succeeds.
        found += h->locate("W", targets[i++ % targets.size()], true, true);
        benchmark::DoNotOptimize(h->bookmark());
    }
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

// SQL function of two arguments, value and prefix; returns 1 when the value begins with the
// prefix, ignoring ASCII case. A value shorter than the prefix gives 0, and an empty prefix
// matches everything.
void foldMatch(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Only a to z are folded, for instance 'a' (97) to 'A' (65). Bytes above 0x7F stay as they
    // are, so two different display-font codes never compare equal.
    auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
    const auto* a = static_cast<const unsigned char*>(sqlite3_value_blob(argv[0]));
    const int na = sqlite3_value_bytes(argv[0]);
    const auto* b = static_cast<const unsigned char*>(sqlite3_value_blob(argv[1]));
    const int nb = sqlite3_value_bytes(argv[1]);
    int ok = na >= nb;
    for (int k = 0; ok && k < nb; ++k)
        ok = fold(a[k]) == fold(b[k]);
    sqlite3_result_int(ctx, ok);
}

// The same query by hand: the bytes before the first letter as an index
// range, the rest by an ASCII-folding function.
void locateSqlite(benchmark::State& state)
{
    Direct d;
    // Registered on this connection before the statement below is prepared, because preparing a
    // query that names an unknown function fails and would abort.
    sqlite3_create_function_v2(d.db, "fold_prefix", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldMatch,
                               nullptr, nullptr, nullptr);
    // The half-open range on W narrows the candidates by their first byte and fold_prefix checks
    // the rest. ORDER BY rowid is needed for the answer to be the first match in table order
    // rather than in word order.
    sqlite3_stmt* s = d.prepare("SELECT rowid FROM records WHERE W >= ? AND W < ? AND fold_prefix(W, ?) "
                                "ORDER BY rowid LIMIT 1");
    const auto targets = locateTargets();
    std::size_t i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const QByteArray& t = targets[i++ % targets.size()];
        const QByteArray low = t.left(1);
        // The copy shares its bytes with low until the write on the next line, which detaches it,
        // so low keeps its value. A first byte of 0xC5 gives the range from 0xC5 up to but not
        // including 0xC6.
        QByteArray high = low;
        high[0] = char(high[0] + 1);
        sqlite3_reset(s);
        sqlite3_bind_blob(s, 1, low.constData(), int(low.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 2, high.constData(), int(high.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 3, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            ++found;
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        }
    }
    sqlite3_finalize(s);
    state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

// ------------------------------------------------- memory of a handle

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Open a handle, count, walk everything, take a record number at the end and
// locate: what stays allocated while the handle is open.
void memoryOfHandle(benchmark::State& state)
{
    // Makes sure the table is already written, so that the writer's memory does not fall between
    // the readings taken before and after.
    disc();
    double sqliteBytes = 0, rssBytes = 0, peakBytes = 0;
    for (auto _ : state) {
        const sqlite3_int64 before = sqlite3_memory_used();
        // Resets SQLite's peak to the current use. Without this the peak would still hold that of
        // the table writing or of earlier benchmarks.
        sqlite3_memory_highwater(1);
        const long rssBefore = residentBytes();
        auto h = openStore();
        benchmark::DoNotOptimize(h->recordCount());
        h->first();
        while (h->next())
            benchmark::DoNotOptimize(h->asText("C"));
        benchmark::DoNotOptimize(h->recordNumber());
        h->setFilter("U=500");
        h->setFiltered(true);
        benchmark::DoNotOptimize(h->recordCount());
        h->locate("W", locateTargets().front(), true, true);
        // The readings are taken while h is still open; at the end of the loop body it is
        // destroyed and its memory no longer counts. The SQLite figures cover the whole process,
        // so subtracting the starting value leaves what this handle added.
        sqliteBytes = double(sqlite3_memory_used() - before);
        peakBytes = double(sqlite3_memory_highwater(0) - before);
        // The resident size also moves with the allocator and the mapped pages, so this difference
        // is coarser than SQLite's own count and can even be negative.
        rssBytes = double(residentBytes() - rssBefore);
    }
    state.counters["sqlite_bytes"] = sqliteBytes;
    state.counters["sqlite_peak_bytes"] = peakBytes;
    state.counters["rss_delta_bytes"] = rssBytes;
}

// ------------------------------------------------- the scale-20 concordance

// The sample disc's concordance at scale 20 (2,017,300 records ordered by
// the plain word), given by --concordance=FILE or written once per run.
constexpr const char* kWord = "KALAME_BE_ERAB";

// Everything the concordance benchmarks need, gathered once. tmp stays null when the file was
// given on the command line, so a file supplied that way is never deleted. A non-empty error means
// the other members may be incomplete and must not be used.
struct Concordance {
    std::unique_ptr<QTemporaryDir> tmp;
    QString file;
    qint64 rows = 0;
    std::vector<QByteArray> prefixes; // each begins about 1,000 records
    std::vector<QByteArray> shortPrefixes; // one byte, the most records
    std::string error;
};

// Has to be set before the first call of concordance(), which reads it once and keeps the outcome
// for the rest of the run.
std::string concordanceArg;

// Finds or writes the file, counts its records and picks the prefixes to search for. The lambda
// runs on the first call only, and a failure is kept in error rather than tried again.
Concordance& concordance()
{
    static Concordance c = [] {
        Concordance c;
        if (!concordanceArg.empty()) {
            c.file = QString::fromStdString(concordanceArg);
        } else {
            c.tmp = std::make_unique<QTemporaryDir>();
            const std::string cmd = std::string("'") + SAMPLE_DISC + "' --out '" + c.tmp->path().toStdString() +
                                    "/disc' --scale 20 > /dev/null";
            // A failure here does not return at once. Later checks may replace the message with
            // another one, but nothing clears it, so the concordance cases are skipped in either
            // case.
            if (std::system(cmd.c_str()) != 0)
                c.error = "the sample disc could not be written";
            c.file = c.tmp->path() + "/disc/OTHERDATA/MOJAM/VELMDATA.DB";
        }
        sqlite3* db = nullptr;
        const QByteArray uri = "file://" + QFile::encodeName(c.file) + "?mode=ro&immutable=1";
        // When the file does not exist the open is not tried and db stays null, which
        // sqlite3_close_v2 accepts. A failed open can still leave a connection behind, so the
        // close is needed on that path too.
        if (!QFile::exists(c.file) ||
            sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            c.error = "no concordance at " + c.file.toStdString();
            sqlite3_close_v2(db);
            return c;
        }
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM records", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            c.rows = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        // Prefixes of the distinct words with 500 to 2,000 records.
        sqlite3_prepare_v2(db, "SELECT KALAME_BE_ERAB, count(*) FROM records GROUP BY 1", -1, &s, nullptr);
        // Number of records under every prefix of every word, the full word included. If "ab" has
        // 5 records and "ac" has 7, then "a" gets 12, "ab" 5 and "ac" 7.
        std::map<QByteArray, qint64> byPrefix;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QByteArray w = blobAt(s, 0);
            for (qsizetype n = 1; n <= w.size(); ++n)
                byPrefix[w.left(n)] += sqlite3_column_int64(s, 1);
        }
        sqlite3_finalize(s);
        std::vector<std::pair<qint64, QByteArray>> big;
        for (const auto& [p, n] : byPrefix) {
            // Takes the first 16 that fit, in key order. One chosen prefix may begin another, say
            // "ab" with 1500 records and "abc" with 1200; a filter joining them with OR then
            // selects overlapping records.
            if (n >= 500 && n <= 2000 && p.size() >= 2 && c.prefixes.size() < 16)
                c.prefixes.push_back(p);
            if (p.size() == 1)
                big.emplace_back(n, p);
        }
        // Sorting through reverse iterators puts the largest counts first, so the next loop keeps
        // the four one-byte prefixes with the most records, or fewer if there are not four.
        std::sort(big.rbegin(), big.rend());
        for (std::size_t i = 0; i < big.size() && i < 4; ++i)
            c.shortPrefixes.push_back(big[i].second);
        sqlite3_close_v2(db);
        // Two prefixes are the least that lets the OR cases join two different ones, and an empty
        // list would make the index calculations divide by zero.
        if (c.prefixes.size() < 2 || c.shortPrefixes.empty())
            c.error = "the concordance has no prefixes of the wanted sizes";
        return c;
    }();
    return c;
}

// Must be asked before the timed loop. SkipWithError only marks the run as failed, so the caller
// has to return by itself when this gives false.
bool concordanceReady(benchmark::State& state)
{
    if (!concordance().error.empty()) {
        state.SkipWithError(concordance().error.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<core::TableHandle> openConcordance()
{
    auto h = std::make_unique<core::TableHandle>(core::layouts::dictionary());
    const QFileInfo f(concordance().file);
    // absolutePath has no slash at its end, so one is added to form the directory; the file name
    // goes in separately as the table name.
    h->setDirectory(f.absolutePath() + "/");
    h->setTableName(f.fileName());
    h->open();
    return h;
}

// Like Direct, but for a path given by the caller. An open failure aborts the program; the
// benchmarks call concordanceReady first, which has already shown that the file opens.
struct DirectOn {
    sqlite3* db = nullptr;
    explicit DirectOn(const QString& file)
    {
        const QByteArray uri = "file://" + QFile::encodeName(file) + "?mode=ro&immutable=1";
        if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            std::abort();
    }
    ~DirectOn() { sqlite3_close_v2(db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            std::abort();
        return s;
    }
};

// Gives the end of the half-open range holding exactly the values that begin with p: for "ab" it
// is "ac", and "ab" <= w < "ac" covers "ab" and "abz" but not "ac". p must not be empty.
QByteArray upperOf(const QByteArray& p)
{
    QByteArray u = p;
    u.back() = char(static_cast<unsigned char>(u.back()) + 1); // no prefix here ends in 0xFF
    return u;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The callers pass temporaries such
// as upperOf(a), which are gone before the statement is stepped.
void bindBlob(sqlite3_stmt* s, int i, const QByteArray& b)
{
    sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The prefixes are raw bytes cut from the table's words, so the value is left to quoteFilterValue
// instead of being pasted between quotes.
QByteArray prefixFilter(const QByteArray& p) { return QByteArray(kWord) + "=" + core::quoteFilterValue(p, core::FilterMatch::BeginsWith); }

// Set a begins-with filter of about 1,000 records, count it, read its first row.
void prefixFilterStore(benchmark::State& state, bool twoPrefixes)
{
    if (!concordanceReady(state))
        return;
    auto h = openConcordance();
    const auto& ps = concordance().prefixes;
    std::size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QByteArray& a = ps[i % ps.size()];
        // The neighbour of a, wrapping round: with 16 prefixes, index 15 is paired with index 0.
        // It is used only when twoPrefixes is set. The filters repeat after at most 16 iterations.
        const QByteArray& b = ps[(i + 1) % ps.size()];
        ++i;
        h->setFilter(twoPrefixes ? prefixFilter(a) + " OR " + prefixFilter(b) : prefixFilter(a));
        h->setFiltered(true);
        const int n = h->recordCount();
        if (n == 0 || !h->findFirst()) {
            state.SkipWithError("the filter found nothing");
            return;
        }
        benchmark::DoNotOptimize(h->asText("JOMLEH"));
        rows += n;
    }
    state.counters["records"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void prefixFilterSqlite(benchmark::State& state, bool twoPrefixes)
{
    if (!concordanceReady(state))
        return;
    DirectOn d(concordance().file);
    // Numbered parameters keep the same meaning in both statements, so one loop can bind them. A
    // record lying in both ranges satisfies the OR once and is counted once.
    sqlite3_stmt* count =
        d.prepare(twoPrefixes ? "SELECT count(*) FROM records WHERE (KALAME_BE_ERAB >= ?1 AND KALAME_BE_ERAB < ?2) "
                                "OR (KALAME_BE_ERAB >= ?3 AND KALAME_BE_ERAB < ?4)"
                              : "SELECT count(*) FROM records WHERE KALAME_BE_ERAB >= ?1 AND KALAME_BE_ERAB < ?2");
    sqlite3_stmt* firstOf = d.prepare(
        twoPrefixes ? "SELECT rowid, JOMLEH FROM records WHERE (KALAME_BE_ERAB >= ?1 AND KALAME_BE_ERAB < ?2) "
                      "OR (KALAME_BE_ERAB >= ?3 AND KALAME_BE_ERAB < ?4) ORDER BY rowid LIMIT 1"
                    : "SELECT rowid, JOMLEH FROM records WHERE KALAME_BE_ERAB >= ?1 AND KALAME_BE_ERAB < ?2 "
                      "ORDER BY rowid LIMIT 1");
    const auto& ps = concordance().prefixes;
    std::size_t i = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QByteArray& a = ps[i % ps.size()];
        const QByteArray& b = ps[(i + 1) % ps.size()];
        ++i;
        // The single form has no parameters 3 and 4, so they are bound only for the OR form.
        for (sqlite3_stmt* s : {count, firstOf}) {
            sqlite3_reset(s);
            bindBlob(s, 1, a);
            bindBlob(s, 2, upperOf(a));
            if (twoPrefixes) {
                bindBlob(s, 3, b);
                bindBlob(s, 4, upperOf(b));
            }
        }
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        if (n == 0 || sqlite3_step(firstOf) != SQLITE_ROW) {
            state.SkipWithError("the query found nothing");
            return;
        }
        benchmark::DoNotOptimize(blobAt(firstOf, 1));
        rows += n;
    }
    sqlite3_finalize(count);
    sqlite3_finalize(firstOf);
    state.counters["records"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// "/" locate: the first record in table order whose word begins with one
// byte that begins about half the table.
void shortLocateStore(benchmark::State& state)
{
    if (!concordanceReady(state))
        return;
    auto h = openConcordance();
    const auto& ps = concordance().shortPrefixes;
    std::size_t i = 0;
    for (auto _ : state) {
        // These prefixes were taken from the table itself, so a miss can only mean a wrong result
        // and ends the benchmark instead of being averaged in.
        if (!h->locate(kWord, ps[i++ % ps.size()], true, true)) {
            state.SkipWithError("locate found nothing");
            return;
        }
        benchmark::DoNotOptimize(h->bookmark());
    }
}

void shortLocateSqlite(benchmark::State& state)
{
    if (!concordanceReady(state))
        return;
    DirectOn d(concordance().file);
    sqlite3_stmt* s = d.prepare(
        "SELECT rowid FROM records WHERE KALAME_BE_ERAB >= ? AND KALAME_BE_ERAB < ? ORDER BY rowid LIMIT 1");
    const auto& ps = concordance().shortPrefixes;
    std::size_t i = 0;
    for (auto _ : state) {
        const QByteArray& p = ps[i++ % ps.size()];
        sqlite3_reset(s);
        // The one-byte prefix becomes a range: 0xC5 is bound as at least 0xC5 and below 0xC6.
        bindBlob(s, 1, p);
        bindBlob(s, 2, upperOf(p));
        if (sqlite3_step(s) != SQLITE_ROW) {
            state.SkipWithError("the query found nothing");
            return;
        }
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
    }
    sqlite3_finalize(s);
}

// A jump by bookmark into the last tenth of the table, then its record number.
qint64 lateRowid(std::size_t i) { return concordance().rows - qint64((i * 7919) % std::size_t(concordance().rows / 10)); }

void recordNumberStore(benchmark::State& state)
{
    // Readiness also protects lateRowid, which takes a remainder by a tenth of the record count: a
    // chosen prefix has at least 500 records, so that tenth is never zero.
    if (!concordanceReady(state))
        return;
    auto h = openConcordance();
    benchmark::DoNotOptimize(h->recordCount()); // the table's count is found once per open
    std::size_t i = 0;
    for (auto _ : state) {
        // With 2,017,300 records the span is 201,730: i = 0 gives 2,017,300, i = 1 gives
        // 2,009,381, and i = 26 wraps (205,894 - 201,730 = 4,164) to 2,013,136. The jumps thus
        // stay in the last tenth without moving in order.
        const qint64 m = lateRowid(i++);
        h->gotoBookmark(m);
        if (h->recordNumber() != m) { // the writer's rowids are 1..n
            state.SkipWithError("wrong record number");
            return;
        }
    }
}

void recordNumberSqlite(benchmark::State& state)
{
    if (!concordanceReady(state))
        return;
    DirectOn d(concordance().file);
    sqlite3_stmt* point = d.prepare("SELECT rowid FROM records WHERE rowid = ?");
    sqlite3_stmt* upTo = d.prepare("SELECT count(*) FROM records WHERE rowid <= ?");
    std::size_t i = 0;
    for (auto _ : state) {
        const qint64 m = lateRowid(i++);
        sqlite3_reset(point);
        sqlite3_bind_int64(point, 1, m);
        sqlite3_reset(upTo);
        sqlite3_bind_int64(upTo, 1, m);
        // The first step is the jump, the second counts the records up to it. That count equals m
        // only because the rowids run from 1 without gaps.
        if (sqlite3_step(point) != SQLITE_ROW || sqlite3_step(upTo) != SQLITE_ROW ||
            sqlite3_column_int64(upTo, 0) != m) {
            state.SkipWithError("wrong record number");
            return;
        }
    }
    sqlite3_finalize(point);
    sqlite3_finalize(upTo);
}

// The find walk without "/": every record from the first, reading the word.
void concordanceWalkStore(benchmark::State& state)
{
    if (!concordanceReady(state))
        return;
    auto h = openConcordance();
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 n = 0;
        if (h->findFirst()) {
            ++n;
            benchmark::DoNotOptimize(h->asText(kWord));
            while (h->findNext()) {
                ++n;
                benchmark::DoNotOptimize(h->asText(kWord));
            }
        }
        // Compared on every pass with the count taken when the concordance was prepared, so a walk
        // that stops early is reported as an error and not as a fast time.
        if (n != concordance().rows) {
            state.SkipWithError("the walk did not visit every record");
            return;
        }
        rows += n;
    }
    state.SetItemsProcessed(rows);
}

void concordanceWalkSqlite(benchmark::State& state)
{
    if (!concordanceReady(state))
        return;
    DirectOn d(concordance().file);
    sqlite3_stmt* s = d.prepare("SELECT rowid, KALAME_BE_ERAB FROM records WHERE rowid >= ? ORDER BY rowid");
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 n = 0;
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, std::numeric_limits<qint64>::min());
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++n;
            benchmark::DoNotOptimize(blobAt(s, 1));
        }
        // The same check as on the store side, so both times stand for a complete pass.
        if (n != concordance().rows) {
            state.SkipWithError("the walk did not visit every record");
            return;
        }
        rows += n;
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(rows);
}

} // namespace

int main(int argc, char** argv)
{
    // Runs first because it takes the benchmark library's own flags out of argv and leaves the
    // others, among them --concordance=, for the loop below.
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--concordance=", 14) == 0)
            concordanceArg = argv[i] + 14;
    // Comes after the argument loop, since the first call settles which file is used. An error
    // found here does not stop the program; only the c20 cases are skipped.
    concordance();
    disc(); // written before anything is timed
    benchmark::RegisterBenchmark("filter_count_read/store", filterCountReadStore)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("filter_count_read/sqlite", filterCountReadSqlite)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bookmark_round_trip/store", bookmarkStore)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bookmark_round_trip/sqlite", bookmarkSqlite)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("find_next_walk/store", walkStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("find_next_walk/sqlite", walkSqlite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("locate_partial_ci/store", locateStore)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("locate_partial_ci/sqlite", locateSqlite)->Unit(benchmark::kMicrosecond);
    // The last argument is passed on to the function: false runs the single-prefix form and true,
    // below, the one with OR.
    benchmark::RegisterBenchmark("c20_prefix_filter/store", prefixFilterStore, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_prefix_filter/sqlite", prefixFilterSqlite, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_or_filter/store", prefixFilterStore, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_or_filter/sqlite", prefixFilterSqlite, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_short_locate/store", shortLocateStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_short_locate/sqlite", shortLocateSqlite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_record_number/store", recordNumberStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_record_number/sqlite", recordNumberSqlite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_find_next_walk/store", concordanceWalkStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("c20_find_next_walk/sqlite", concordanceWalkSqlite)->Unit(benchmark::kMillisecond);
    // Fixed at one iteration because the counters hold the readings of the last pass only, and
    // repeating the walk would add time without adding to them.
    benchmark::RegisterBenchmark("memory_of_handle", memoryOfHandle)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
