#pragma once
// What the benchmarks share: a loud failure when a case did not measure what
// it claims (the program then exits non-zero), and a paint counter.
#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>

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

} // namespace benchsupport
