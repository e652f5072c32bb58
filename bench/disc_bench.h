#pragma once
// What the window benchmarks on a large sample disc share: the disc (named
// by --disc=DIR, else written once per run by the generator at scale 20),
// waiting for a paint, the verdict of each case against its target beside
// its baseline, and the program's main.
#include "bench_app.h"
#include "bench_support.h"
#include "core/program_state.h"
#include "core/table_store.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace discbench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The disc's folder, and why it cannot be used (empty when it can).
struct Disc {
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
    std::string error;
};

inline std::string& discArgument()
{
    static std::string arg;
    return arg;
}

// The --disc folder, or a scale-20 disc written by `generator`; DataRoot
// points into it.
inline void prepareDisc(Disc& d, const char* generator)
{
    if (!discArgument().empty()) {
        d.root = QString::fromStdString(discArgument());
    } else {
        d.tmp = std::make_unique<QTemporaryDir>();
        d.root = d.tmp->path() + "/disc";
        const std::string cmd =
            std::string("'") + generator + "' --out '" + d.root.toStdString() + "' --scale 20 >/dev/null";
        if (std::system(cmd.c_str()) != 0)
            d.error = "the sample disc could not be written";
    }
    core::state().DataRoot = platform::toComposedPath(d.root) + "\\OTHERDATA\\";
}

// Prepares the disc, checks that `table` (below OTHERDATA) is on it and runs
// `survey`, whose table failure becomes the disc's error.
template <typename Survey>
void prepareDisc(Disc& d, const char* generator, const QString& table, Survey survey)
{
    prepareDisc(d, generator);
    if (d.error.empty() && !QFileInfo::exists(d.root + "/OTHERDATA/" + table))
        d.error = "no " + table.toStdString() + " under " + d.root.toStdString();
    if (!d.error.empty())
        return;
    try {
        survey();
    } catch (const core::TableError& e) {
        d.error = e.what();
    }
}

// Whether the disc can be used; a case that cannot run says so loudly.
inline bool ready(benchmark::State& state, const Disc& d)
{
    if (d.error.empty())
        return true;
    benchsupport::fail(state, d.error.c_str());
    return false;
}

// Processes events until the counter has moved past `before`; false after five seconds without.
inline bool waitForPaint(const benchsupport::PaintCounter& counter, int before)
{
    return benchsupport::untilPainted(counter, before, 5000);
}

struct Verdict {
    double medianMs = 0, baselineMs = 0, targetMs = 0;
    std::string what, baseline;
};

inline std::map<std::string, Verdict>& verdicts()
{
    static std::map<std::string, Verdict> all;
    return all;
}

// Keeps a case's medians for the verdict printed at the end.
inline void keep(benchmark::State& state, const char* name, const std::vector<double>& measured,
                 const std::vector<double>& baseline, double target, const char* what, const char* base)
{
    if (measured.empty())
        return;
    verdicts()[name] = {median(measured), median(baseline), target, what, base};
    state.counters["median_ms"] = median(measured);
    state.counters["baseline_ms"] = median(baseline);
}

// Offscreen unless told otherwise, a private configuration folder, the
// display fonts beside the program; `done` runs before the verdicts.
inline int run(int argc, char** argv, const std::function<void()>& done)
{
    const benchsupport::BenchEnvironment environment;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--disc=", 0) == 0)
            discArgument() = a.substr(7);
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    QApplication app(n, args.data());
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&n, args.data());
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    done();
    for (const auto& [name, v] : verdicts())
        std::printf("%s: %s: median %.3f ms, baseline (%s) %.3f ms, ratio %.2f; target %.0f ms: %s\n", name.c_str(),
                    v.what.c_str(), v.medianMs, v.baseline.c_str(), v.baselineMs,
                    v.baselineMs > 0 ? v.medianMs / v.baselineMs : 0.0, v.targetMs,
                    v.medianMs < v.targetMs ? "PASS" : "FAIL (over target)");
    if (benchsupport::failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", benchsupport::failures());
    return benchsupport::failures() ? 1 : 0;
}

} // namespace discbench
