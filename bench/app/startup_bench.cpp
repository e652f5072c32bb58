// What the user waits for at start-up: from process start to the first
// painted unit of the reader, beside a bare widgets program started the same
// way, in alternating rounds so that machine noise hits both. On the default
// and on a --scale 20 sample disc; offscreen, and under Xvfb when it exists.
//
//   bench_startup [--rounds=N] [benchmark flags]
//
// A start that never reports its first paint is a failure, never a time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kTimeoutMs = 30000;
constexpr double kTargetRatio = 3.0;
const QByteArray kPaintedLine = "first-unit-painted\n";

int g_rounds = 10;
bool g_failed = false;
QStringList g_failures;
QString g_case; // the case running, for the closing list of failures

QString binDir()
{
    return QCoreApplication::applicationDirPath();
}

void fail(benchmark::State& state, const QString& message)
{
    std::fprintf(stderr, "\nbench_startup: %s\n", qPrintable(message));
    std::fflush(stderr);
    g_failed = true;
    g_failures << g_case + QStringLiteral(": ") + message.section('\n', 0, 0);
    state.SkipWithError(qPrintable(message.section('\n', 0, 0)));
}

// --- the sample discs, generated once into the bench build and reused ---

// What a disc is made from: the generator and the fonts it copies.
QByteArray generatorSum()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QFile gen(binDir() + "/sample-disc");
    if (gen.open(QIODevice::ReadOnly))
        h.addData(&gen);
    QStringList fonts;
    QDirIterator it(binDir() + "/fonts", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        fonts << it.next();
    fonts.sort();
    for (const QString& path : fonts) {
        QFile f(path);
        h.addData(path.toUtf8());
        if (f.open(QIODevice::ReadOnly))
            h.addData(&f);
    }
    return h.result().toHex();
}

struct Disc {
    QString dir;
    QString reader; // the reader copied into the disc's program folder
};

// Generates the disc unless a current one is there; false and a message on failure.
bool prepareDisc(int scale, Disc* disc, QString* error)
{
    static std::map<int, Disc> ready;
    if (auto it = ready.find(scale); it != ready.end()) {
        *disc = it->second;
        return true;
    }
    const QString root = QDir::cleanPath(binDir() + "/../bench-discs");
    QDir().mkpath(root);
    const QString dir = root + QStringLiteral("/scale%1").arg(scale);
    const QString stampPath = dir + ".stamp";
    const QByteArray sum = generatorSum();
    QFile stamp(stampPath);
    const bool current = stamp.open(QIODevice::ReadOnly) && stamp.readAll().trimmed() == sum
                         && QFileInfo::exists(dir + "/VELMKTR.ini");
    stamp.close();
    if (!current) {
        QFile::remove(stampPath);
        // The generator wants a new or empty folder; this one is the bench's own.
        if (QFileInfo::exists(dir) && !QDir(dir).removeRecursively()) {
            *error = "cannot clear the old disc folder " + dir;
            return false;
        }
        std::fprintf(stderr, "bench_startup: generating the scale %d sample disc in %s ...\n", scale, qPrintable(dir));
        QProcess gen;
        gen.start(binDir() + "/sample-disc", {"--out", dir, "--scale", QString::number(scale)});
        if (!gen.waitForFinished(30 * 60 * 1000) || gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0) {
            *error = QStringLiteral("sample-disc --scale %1 failed (%2)\n").arg(scale).arg(gen.errorString())
                     + QString::fromLocal8Bit(gen.readAllStandardError());
            return false;
        }
        const QList<QByteArray> said = gen.readAllStandardOutput().trimmed().split('\n');
        std::fprintf(stderr, "  %s\n", said.last().constData());
        if (!QFileInfo::exists(dir + "/VELMKTR.ini")) {
            *error = "sample-disc wrote no VELMKTR.ini in " + dir;
            return false;
        }
        if (stamp.open(QIODevice::WriteOnly))
            stamp.write(sum + "\n");
    }
    // The program folder is the folder of the running executable, so the
    // reader is copied (not linked) into the disc's program folder.
    Disc d{dir, dir + "/PROGRAM/reader"};
    QFile::remove(d.reader);
    if (!QFile::copy(binDir() + "/reader", d.reader)
        || !QFile::setPermissions(d.reader, QFile::permissions(binDir() + "/reader"))) {
        *error = "cannot copy reader into " + d.reader;
        return false;
    }
    ready[scale] = d;
    *disc = d;
    return true;
}

// --- Xvfb, started once on a free display and stopped at the end ---

class Xvfb {
public:
    ~Xvfb() { stop(); }

    // Returns the display (":N"), or an empty string and a message.
    QString display(QString* error)
    {
        if (m_process && m_process->state() == QProcess::Running)
            return m_display;
        for (int n = 90; n < 200; ++n) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFileInfo::exists(socket))
                continue;
            m_process = std::make_unique<QProcess>();
            m_process->setProcessChannelMode(QProcess::MergedChannels);
            m_process->start("Xvfb", {QStringLiteral(":%1").arg(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            QElapsedTimer t;
            t.start();
            // Ready once its socket is there; gone early means the display was taken.
            while (m_process->state() != QProcess::NotRunning && !QFileInfo::exists(socket) && t.elapsed() < 10000)
                m_process->waitForFinished(50);
            if (m_process->state() == QProcess::Running && QFileInfo::exists(socket)) {
                m_display = QStringLiteral(":%1").arg(n);
                return m_display;
            }
            *error = QStringLiteral("Xvfb :%1 did not start: ").arg(n) + QString::fromLocal8Bit(m_process->readAll());
            stop();
        }
        return {};
    }

    void stop()
    {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_process.reset();
        m_display.clear();
    }

private:
    std::unique_ptr<QProcess> m_process;
    QString m_display;
};

Xvfb* g_xvfb = nullptr;

// --- one start ---

struct Launch {
    QString platform; // "offscreen" or "xcb"
    QString display;  // for xcb
    QString registry; // the disc's VELMKTR.ini, for the reader
};

struct Start {
    double ms = 0;
    long peakKb = -1; // VmHWM when the line came; -1 when it could not be read
};

long peakResidentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            const long kb = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
            return ok && kb > 0 ? kb : -1;
        }
    return -1;
}

QString tail(const QByteArray& bytes)
{
    const QByteArray t = bytes.size() > 4000 ? "...\n" + bytes.right(4000) : bytes;
    return t.isEmpty() ? QStringLiteral("(nothing)") : QString::fromLocal8Bit(t);
}

// Starts the program in a fresh TMPDIR and XDG_CONFIG_HOME (so it never meets
// another running reader) and measures to its first-paint line; the program
// is killed afterwards. Returns false and a message when the line never came.
bool startOnce(const QString& program, const Launch& how, Start* result, QString* error)
{
    QTemporaryDir run;
    const QString tmp = run.path() + "/tmp";
    const QString config = run.path() + "/config";
    QDir().mkpath(tmp);
    QDir().mkpath(config + "/talveran");
    if (!how.registry.isEmpty() && !QFile::copy(how.registry, config + "/talveran/VELMKTR.ini")) {
        *error = "cannot copy " + how.registry;
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", tmp);
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", how.platform);
    env.insert("TALVERAN_STARTUP_PROBE", "stay");
    env.remove("WAYLAND_DISPLAY");
    if (how.platform == QLatin1String("xcb"))
        env.insert("DISPLAY", how.display);
    else
        env.remove("DISPLAY");

    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(run.path());
    const QString name = QFileInfo(program).fileName();

    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted(kTimeoutMs)) {
        *error = name + " did not start: " + p.errorString();
        return false;
    }
    QByteArray out;
    bool painted = false;
    double ms = 0;
    for (;;) {
        out += p.readAllStandardOutput();
        if (out.contains(kPaintedLine)) {
            ms = t.nsecsElapsed() / 1e6;
            painted = true;
            break;
        }
        if (p.state() == QProcess::NotRunning || t.elapsed() >= kTimeoutMs)
            break;
        p.waitForReadyRead(int(std::min<qint64>(200, kTimeoutMs - t.elapsed())));
    }
    const long peak = painted ? peakResidentKb(p.processId()) : -1;
    const bool exited = p.state() == QProcess::NotRunning;
    if (!exited) {
        p.kill();
        p.waitForFinished(5000);
    }
    if (!painted) {
        *error = exited ? QStringLiteral("%1 exited (code %2) without printing first-unit-painted")
                              .arg(name)
                              .arg(p.exitStatus() == QProcess::NormalExit ? QString::number(p.exitCode())
                                                                           : QStringLiteral("crash"))
                        : QStringLiteral("%1 printed no first-unit-painted within %2 s").arg(name).arg(kTimeoutMs / 1000);
        *error += "\n--- its stdout:\n" + tail(out) + "\n--- its stderr:\n" + tail(p.readAllStandardError());
        return false;
    }
    result->ms = ms;
    result->peakKb = peak;
    return true;
}

// --- the cases ---

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString megabytes(const std::vector<double>& kb, size_t rounds)
{
    // Only a figure read in every round is reported.
    if (kb.size() != rounds)
        return QStringLiteral("n/a");
    return QString::number(median(kb) / 1024.0, 'f', 1) + " MB";
}

QStringList g_report;

void startupCase(benchmark::State& state, int scale, bool xvfb)
{
    g_case = QStringLiteral("scale %1 %2").arg(scale).arg(xvfb ? "xvfb" : "offscreen");
    Disc disc;
    QString error;
    if (!prepareDisc(scale, &disc, &error))
        return fail(state, error);
    Launch how{xvfb ? "xcb" : "offscreen", {}, disc.dir + "/VELMKTR.ini"};
    if (xvfb) {
        how.display = g_xvfb->display(&error);
        if (how.display.isEmpty())
            return fail(state, error);
    }
    const QString reader = disc.reader;
    const QString baseline = binDir() + "/bench_minimal_widget";
    Launch bare = how;
    bare.registry.clear();

    // One unrecorded round first, so that both start from a warm file cache.
    Start s;
    if (!startOnce(reader, how, &s, &error) || !startOnce(baseline, bare, &s, &error))
        return fail(state, error);

    std::vector<double> readerMs, baseMs, readerKb, baseKb;
    for (auto _ : state) {
        Start r, b;
        if (!startOnce(reader, how, &r, &error) || !startOnce(baseline, bare, &b, &error)) {
            fail(state, error);
            break;
        }
        readerMs.push_back(r.ms);
        baseMs.push_back(b.ms);
        if (r.peakKb > 0)
            readerKb.push_back(r.peakKb);
        if (b.peakKb > 0)
            baseKb.push_back(b.peakKb);
        state.SetIterationTime(r.ms / 1000.0);
    }
    if (readerMs.empty() || readerMs.size() != size_t(state.iterations()))
        return;

    const double rm = median(readerMs), bm = median(baseMs);
    const double ratio = rm / bm;
    state.counters["reader_ms"] = rm;
    state.counters["bare_ms"] = bm;
    state.counters["ratio"] = ratio;
    if (readerKb.size() == readerMs.size())
        state.counters["reader_MB"] = median(readerKb) / 1024.0;
    if (baseKb.size() == baseMs.size())
        state.counters["bare_MB"] = median(baseKb) / 1024.0;
    state.SetLabel("time: reader mean; counters: medians");

    const size_t n = readerMs.size();
    g_report << QStringLiteral("scale %1, %2 (%3 rounds): reader %4 ms, bare %5 ms (medians); "
                               "peak RSS reader %6, bare %7\n  reader/baseline %8x (target %9x): %10")
                    .arg(scale)
                    .arg(xvfb ? QStringLiteral("Xvfb/xcb") : QStringLiteral("offscreen"))
                    .arg(n)
                    .arg(rm, 0, 'f', 1)
                    .arg(bm, 0, 'f', 1)
                    .arg(megabytes(readerKb, n), megabytes(baseKb, n))
                    .arg(ratio, 0, 'f', 2)
                    .arg(kTargetRatio, 0, 'f', 0)
                    .arg(ratio <= kTargetRatio ? QStringLiteral("within") : QStringLiteral("NOT within"));
}

// Takes --rounds=N out of the arguments before the benchmark library sees them.
bool takeRounds(int* argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        const QByteArray a = argv[i];
        if (a.startsWith("--rounds=")) {
            bool ok = false;
            g_rounds = a.mid(9).toInt(&ok);
            if (!ok || g_rounds < 1)
                return false;
        } else {
            argv[out++] = argv[i];
        }
    }
    *argc = out;
    argv[out] = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!takeRounds(&argc, argv)) {
        std::fprintf(stderr, "usage: bench_startup [--rounds=N] [benchmark flags]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    Xvfb xvfb;
    g_xvfb = &xvfb;
    const bool haveXvfb = !QStandardPaths::findExecutable("Xvfb").isEmpty();
    for (int scale : {1, 20})
        for (bool x : {false, true}) {
            if (x && !haveXvfb)
                continue;
            const std::string name = "Startup/scale" + std::to_string(scale) + (x ? "/xvfb" : "/offscreen");
            benchmark::RegisterBenchmark(name.c_str(), [scale, x](benchmark::State& s) { startupCase(s, scale, x); })
                ->UseManualTime()
                ->Iterations(g_rounds)
                ->Unit(benchmark::kMillisecond);
        }

    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    xvfb.stop();

    if (!g_report.isEmpty())
        std::printf("\nStart-up to the first painted unit, reader and a bare widgets program in alternating rounds:\n");
    for (const QString& line : g_report)
        std::printf("%s\n", qPrintable(line));
    if (!haveXvfb)
        std::printf("(no Xvfb on PATH: offscreen only)\n");
    if (g_failed) {
        std::fprintf(stderr, "\nbench_startup: FAILED, a program never reported its first paint:\n");
        for (const QString& f : g_failures)
            std::fprintf(stderr, "  %s\n", qPrintable(f));
        return 1;
    }
    return 0;
}
