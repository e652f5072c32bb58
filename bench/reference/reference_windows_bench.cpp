// What a user of the reference windows waits for: the next page of an
// article until the memo has repainted, beside the same lines set into a
// plain editor and painted; a keyword list of 220 entries opened until its
// grid has painted, beside a plain table widget filled with the same
// keywords and painted.
#include "core/program_state.h"
#include "core/record_layouts.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "reference/article_window.h"
#include "reference/list_parts.h"
#include "reference/named_lists.h"
#include "reference/personalities_window.h"
#include "shell/articles.h"
#include "table-writer/table_writer.h"

#include "bench_app.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <chrono>

namespace {

using benchsupport::fail;
using benchsupport::PaintCounter;
using Clock = std::chrono::steady_clock;

// BM_ArticlePage checks the opened record count against this, so a wrong or empty article table
// fails the benchmark instead of being timed.
constexpr int kPages = 40;
constexpr int kEntries = 220;

// Both numbers go into the text so that lines differ: page 3, k 5 gives "3 <sentence> 5". A page
// turn therefore changes each line on the screen.
QByteArray line(int page, int k)
{
    return QByteArray::number(page) + ' ' + display::caption("این سطری از گفتاری نمونه است که خوانده می‌شود") +
           ' ' + QByteArray::number(k);
}

// Writes the two tables the windows read, at paths below `root`. main passes the same directory on
// as DataRoot, so these relative paths have to match what the windows open.
void writeDisc(const QString& root)
{
    std::vector<QVariantList> pages;
    for (int p = 1; p <= kPages; ++p) {
        QList<QByteArray> lines;
        for (int k = 0; k < 24; ++k)
            lines << line(p, k);
        // One row per page: its number, then 24 lines joined by CRLF in a single field.
        pages.push_back({p, lines.join("\r\n")});
    }
    tablewriter::writeTable(root + "/ABOUT/01/01.DB", core::layouts::articles(), pages);
    std::vector<QVariantList> entries;
    // Keywords are numbered from 1 to 220, and BM_PlainList builds the same texts with n + 1. The
    // explanation reuses line() with k = 0.
    for (int n = 1; n <= kEntries; ++n)
        entries.push_back({display::baseLetters(display::caption("کلیدواژه")) + ' ' + QByteArray::number(n),
                           display::baseLetters(line(n, 0))});
    tablewriter::writeTable(root + "/SHAKHS/SHAKHS-F.DB", core::layouts::namedList(), entries);
}

// One round of `act`, timed until `counter` has seen a paint.
template <class Act>
bool timed(benchmark::State& state, const PaintCounter& counter, Act act)
{
    // Read before `act`, so a paint delivered inside the act itself also counts.
    const int before = counter.paints;
    const auto start = Clock::now();
    act();
    // On failure no iteration time is set; callers must leave the benchmark through fail().
    if (!benchsupport::untilPainted(counter, before))
        return false;
    // The span covers the act and the wait for its paint. The benchmarks are registered with
    // UseManualTime, so this value is what gets reported.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    return true;
}

void BM_ArticlePage(benchmark::State& state)
{
    reference::TABOUT2 w;
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowExposed(&w))
        return fail(state, "the article reader did not show");
    w.openArticle(shell::articles()[0].caption);
    if (w.recordCount() != kPages)
        return fail(state, "the article did not open");
    PaintCounter paints(w.DBMemo1->viewport());
    for (auto _ : state) {
        // The direction is chosen outside the timing. With 60 turns on 40 pages the forward button
        // runs out: from page 1, 39 turns reach page 40, then the turns alternate between going
        // back to 39 and forward to 40, so each one still changes the page.
        const bool forward = w.BADI->isEnabled();
        if (!timed(state, paints, [&] { forward ? w.BADIClick() : w.GHABLIClick(); }))
            return fail(state, "the memo did not repaint after a page turn");
    }
}

void BM_PlainPage(benchmark::State& state)
{
    QPlainTextEdit plain;
    plain.setFont(display::displayFont(QStringLiteral("VELMTRAFIC"), 17));
    plain.resize(600, 300);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return fail(state, "the plain editor did not show");
    PaintCounter paints(plain.viewport());
    int page = 0;
    for (auto _ : state) {
        QStringList screen;
        // Incremented before use, so the first round sets page 2; at page = 40 the remainder is 0
        // and page 1 comes round again. The starting text is empty, so each round brings new text.
        ++page;
        // Converting the lines to screen text happens before timed() starts; the join and
        // setPlainText are inside it.
        for (int k = 0; k < 24; ++k)
            screen << display::toScreen(line(page % kPages + 1, k), plain.font());
        if (!timed(state, paints, [&] { plain.setPlainText(screen.join(QLatin1Char('\n'))); }))
            return fail(state, "the plain editor did not repaint");
    }
}

void BM_ListOpen(benchmark::State& state)
{
    // Not shown here: the timed openList has to bring the grid to a paint itself, or the first
    // round fails.
    reference::TASANID_SHAKHSIATHA w;
    const reference::lists::NamedList& list = *reference::lists::namedList(shell::Command::Personalities);
    PaintCounter paints(w.DBGrid1->viewport());
    for (auto _ : state) {
        // The row count is looked at after a successful paint and after the clock has stopped, so
        // it costs no measured time. It catches a grid that painted without the 220 entries.
        if (!timed(state, paints, [&] { w.openList(list); }) || w.DBGrid1->records()->rowCount() != kEntries)
            return fail(state, "the list did not open and paint");
    }
}

void BM_PlainList(benchmark::State& state)
{
    QTableWidget plain(kEntries, 1);
    plain.resize(600, 370);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain))
        return fail(state, "the plain table did not show");
    PaintCounter paints(plain.viewport());
    for (auto _ : state) {
        // Here, unlike in BM_PlainPage, the text conversion is part of the timed work.
        // clearContents deletes the previous round's items and setItem hands each new one to the
        // table, so nothing is left to free.
        const auto fill = [&] {
            plain.clearContents();
            for (int n = 0; n < kEntries; ++n)
                plain.setItem(n, 0, new QTableWidgetItem(display::toScreen(
                                        display::baseLetters(display::caption("کلیدواژه")) + ' ' + QByteArray::number(n + 1))));
        };
        if (!timed(state, paints, fill))
            return fail(state, "the plain table did not repaint");
    }
}

// The part before the slash pairs a window run with its baseline; the part after it matches the
// "window" and "plain" given to RatioReporter in main. Fixed iteration counts give both sides of a
// pair the same number of rounds.
BENCHMARK(BM_ArticlePage)->Name("page/window")->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPage)->Name("page/plain")->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOpen)->Name("list/window")->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainList)->Name("list/plain")->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Built before QApplication and, being a local, destroyed after it.
    const benchsupport::BenchEnvironment environment;
    QApplication app(argc, argv);
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    QTemporaryDir disc;
    writeDisc(disc.path());
    // Must be set before runAll, since the windows find their tables through it. The trailing
    // backslash lets relative paths be appended directly. `disc` removes its directory when
    // destroyed, so it has to stay in scope until the runs are over.
    core::state().DataRoot = platform::toComposedPath(disc.path()) + QLatin1Char('\\');
    benchsupport::RatioReporter ratios("window", "plain");
    return benchsupport::runAll(argc, argv, &ratios);
}
