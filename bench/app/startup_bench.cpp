// From process start to the first painted unit of the main text window, on
// the sample disc, offscreen; beside a minimal widgets program started the
// same way. Also the reader's resident memory at that moment.
#include "disc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_root = nullptr;
QString g_reader;
QString g_config;

void prepare()
{
    if (g_root)
        return;
    g_root = new QTemporaryDir;
    const QString bin = QCoreApplication::applicationDirPath();
    disc::Options o;
    o.outDir = g_root->path() + "/disc";
    o.fontsDir = bin + "/fonts";
    disc::generateDisc(o);
    g_reader = o.outDir + "/PROGRAM/reader";
    QFile::copy(bin + "/reader", g_reader);
    QFile::setPermissions(g_reader, QFile::permissions(bin + "/reader"));
    g_config = g_root->path() + "/config";
    QDir().mkpath(g_config + "/talveran");
    QFile::copy(o.outDir + "/VELMKTR.ini", g_config + "/talveran/VELMKTR.ini");
}

long residentKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts a program and returns the seconds to its first-paint line; the
// program is killed afterwards.
double startOnce(const QString& program, long* rssKb)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", g_config);
    env.insert("TALVERAN_STARTUP_PROBE", "stay");
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    while (p.waitForReadyRead(10000))
        if (p.readAllStandardOutput().contains("first-unit-painted"))
            break;
    const double seconds = t.nsecsElapsed() / 1e9;
    if (rssKb)
        *rssKb = residentKb(p.processId());
    p.kill();
    p.waitForFinished(5000);
    return seconds;
}

void BM_ReaderToFirstUnit(benchmark::State& state)
{
    prepare();
    long rss = 0;
    for (auto _ : state)
        state.SetIterationTime(startOnce(g_reader, &rss));
    state.counters["rss_MB"] = rss / 1024.0;
}
BENCHMARK(BM_ReaderToFirstUnit)->UseManualTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_MinimalWidgetsProgram(benchmark::State& state)
{
    prepare();
    const QString minimal = QCoreApplication::applicationDirPath() + "/bench_minimal_widget";
    for (auto _ : state)
        state.SetIterationTime(startOnce(minimal, nullptr));
}
BENCHMARK(BM_MinimalWidgetsProgram)->UseManualTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_root;
    return 0;
}
