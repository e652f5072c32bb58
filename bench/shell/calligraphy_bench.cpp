// Paging through the calligraphy pictures of the sample disc: the next
// picture button up to the picture painted in the scroll view (the table
// moves, the field is unpacked and decoded, the view repainted), beside a
// plain label that unpacks and decodes the same stored pictures itself and
// repaints. Both on the first set's pictures in turn.
#include "disc.h"
#include "core/compressed_field.h"
#include "core/program_state.h"
#include "core/table_store.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "shell/calligraphy_window.h"

#include "bench_app.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::PaintCounter;

bool waitForPaint(const PaintCounter& counter, int before)
{
    return benchsupport::untilPainted(counter, before, 1000);
}

// Fixture shared by both benchmarks. Members are destroyed in reverse order, so the window goes
// before `dir` deletes the files it reads.
struct Pictures {
    QTemporaryDir dir;
    std::unique_ptr<shell::TKHATIFORM> window;
    std::vector<QByteArray> stored; // the first set's pictures as the table holds them, for the baseline
    bool ok = false;

    // Generates the disc, points the program state at it, then opens the window on the first set.
    // The state is reset and DataRoot set before the window is constructed, so nothing left in the
    // state from earlier reaches it.
    Pictures()
    {
        disc::Options o;
        o.outDir = dir.path() + "/disc";
        o.fontsDir = QCoreApplication::applicationDirPath() + "/fonts";
        disc::generateDisc(o);
        core::state() = core::ProgramState{};
        core::state().DataRoot = platform::toComposedPath(dir.path() + "/disc/OTHERDATA") + "\\";
        window = std::make_unique<shell::TKHATIFORM>();
        window->setUnitSource([] { return 1; });
        ok = window->openSet(shell::calligraphy::PictureSet::First);
        QCoreApplication::processEvents();
        // Stores the current picture before moving on, so the set's opening picture is included.
        // If openSet failed, the loop is skipped and `stored` stays empty.
        for (int i = 0; ok && i < 64; ++i) {
            // Packed again here so that the label benchmark has to do the unpacking inside its own
            // timing.
            stored.push_back(core::compressField(window->table().asText("AKSHA")));
            window->BADIClick();
        }
        // The order matters: `ok` and the size are tested first, so front() is not reached on an
        // empty vector. Decoding one picture shows that the stored bytes really give an image.
        ok = ok && stored.size() == 64 && !QImage::fromData(core::decompressField(stored.front())).isNull();
    }
};
Pictures* g_pictures = nullptr;

// Built on first use, because the window needs the QApplication that main creates. Kept
// afterwards, so repeated calls by the library do not generate the disc again.
Pictures& pictures()
{
    if (!g_pictures)
        g_pictures = new Pictures;
    return *g_pictures;
}

void BM_Paging_calligraphy(benchmark::State& state)
{
    Pictures& p = pictures();
    if (!p.ok)
        return benchsupport::fail(state, "the calligraphy window did not open on the sample disc's first set");
    shell::TKHATIFORM& w = *p.window;
    PaintCounter painted(w.Image1);
    // The window is shared and was left 64 pictures further on by the fixture, or wherever an
    // earlier call stopped, so each call starts again from the first picture.
    w.openSet(shell::calligraphy::PictureSet::First);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // At the end of the set the next button is disabled. Reopening the set and handling its
        // events happens before the clock starts, so that repaint is not taken for the next
        // picture's.
        if (!w.BADI->isEnabled()) {
            w.openSet(shell::calligraphy::PictureSet::First);
            QCoreApplication::processEvents();
        }
        // Compared after the click: a repaint alone would not prove that the table moved to
        // another record. This relies on neighbouring records having different names.
        const QByteArray before = w.table().asText("NAME");
        const int paints = painted.paints;
        const auto start = Clock::now();
        w.BADIClick();
        if (!waitForPaint(painted, paints) || w.table().asText("NAME") == before)
            return benchsupport::fail(state, "the next picture was not shown and painted");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_Paging_label(benchmark::State& state)
{
    Pictures& p = pictures();
    if (!p.ok)
        return benchsupport::fail(state, "no pictures for the baseline");
    QLabel label;
    // Same size as the window's scroll viewport, so both sides paint into an equal area.
    label.resize(p.window->ScrollBox1->viewport()->size());
    label.show();
    PaintCounter painted(&label);
    std::size_t i = 0;
    for (auto _ : state) {
        const int paints = painted.paints;
        const auto start = Clock::now();
        // Unpacking and decoding fall inside the timing, as they do behind the window's button.
        // The index wraps over the 64 stored pictures: round 65 takes the first one again.
        const QImage picture = QImage::fromData(core::decompressField(p.stored[i++ % p.stored.size()]));
        label.setPixmap(QPixmap::fromImage(picture));
        if (!waitForPaint(painted, paints))
            return benchsupport::fail(state, "the label did not paint");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// No fixed iteration count: the library picks it and may call each function several times, which
// is why the setup lives in pictures(). The name endings match the pair given to RatioReporter.
BENCHMARK(BM_Paging_calligraphy)->Name("Paging/calligraphy")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paging_label)->Name("Paging/label")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::BenchEnvironment environment;
    QApplication app(argc, argv);
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    benchsupport::RatioReporter reporter("calligraphy", "label");
    const int result = benchsupport::runAll(argc, argv, &reporter);
    // Deleted while `app` still exists, since widgets must not outlive the QApplication; the
    // result is kept first for that reason. The pointer is null if a filter ran neither benchmark,
    // and deleting null does nothing.
    delete g_pictures;
    return result;
}
