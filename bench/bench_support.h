#pragma once
// What the benchmarks share: a loud failure when a case did not measure what
// it claims (the program then exits non-zero), and a paint counter.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

inline int& failures()
{
    static int count = 0;
    return count;
}

inline void fail(benchmark::State& state, const char* why)
{
    ++failures();
    std::fprintf(stderr, "FAILED: %s\n", why);
    state.SkipWithError(why);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Lets events run until the counter has seen a paint after `before` paints;
// false when none came within the time.
inline bool untilPainted(const PaintCounter& counter, int before, int timeoutMs = 2000)
{
    QElapsedTimer t;
    t.start();
    while (counter.paints == before) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the registered benchmarks with the reporter; the exit code says
// whether every case measured what it claims.
inline int runAll(int argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks(reporter);
    ::benchmark::Shutdown();
    if (failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", failures());
    return failures() ? 1 : 0;
}

// Reports each case as a pair "name/<measured>" and "name/<baseline>"
// and ends the run with the ratio of each pair (the medians when run with
// --benchmark_repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string measured = "store", std::string baseline = "sqlite")
        : measured_(std::move(measured)), baseline_(std::move(baseline))
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!median && (r.run_type != Run::RT_Iteration || r.repetitions > 1))
                continue;
            const std::string name = r.run_name.function_name;
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            times_[name.substr(0, slash)][name.substr(slash + 1)] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %14s %14s %8s\n", "case", measured_.c_str(), baseline_.c_str(), "ratio");
        for (const auto& [name, sides] : times_) {
            const auto s = sides.find(measured_);
            const auto q = sides.find(baseline_);
            if (s == sides.end() || q == sides.end())
                continue;
            std::printf("%-28s %14.1f %14.1f %8.2f\n", name.c_str(), s->second, q->second, s->second / q->second);
        }
    }

private:
    std::string measured_, baseline_;
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace benchsupport
