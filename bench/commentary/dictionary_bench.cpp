// The dictionary on the sample disc at scale 20 (over two million
// concordance records; --disc=DIR names a disc made with --scale 20, else
// one is written once per run): the window opening until its grid has
// painted, "/" locate, the prefix filter and the plain find walk to a word
// near the end, each until the grid has painted again, beside the same table
// work done on a bare handle (and a bare window shown). The cost of letting
// events run before every record is measured on its own.
#include "commentary/dictionary_grid.h"
#include "commentary/dictionary_rules.h"
#include "commentary/dictionary_window.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "widgets/persian_edit.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::fail;
using benchsupport::PaintCounter;

std::string g_discArg;

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Verdict {
    double medianMs = 0, baselineMs = 0, targetMs = 0;
    std::string what, baseline;
};
std::map<std::string, Verdict> g_verdicts;

struct Disc {
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
    std::string error;
    QByteArray lateWord; // the plain word of a record near the end
    qint64 records = 0;
};

// The plain word of a record near the end; the records it shares it with follow.
void pickLateWord(Disc& d)
{
    core::TableHandle t(core::layouts::dictionary());
    t.setDirectory(core::state().DataRoot + "MOJAM\\");
    t.setTableName("VELMDATA.DB");
    t.open();
    d.records = t.recordCount();
    t.moveToRecord(d.records - d.records / 50);
    d.lateWord = t.asText("KALAME_BE_ERAB");
}

Disc& disc()
{
    static Disc d;
    static bool made = false;
    if (made)
        return d;
    made = true;
    if (!g_discArg.empty()) {
        d.root = QString::fromStdString(g_discArg);
    } else {
        d.tmp = std::make_unique<QTemporaryDir>();
        d.root = d.tmp->path() + "/disc";
        const std::string cmd = std::string("'") + SAMPLE_DISC + "' --out '" + d.root.toStdString() +
                                "' --scale 20 >/dev/null";
        if (std::system(cmd.c_str()) != 0)
            d.error = "the sample disc could not be written";
    }
    core::state().DataRoot = platform::toComposedPath(d.root) + "\\OTHERDATA\\";
    if (d.error.empty() && !QFileInfo::exists(d.root + "/OTHERDATA/MOJAM/VELMDATA.DB"))
        d.error = "no concordance under " + d.root.toStdString();
    if (d.error.empty()) {
        try {
            pickLateWord(d);
        } catch (const core::TableError& e) {
            d.error = e.what();
        }
    }
    if (d.error.empty() && d.records < 2'000'000)
        d.error = "the concordance has fewer than two million records: not a scale-20 disc";
    return d;
}

bool ready(benchmark::State& state)
{
    if (!disc().error.empty()) {
        fail(state, disc().error.c_str());
        return false;
    }
    return true;
}

// Processes events until the counter has moved past `before`; false after five seconds without.
bool waitForPaint(const PaintCounter& counter, int before)
{
    QElapsedTimer t;
    t.start();
    while (counter.paints == before) {
        if (t.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One open window, shared by the cases after the opening.
commentary::TMOJAMDATA* g_window = nullptr;
commentary::TMOJAMDATA& window()
{
    if (!g_window) {
        g_window = new commentary::TMOJAMDATA;
        g_window->show();
        while (!g_window->Table1.isOpen())
            QCoreApplication::processEvents();
    }
    return *g_window;
}

core::TableHandle& bareHandle()
{
    static core::TableHandle t(core::layouts::dictionary());
    if (!t.isOpen()) {
        t.setDirectory(core::state().DataRoot + "MOJAM\\");
        t.setTableName("VELMDATA.DB");
        t.open();
    }
    return t;
}

void keep(benchmark::State& state, const char* name, const std::vector<double>& measured,
          const std::vector<double>& baseline, double target, const char* what, const char* base)
{
    if (measured.empty())
        return;
    g_verdicts[name] = {median(measured), median(baseline), target, what, base};
    state.counters["median_ms"] = median(measured);
    state.counters["baseline_ms"] = median(baseline);
}

void BM_DictionaryOpen(benchmark::State& state)
{
    if (!ready(state))
        return;
    std::vector<double> opened, bare;
    for (auto _ : state) {
        auto* w = new commentary::TMOJAMDATA;
        w->resize(600, 350);
        PaintCounter painted(w->DBGrid1->viewport());
        const auto t0 = Clock::now();
        w->show();
        while (!w->Table1.isOpen() || painted.paints == 0 || w->DBGrid1->rowCount() == 0) {
            QCoreApplication::processEvents();
            if (ms(t0, Clock::now()) > 5000)
                break;
        }
        const auto t1 = Clock::now();
        if (w->DBGrid1->rowCount() != disc().records) {
            fail(state, "the window did not open on the whole concordance");
            delete w;
            return;
        }
        delete w;
        auto* plain = new QAbstractScrollArea;
        plain->resize(600, 350);
        PaintCounter plainPainted(plain->viewport());
        const auto t2 = Clock::now();
        plain->show();
        waitForPaint(plainPainted, 0);
        const auto t3 = Clock::now();
        delete plain;
        opened.push_back(ms(t0, t1));
        bare.push_back(ms(t2, t3));
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    keep(state, "BM_DictionaryOpen", opened, bare, 100, "dictionary shown on the large disc, table open, grid painted",
         "a bare scroll area shown and painted");
}
BENCHMARK(BM_DictionaryOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A find or filter from the window's button up to the grid painted again.
template <typename Run, typename Check>
double throughWindow(commentary::TMOJAMDATA& w, Run run, Check check, benchmark::State& state, bool* ok)
{
    PaintCounter painted(w.DBGrid1->viewport());
    const auto t0 = Clock::now();
    run();
    w.DBGrid1->viewport()->update();
    const bool shown = waitForPaint(painted, 0);
    const auto t1 = Clock::now();
    *ok = shown && check();
    if (!*ok)
        fail(state, "the window did not reach the record it was asked for");
    return ms(t0, t1);
}

void BM_DictionaryLocate(benchmark::State& state)
{
    if (!ready(state))
        return;
    commentary::TMOJAMDATA& w = window();
    const QByteArray typed = commentary::ReverseText(disc().lateWord);
    std::vector<double> found, bare;
    for (auto _ : state) {
        w.LMDExplorerButton4Click();
        w.Persia1->setCodes("/" + typed);
        bool ok = false;
        const double t = throughWindow(
            w, [&] { w.LMDExplorerButton3Click(); },
            [&] { return w.Table1.recordNumber() > disc().records * 9 / 10; }, state, &ok);
        if (!ok)
            return;
        core::TableHandle& h = bareHandle();
        h.first();
        const auto b0 = Clock::now();
        h.locate("KALAME_BE_ERAB", disc().lateWord, true, true);
        const auto b1 = Clock::now();
        found.push_back(t);
        bare.push_back(ms(b0, b1));
        state.SetIterationTime(t / 1000);
    }
    keep(state, "BM_DictionaryLocate", found, bare, 5, "\"/\" locate of a word near the end, grid painted",
         "the table handle's locate alone");
}
BENCHMARK(BM_DictionaryLocate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DictionaryFilter(benchmark::State& state)
{
    if (!ready(state))
        return;
    commentary::TMOJAMDATA& w = window();
    const QByteArray typed = commentary::ReverseText(disc().lateWord);
    std::vector<double> filtered, bare;
    for (auto _ : state) {
        w.LMDExplorerButton4Click();
        w.Persia2->setCodes(typed);
        bool ok = false;
        const double t = throughWindow(
            w, [&] { w.LMDExplorerButton1Click(); },
            [&] { return w.Table1.filtered() && w.DBGrid1->rowCount() > 0 && w.DBGrid1->rowCount() < disc().records; },
            state, &ok);
        if (!ok)
            return;
        core::TableHandle& h = bareHandle();
        const auto b0 = Clock::now();
        h.setFiltered(false);
        h.setFilter(commentary::prefixFilter(commentary::PrepareSearchWords(typed)));
        h.setFiltered(true);
        const int n = h.recordCount();
        const auto b1 = Clock::now();
        h.setFiltered(false);
        if (n != w.DBGrid1->rowCount()) {
            fail(state, "the window and the handle filtered different records");
            return;
        }
        filtered.push_back(t);
        bare.push_back(ms(b0, b1));
        state.SetIterationTime(t / 1000);
    }
    w.LMDExplorerButton4Click();
    keep(state, "BM_DictionaryFilter", filtered, bare, 20, "prefix filter on a word near the end, grid painted",
         "the same filter on a bare handle");
}
BENCHMARK(BM_DictionaryFilter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DictionaryWalk(benchmark::State& state)
{
    if (!ready(state))
        return;
    commentary::TMOJAMDATA& w = window();
    const QByteArray typed = commentary::ReverseText(disc().lateWord);
    const commentary::FindPlan plan = commentary::planFind(typed);
    std::vector<double> walked, bare;
    int reached = 0;
    for (auto _ : state) {
        w.LMDExplorerButton4Click();
        w.Persia1->setCodes(typed);
        bool ok = false;
        const double t = throughWindow(
            w, [&] { w.LMDExplorerButton3Click(); },
            [&] {
                reached = w.Table1.recordNumber();
                return reached > disc().records * 9 / 10 && !w.StopSearch;
            },
            state, &ok);
        if (!ok)
            return;
        core::TableHandle& h = bareHandle();
        int n = 0;
        const auto b0 = Clock::now();
        for (bool more = h.first(); more; more = h.next()) {
            ++n;
            if (commentary::walkStopsAt(plan, h.asText("KALAME_BE_ERAB")))
                break;
        }
        const auto b1 = Clock::now();
        if (n != reached) {
            fail(state, "the window's walk and the bare walk stopped at different records");
            return;
        }
        walked.push_back(t);
        bare.push_back(ms(b0, b1));
        state.SetIterationTime(t / 1000);
    }
    state.SetLabel("record " + std::to_string(reached));
    keep(state, "BM_DictionaryWalk", walked, bare, 250, "plain find walk to a word near the end, grid painted",
         "the same walk on a bare handle");
}
BENCHMARK(BM_DictionaryWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What one pass of pending events before each record would add to that walk.
void BM_EventPassPerRecord(benchmark::State& state)
{
    if (!ready(state))
        return;
    window();
    constexpr int kPasses = 200'000;
    std::vector<double> perRecordNs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kPasses; ++i)
            QCoreApplication::processEvents();
        const auto t1 = Clock::now();
        perRecordNs.push_back(ms(t0, t1) * 1e6 / kPasses);
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    const double ns = median(perRecordNs);
    state.counters["ns_per_record"] = ns;
    std::printf("event pass before each record: %.0f ns a record, %.0f ms over %lld records\n", ns,
                ns * double(disc().records) / 1e6, static_cast<long long>(disc().records));
}
BENCHMARK(BM_EventPassPerRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--disc=", 0) == 0)
            g_discArg = a.substr(7);
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    QApplication app(n, args.data());
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&n, args.data());
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_window;
    for (const auto& [name, v] : g_verdicts)
        std::printf("%s: %s: median %.3f ms, baseline (%s) %.3f ms, ratio %.2f; target %.0f ms: %s\n", name.c_str(),
                    v.what.c_str(), v.medianMs, v.baseline.c_str(), v.baselineMs,
                    v.baselineMs > 0 ? v.medianMs / v.baselineMs : 0.0, v.targetMs,
                    v.medianMs < v.targetMs ? "PASS" : "FAIL (over target)");
    if (benchsupport::failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", benchsupport::failures());
    return benchsupport::failures() ? 1 : 0;
}
