// Reading speed of the main text window on the sample disc, with the category
// that marks the most words shown: the next unit up to its repaint, and one
// repaint of a long unit with marked words in view. The baseline is a stock QPlainTextEdit holding
// the same lines in the same font, repainted the same way in the same loop.
#include "disc.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "core/program_state.h"
#include "text/main_text_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

int g_failures = 0;

void fail(benchmark::State& state, const char* why)
{
    ++g_failures;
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

// Processes events until the counter has moved past `before`; false after a second without.
bool waitForPaint(const PaintCounter& counter, int before)
{
    QElapsedTimer t;
    t.start();
    while (counter.paints == before) {
        if (t.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

int countMarks(const QList<QByteArray>& lines, char begin)
{
    int n = 0;
    for (const QByteArray& l : lines)
        n += int(l.count(begin));
    return n;
}

QString plainText(const QList<QByteArray>& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QByteArray& l : lines)
        out << display::toScreen(l);
    return out.join(QLatin1Char('\n'));
}

// The sample disc, the window on it and what one pass over the book found.
struct Reader {
    QTemporaryDir dir;
    std::unique_ptr<text::TMATN_ASLY> window;
    text::Category category = text::Category::LOGHAT;
    int categoryMarks = 0;
    int paintedUnit = 1; // a long unit with marks in view
    QList<QList<QByteArray>> unitLines; // index: unit - 1

    Reader()
    {
        disc::Options o;
        o.outDir = dir.path() + "/disc";
        o.fontsDir = QCoreApplication::applicationDirPath() + "/fonts";
        disc::generateDisc(o);
        core::state() = core::ProgramState{};
        core::state().ProgramDir = platform::toComposedPath(dir.path() + "/disc/PROGRAM") + "\\";
        window = std::make_unique<text::TMATN_ASLY>();
        window->resize(1000, 700);
        window->show();
        QCoreApplication::processEvents();

        int marks[text::kCategoryCount] = {};
        text::TMATN_ASLY& w = *window;
        for (int unit = w.tatbigh->minimum(); unit <= w.tatbigh->maximum(); ++unit) {
            w.moveTo(unit);
            const QList<QByteArray>& lines = w.MATN->lines();
            unitLines << lines;
            for (const text::CategoryInfo& c : text::categories())
                marks[int(c.category)] += countMarks(lines, c.begin);
        }
        for (const text::CategoryInfo& c : text::categories())
            if (marks[int(c.category)] > categoryMarks) {
                categoryMarks = marks[int(c.category)];
                category = c.category;
            }
        // The longest unit with marks where the body shows them, most marks first among equals.
        const char begin = text::info(category).begin;
        const int visible = std::max(1, w.MATN->viewport()->height() / w.MATN->lineHeight());
        int bestLines = -1, bestMarks = 0;
        for (int i = 0; i < unitLines.size(); ++i) {
            const int n = countMarks(unitLines[i].mid(0, visible), begin);
            const int l = int(unitLines[i].size());
            if (n > 0 && (l > bestLines || (l == bestLines && n > bestMarks))) {
                bestLines = l;
                bestMarks = n;
                paintedUnit = w.tatbigh->minimum() + i;
            }
        }
        w.showCategory(category);
        w.moveTo(w.tatbigh->minimum());
        QCoreApplication::processEvents();
    }
};

Reader* g_reader = nullptr;

Reader& reader()
{
    if (!g_reader)
        g_reader = new Reader;
    return *g_reader;
}

std::unique_ptr<QPlainTextEdit> plainEditLike(const widgets::TExtColorMemo& memo)
{
    auto e = std::make_unique<QPlainTextEdit>();
    e->setFont(memo.textFont());
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->resize(memo.size());
    e->show();
    QCoreApplication::processEvents();
    return e;
}

// Next unit as the button does it, then events until the body has painted it.
// The plain editor takes the same unit's lines and paints them, in the same loop.
void BM_NextUnit(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    if (r.categoryMarks == 0 || r.unitLines.isEmpty()) {
        fail(state, "the sample disc's book shows no marked words");
        return;
    }
    PaintCounter bodyPaints(w.MATN->viewport());
    auto plain = plainEditLike(*w.MATN);
    PaintCounter plainPaints(plain->viewport());
    const char begin = text::info(r.category).begin;
    Clock::duration windowTime{}, plainTime{};
    qint64 lines = 0, marks = 0, frames = 0;
    for (auto _ : state) {
        if (w.tatbigh->value() == w.tatbigh->maximum()) {
            // Back to the first unit, outside the timing.
            const int before = bodyPaints.paints;
            w.tatbigh->setValue(w.tatbigh->minimum());
            waitForPaint(bodyPaints, before);
        }
        const int before = bodyPaints.paints;
        const auto t0 = Clock::now();
        w.BADIClick();
        const bool painted = waitForPaint(bodyPaints, before);
        const auto t1 = Clock::now();
        if (!painted || w.MATN->lineCount() == 0) {
            fail(state, "next unit: the text body was not repainted or is empty");
            return;
        }
        const QList<QByteArray>& shown = w.MATN->lines();
        lines += shown.size();
        marks += countMarks(shown, begin);
        frames += bodyPaints.paints - before;

        const QString next = plainText(shown);
        const int plainBefore = plainPaints.paints;
        const auto t2 = Clock::now();
        plain->setPlainText(next);
        const bool plainPainted = waitForPaint(plainPaints, plainBefore);
        const auto t3 = Clock::now();
        if (!plainPainted || plain->document()->blockCount() != shown.size()) {
            fail(state, "baseline: the plain editor was not repainted");
            return;
        }
        windowTime += t1 - t0;
        plainTime += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (marks == 0) {
        fail(state, "next unit: no marked word of the shown category was on the screen");
        return;
    }
    const double n = double(state.iterations());
    state.counters["window_us"] = std::chrono::duration<double, std::micro>(windowTime).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["ratio"] = double(windowTime.count()) / double(plainTime.count());
    state.counters["lines"] = double(lines) / n;
    state.counters["marks"] = double(marks) / n;
    state.counters["paints"] = double(frames) / n;
    state.SetLabel(QStringLiteral("%1 shown, %2 marks on the disc")
                       .arg(QLatin1String(text::info(r.category).keyword))
                       .arg(r.categoryMarks)
                       .toStdString());
}
BENCHMARK(BM_NextUnit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One repaint of the body of the window showing the longest unit with marked
// words in view, beside the plain editor holding the same lines at the same size.
void BM_PaintLongUnit(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    w.moveTo(r.paintedUnit);
    QCoreApplication::processEvents();
    QWidget* body = w.MATN->viewport();
    const QList<QByteArray> lines = w.MATN->lines();
    const char begin = text::info(r.category).begin;
    const int visibleMarks = countMarks(lines.mid(w.MATN->firstVisibleLine(), body->height() / w.MATN->lineHeight()), begin);
    if (lines.isEmpty() || visibleMarks == 0) {
        fail(state, "paint: the painted unit shows no marked word");
        return;
    }
    auto plain = plainEditLike(*w.MATN);
    plain->setPlainText(plainText(lines));
    QCoreApplication::processEvents();
    PaintCounter bodyPaints(body);
    PaintCounter plainPaints(plain->viewport());
    Clock::duration windowTime{}, plainTime{};
    for (auto _ : state) {
        const int before = bodyPaints.paints;
        const auto t0 = Clock::now();
        body->repaint();
        const auto t1 = Clock::now();
        const int plainBefore = plainPaints.paints;
        plain->viewport()->repaint();
        const auto t2 = Clock::now();
        if (bodyPaints.paints == before || plainPaints.paints == plainBefore) {
            fail(state, "paint: a repaint delivered no paint event");
            return;
        }
        windowTime += t1 - t0;
        plainTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["window_us"] = std::chrono::duration<double, std::micro>(windowTime).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["ratio"] = double(windowTime.count()) / double(plainTime.count());
    state.SetLabel(QStringLiteral("unit %1, %2 lines, %3 marks in view, %4x%5")
                       .arg(r.paintedUnit)
                       .arg(lines.size())
                       .arg(visibleMarks)
                       .arg(body->width())
                       .arg(body->height())
                       .toStdString());
}
BENCHMARK(BM_PaintLongUnit)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_reader;
    if (g_failures)
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", g_failures);
    return g_failures ? 1 : 0;
}
