// The damage sweep: for each table and file of the sample disc, in both
// table forms, a copy of the disc with that one item removed, or replaced by
// garbage, by a truncated copy, by an empty file, or (tables) by the table
// without one of its fields; the user run goes through every window of it in
// a child process with a hard time limit. The program must start, report
// what it cannot read and go on: no crash, no hang.
//
// CTest runs a deterministic share (every third item, the kind of damage
// taken in turn); TALVERAN_DAMAGE_SWEEP=full runs every item with every kind
// (scripts/damage-sweep).
#include "core/paradox_table.h"
#include "disc.h"
#include "table-writer/table_writer.h"
#include "user_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <memory>

namespace {

enum class Damage { Removed, Garbage, Truncated, Empty, MissingField };
constexpr const char* kDamageNames[] = {"removed", "garbage", "truncated", "zero-length", "missing a field"};
enum class Result { Reported, Quiet, Crashed, Hung };
constexpr const char* kResultNames[] = {"started and reported", "started, nothing to report", "crashed", "hung"};
constexpr int kChildSeconds = 90;
constexpr int kParallel = 3;

struct Item {
    QString path; // relative to the disc
    bool table;
};

bool isTable(const QString& path) { return path.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive); }

// Every file of the disc; the recitation sounds, hundreds of one kind, by
// their first two.
std::vector<Item> discItems(const QString& disc)
{
    QStringList files;
    QDirIterator it(disc, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(disc).relativeFilePath(it.next());
    files.sort();
    std::vector<Item> items;
    int sounds = 0;
    for (const QString& f : files) {
        if (f.startsWith(QLatin1String("OTHERDATA/AYAT/")) && ++sounds > 2)
            continue;
        items.push_back({f, isTable(f)});
    }
    return items;
}

// The disc as links to its files, so a copy costs nothing; the damaged item
// alone is a file of its own.
bool linkTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return false;
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0 &&
            !QFile::copy(source, target))
            return false;
    }
    return true;
}

QByteArray garbage(qsizetype size, quint32 seed)
{
    QByteArray bytes(std::max<qsizetype>(size, 64), '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return bytes;
}

// The last field that SQLite lets go, else the last renamed: either way the
// layout's field is missing.
bool sqliteWithoutField(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    QByteArray table;
    QList<QByteArray> columns;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite%'", -1, &s,
                       nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        table = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        columns << reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    bool done = false;
    for (qsizetype i = columns.size() - 1; i >= 0 && !done; --i) {
        const QByteArray q = "ALTER TABLE \"" + table + "\" DROP COLUMN \"" + columns[i] + "\"";
        done = sqlite3_exec(db, q.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!done && !columns.isEmpty()) {
        const QByteArray q = "ALTER TABLE \"" + table + "\" RENAME COLUMN \"" + columns.last() + "\" TO \"gone\"";
        done = sqlite3_exec(db, q.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return done;
}

// The header lists the field names, each ended by a NUL, before the sort
// order's name: the last field's name overwritten is a field the reader no
// longer finds. The names come from the reader itself.
bool paradoxWithoutField(QByteArray& bytes)
{
    const int header = bytes.size() > 0x03 ? quint8(bytes[0x02]) | (quint8(bytes[0x03]) << 8) : 0;
    if (header <= 0 || header > bytes.size())
        return false;
    std::vector<core::ParadoxTable::FileField> fields;
    try {
        fields = core::ParadoxTable(bytes, QByteArray(), core::RecordLayout{}, "damaged").fileFields();
    } catch (const std::exception&) {
        return false;
    }
    if (fields.empty())
        return false;
    const QByteArray name = '\0' + fields.back().name + '\0';
    const qsizetype at = bytes.left(header).lastIndexOf(name);
    if (at < 0)
        return false;
    for (qsizetype i = at + 1; i < at + name.size() - 1; ++i)
        bytes[i] = 'Q';
    return true;
}

bool damage(const QString& path, Damage kind, bool paradox)
{
    const QByteArray original = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (!QFile::remove(path))
        return false;
    if (kind == Damage::Removed)
        return true;
    QByteArray bytes;
    switch (kind) {
    case Damage::Garbage: bytes = garbage(original.size(), quint32(qHash(path))); break;
    case Damage::Truncated: bytes = original.left(original.size() / 2); break;
    case Damage::MissingField:
        bytes = original;
        if (paradox && !paradoxWithoutField(bytes))
            return false;
        break;
    default: break;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return false;
    out.close();
    return kind != Damage::MissingField || paradox || sqliteWithoutField(path);
}

struct Case {
    bool paradox;
    Item item;
    Damage kind;
    Result result = Result::Quiet;
    QByteArray output;
};

class DamageSweep : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        for (bool paradox : {false, true}) {
            tablewriter::setDefaultFormat(paradox ? tablewriter::Format::Paradox : tablewriter::Format::Sqlite);
            disc::Options options;
            options.outDir = discDir(paradox);
            options.fontsDir = QStringLiteral(TALVERAN_BIN_DIR "/fonts");
            disc::generateDisc(options);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString discDir(bool paradox)
    {
        return s_dir->path() + (paradox ? QStringLiteral("/paradox") : QStringLiteral("/sqlite"));
    }

    // Starts the child on a damaged copy of the disc; each run its own folder.
    static std::unique_ptr<QProcess> start(Case& c, int number)
    {
        const QString run = s_dir->path() + QStringLiteral("/run%1").arg(number);
        const QString disc = run + QStringLiteral("/disc");
        if (!linkTree(discDir(c.paradox), disc) ||
            (c.item.path.size() && !damage(QDir(disc).filePath(c.item.path), c.kind, c.paradox)))
            return nullptr;
        QDir().mkpath(run + QStringLiteral("/tmp"));
        QDir().mkpath(run + QStringLiteral("/config"));
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), run + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), run + QStringLiteral("/config"));
        env.insert(QStringLiteral("APPDATA"), run + QStringLiteral("/config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(USER_RUN_CHILD), {QStringLiteral("--disc"), disc});
        return p;
    }

    static void finish(Case& c, QProcess& p, bool timedOut)
    {
        if (timedOut) {
            p.kill();
            p.waitForFinished(5000);
        }
        c.output = p.readAll();
        const bool cameBack = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                              c.output.contains("steps " + QByteArray::number(userrun::stepNames().size()) + "\n");
        if (timedOut || (p.exitStatus() == QProcess::NormalExit && p.exitCode() == userrun::kHungExit))
            c.result = Result::Hung;
        else if (!cameBack)
            c.result = Result::Crashed;
        else
            c.result = c.output.contains("\nreports 0\n") ? Result::Quiet : Result::Reported;
    }

    // Runs the cases, a few children at a time.
    static void runAll(std::vector<Case>& cases)
    {
        struct Running {
            size_t index;
            std::unique_ptr<QProcess> process;
            QDeadlineTimer deadline;
        };
        std::deque<Running> running;
        size_t next = 0;
        while (next < cases.size() || !running.empty()) {
            while (next < cases.size() && running.size() < kParallel) {
                auto p = start(cases[next], int(next));
                if (!p) {
                    cases[next].result = Result::Crashed;
                    cases[next].output = "the damaged copy could not be made";
                } else {
                    running.push_back({next, std::move(p), QDeadlineTimer(kChildSeconds * 1000)});
                }
                ++next;
            }
            for (auto it = running.begin(); it != running.end();) {
                it->process->waitForFinished(20);
                const bool over = it->deadline.hasExpired();
                if (it->process->state() == QProcess::NotRunning || over) {
                    finish(cases[it->index], *it->process, over && it->process->state() != QProcess::NotRunning);
                    QDir(s_dir->path() + QStringLiteral("/run%1").arg(it->index)).removeRecursively();
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    static QTemporaryDir* s_dir;
};
QTemporaryDir* DamageSweep::s_dir = nullptr;

std::vector<Case> sweepCases(const std::vector<Item>& items, bool paradox, bool full)
{
    std::vector<Case> cases;
    for (size_t i = 0; i < items.size(); ++i) {
        const int kinds = items[i].table ? 5 : 4;
        if (full) {
            for (int k = 0; k < kinds; ++k)
                cases.push_back({paradox, items[i], Damage(k), Result::Quiet, {}});
        } else if (i % 3 == (paradox ? 1u : 0u)) {
            cases.push_back({paradox, items[i], Damage(int(i / 3) % kinds), Result::Quiet, {}});
        }
    }
    return cases;
}

TEST_F(DamageSweep, TheProgramStartsReportsAndGoesOnWhateverIsDamaged)
{
    const bool full = qgetenv("TALVERAN_DAMAGE_SWEEP") == "full";
    std::vector<Case> cases;
    for (bool paradox : {false, true}) {
        // The sound disc first: the child that must find nothing to report.
        cases.push_back({paradox, {QString(), false}, Damage::Removed, Result::Quiet, {}});
        const std::vector<Item> items = discItems(discDir(paradox));
        ASSERT_GT(items.size(), 90u);
        std::vector<Case> more = sweepCases(items, paradox, full);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    const QMap<QString, QByteArray> before[] = {userrun::checksums(discDir(false)), userrun::checksums(discDir(true))};
    runAll(cases);

    // What the sound disc's run opened: damage to one of those tables cannot go unnoticed.
    QSet<QString> read[2];
    for (const Case& c : cases)
        if (c.item.path.isEmpty())
            for (const QByteArray& line : c.output.split('\n'))
                if (line.startsWith("read "))
                    read[c.paradox].insert(QString::fromUtf8(line.mid(5)));
    EXPECT_GT(read[0].size(), 10);
    EXPECT_GT(read[1].size(), 10);

    int counts[2][5][4] = {};
    for (const Case& c : cases) {
        const std::string what = std::string(c.paradox ? "paradox " : "sqlite ") + qPrintable(c.item.path) + " " +
                                 kDamageNames[int(c.kind)] + ": " + kResultNames[int(c.result)] + "\n" +
                                 c.output.constData();
        EXPECT_FALSE(c.output.contains("\nwrote ")) << what;
        if (c.item.path.isEmpty()) {
            EXPECT_EQ(c.result, Result::Quiet) << "the sound disc: " << what;
            continue;
        }
        ++counts[c.paradox][int(c.kind)][int(c.result)];
        EXPECT_TRUE(c.result == Result::Reported || c.result == Result::Quiet) << what;
        const bool unreadable = c.kind == Damage::Removed || c.kind == Damage::Empty || c.kind == Damage::Garbage;
        if (c.item.table && unreadable && read[c.paradox].contains(c.item.path)) {
            EXPECT_EQ(c.result, Result::Reported) << "a table the run reads: " << what;
        }
    }
    for (bool paradox : {false, true}) {
        std::printf("%s form, %d items, %lld of them read by the run:\n", paradox ? "paradox" : "sqlite",
                    int(discItems(discDir(paradox)).size()), static_cast<long long>(read[paradox].size()));
        for (int k = 0; k < 5; ++k) {
            std::printf("  %-16s", kDamageNames[k]);
            for (int r = 0; r < 4; ++r)
                std::printf(" %s %d;", kResultNames[r], counts[paradox][k][r]);
            std::printf("\n");
        }
        // The children read the originals through links: nothing of them changed.
        EXPECT_EQ(userrun::checksums(discDir(paradox)), before[paradox]);
    }
}

} // namespace
