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
#include "widgets/persian_edit.h"

#include "disc_bench.h"

#include <QAbstractScrollArea>

namespace {

using benchsupport::fail;
using benchsupport::PaintCounter;
using discbench::Clock;
using discbench::keep;
using discbench::ms;
using discbench::waitForPaint;

// The survey's result, filled once and read by the cases. records is the row count the opened grid
// must show and the base of the "near the end" checks. lateWord is kept as the table stores it:
// the bare locate takes it directly, while text typed into the window goes through ReverseText
// first.
struct Concordance {
    discbench::Disc disc;
    QByteArray lateWord; // the plain word of a record near the end
    qint64 records = 0;
};

Concordance& disc()
{
    static Concordance c;
    static bool made = false;
    if (made)
        return c;
    // Set before the work starts, so a preparation that fails is not tried again by the next case;
    // later calls get the same c with its error.
    made = true;
    discbench::prepareDisc(c.disc, SAMPLE_DISC, QStringLiteral("MOJAM/VELMDATA.DB"), [] {
        // A record near the end; the records sharing its word follow it.
        core::TableHandle t(core::layouts::dictionary());
        t.setDirectory(core::state().DataRoot + "MOJAM\\");
        t.setTableName("VELMDATA.DB");
        t.open();
        c.records = t.recordCount();
        // Two percent from the end: with 2,000,000 records this is record 1,960,000, well past the
        // nine-tenths mark (1,800,000) that the locate and walk checks ask for.
        t.moveToRecord(c.records - c.records / 50);
        c.lateWord = t.asText("KALAME_BE_ERAB");
    });
    // Looked at only when no error is set, so an earlier message is not overwritten by this one.
    if (c.disc.error.empty() && c.records < 2'000'000)
        c.disc.error = "the concordance has fewer than two million records: not a scale-20 disc";
    return c;
}

bool ready(benchmark::State& state)
{
    // The first call runs disc() and so may write the whole disc; the cases call this before their
    // loops to keep that out of the measured times.
    return discbench::ready(state, disc().disc);
}

// One open window, shared by the cases after the opening.
commentary::TMOJAMDATA* g_window = nullptr;
commentary::TMOJAMDATA& window()
{
    // The window is not taken to have its table open when show() returns, so events run until it
    // is. Cases that use the shared window can then start on an open table.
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
    // Opened on first use and then kept, so opening is not part of the bare times. Position and
    // filter also survive between calls, so each case must set the ones it depends on.
    if (!t.isOpen()) {
        t.setDirectory(core::state().DataRoot + "MOJAM\\");
        t.setTableName("VELMDATA.DB");
        t.open();
    }
    return t;
}

void BM_DictionaryOpen(benchmark::State& state)
{
    if (!ready(state))
        return;
    std::vector<double> opened, bare;
    for (auto _ : state) {
        auto* w = new commentary::TMOJAMDATA;
        w->resize(600, 350);
        // Installed before show(), so that the very first paint is counted.
        PaintCounter painted(w->DBGrid1->viewport());
        const auto t0 = Clock::now();
        w->show();
        // The clock runs until the table is open, a paint has been seen and the grid has rows.
        // After 5000 ms the loop gives up, and the row count below decides whether the opening
        // stands.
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
        // Deleted before the bare widget is shown, so that its events are not handled inside the
        // second timing.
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
        // Manual time is in seconds: an opening of 80 ms is passed as 0.08. The bare widget's
        // share of the loop stays out of it.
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
    // Asks for a repaint even when the action leaves the grid's picture unchanged; otherwise the
    // wait could run out without a paint.
    w.DBGrid1->viewport()->update();
    const bool shown = waitForPaint(painted, 0);
    // Taken before check() runs, so the cost of checking is not in the returned time.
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
        // The leading "/" makes this a locate; the walk case presses the same button with the bare
        // word.
        w.Persia1->setCodes("/" + typed);
        bool ok = false;
        const double t = throughWindow(
            w, [&] { w.LMDExplorerButton3Click(); },
            [&] { return w.Table1.recordNumber() > disc().records * 9 / 10; }, state, &ok);
        if (!ok)
            return;
        core::TableHandle& h = bareHandle();
        // Rewinds outside the timing, so each locate starts from the first record and not from the
        // last match.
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
        // Counted inside the timing, so any filtering left until the records are asked for is
        // still measured.
        const int n = h.recordCount();
        const auto b1 = Clock::now();
        // The walk case uses this same handle and counts records from the first; a filter left on
        // would make its count differ from the window's record number.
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
    // Both walks start from the same typed word, and the plan is made once, outside the timing.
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
            // Counted before the test, so the stopping record is included: a stop on the third
            // record gives 3, which must equal the window's recordNumber().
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
    // Makes sure the window exists, so the passes run with it open, and keeps its creation out of
    // the timing.
    window();
    constexpr int kPasses = 200'000;
    std::vector<double> perRecordNs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kPasses; ++i)
            QCoreApplication::processEvents();
        const auto t1 = Clock::now();
        // Milliseconds for the batch become nanoseconds a pass: 100 ms over 200,000 passes is 500
        // ns. Over 2,000,000 records that would add 1000 ms. The iteration time below stays that
        // of the whole batch.
        perRecordNs.push_back(ms(t0, t1) * 1e6 / kPasses);
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    const double ns = discbench::median(perRecordNs);
    state.counters["ns_per_record"] = ns;
    std::printf("event pass before each record: %.0f ns a record, %.0f ms over %lld records\n", ns,
                ns * double(disc().records) / 1e6, static_cast<long long>(disc().records));
}
BENCHMARK(BM_EventPassPerRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // A widget must be destroyed before the application object, which main does not hold, so the
    // deletion is handed over as a callback. If no case opened the window the pointer is null and
    // delete does nothing.
    return discbench::run(argc, argv, [] {
        delete g_window;
        g_window = nullptr;
    });
}
