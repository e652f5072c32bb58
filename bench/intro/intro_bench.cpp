// One intro frame on a 1920 x 1080 surface. The animation tick of the intro
// window as its timer runs it (the sweep, the particles, the present and the
// paint it delivers) beside a plain widget painting a 16-bit image of the same
// size; the drawing alone (sweep, mouse frame); the background copy beside a
// plain memcpy of the same bytes, the floor any copy has.
#include "intro/intro_scene.h"
#include "intro/intro_window.h"
#include "intro/screen64.h"
#include "platform/environment.h"

#include "bench_app.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;
using Clock = std::chrono::steady_clock;

using benchsupport::fail;

using benchsupport::PaintCounter;

void pattern(intro::TBitmap64& b, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.SetPixel(x, y, std::uint16_t(rng()));
}

struct Frame {
    QWidget box;
    std::unique_ptr<intro::TScreen64> screen;
    std::unique_ptr<intro::IntroScene> scene;
    std::mt19937 rng{7};

    Frame()
    {
        box.resize(kW, kH);
        screen = std::make_unique<intro::TScreen64>(&box, false);
        scene = std::make_unique<intro::IntroScene>(*screen, [this](int n) { return int(rng() % unsigned(n)); });
        pattern(scene->background, 1);
        // Sizes of the stand-in pictures the asset tool writes.
        replace(scene->lens, 160, 160, 2);
        replace(scene->sprite, 9, 9, 3);
        replace(scene->logo, 560, 200, 4);
        scene->makeParticles();
    }
    static void replace(intro::TBitmap64& b, int w, int h, unsigned seed)
    {
        b = intro::TBitmap64(w, h, 16);
        pattern(b, seed);
    }
};

// The intro window with stand-in pictures in memory; its timers are stopped so
// the benchmark calls the tick handler the way the timer does.
struct Window {
    QTemporaryDir dir; // an empty program folder: no sounds, no picture files
    std::unique_ptr<intro::TIntroForm> form;

    Window()
    {
        form = std::make_unique<intro::TIntroForm>(dir.path(), QSize(kW, kH), [] {
            QImage desktop(kW, kH, QImage::Format_RGB32);
            std::mt19937 rng(5);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    desktop.setPixel(x, y, rng() | 0xFF000000u);
            return desktop;
        });
        intro::IntroScene& scene = *form->scene();
        Frame::replace(scene.lens, 160, 160, 2);
        Frame::replace(scene.sprite, 9, 9, 3);
        Frame::replace(scene.logo, 560, 200, 4);
        scene.makeParticles();
        form->show();
        QCoreApplication::processEvents();
        form->Timer1->stop();
        form->Timer2->stop();
    }
};

// A 16-bit image of the window's size, painted by a plain widget.
class ImageBox : public QWidget {
public:
    ImageBox() : image(kW, kH, QImage::Format_RGB16)
    {
        std::mt19937 rng(6);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                image.setPixel(x, y, rng() | 0xFF000000u);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kW, kH);
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
};

bool distinctPixels(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 37)
        for (int x = 0; x < image.width(); x += 41)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// The tick as the timer runs it, up to the paint of the window, beside the
// present alone and the plain widget's repaint, alternating in one loop.
void BM_TickPresented(benchmark::State& state)
{
    Window w;
    intro::IntroScene& scene = *w.form->scene();
    PaintCounter introPaints(w.form->PaintBox1);
    ImageBox plain;
    plain.show();
    QCoreApplication::processEvents();
    PaintCounter plainPaints(&plain);
    Clock::duration tick{}, present{}, baseline{};
    for (auto _ : state) {
        // Stay in the sweep; the logo phase ends the animation.
        if (scene.sweepPosition + scene.lens.width() >= kW)
            scene.sweepPosition = -1000;
        const int before = introPaints.paints;
        const auto t0 = Clock::now();
        w.form->Timer1Timer();
        QCoreApplication::processEvents();
        const auto t1 = Clock::now();
        const int afterTick = introPaints.paints;
        w.form->surface()->Present();
        QCoreApplication::processEvents();
        const auto t2 = Clock::now();
        const int plainBefore = plainPaints.paints;
        plain.repaint();
        QCoreApplication::processEvents();
        const auto t3 = Clock::now();
        if (afterTick == before || introPaints.paints == afterTick || plainPaints.paints == plainBefore) {
            fail(state, "a frame was not painted to its window");
            return;
        }
        tick += t1 - t0;
        present += t2 - t1;
        baseline += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (!distinctPixels(w.form->surface()->snapshot())) {
        fail(state, "the intro presented a blank surface");
        return;
    }
    const double n = double(state.iterations());
    state.counters["tick_ms"] = std::chrono::duration<double, std::milli>(tick).count() / n;
    state.counters["present_ms"] = std::chrono::duration<double, std::milli>(present).count() / n;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(baseline).count() / n;
    state.counters["ratio"] = double(tick.count()) / double(baseline.count());
    state.counters["present_ratio"] = double(present.count()) / double(baseline.count());
    state.SetLabel("ratio: tick and paint / plain widget painting a 16-bit image");
}
BENCHMARK(BM_TickPresented)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SweepFrame(benchmark::State& state)
{
    Frame f;
    f.scene->sweepPosition = 800;
    for (auto _ : state) {
        f.scene->drawSweep(kW);
        f.scene->drawParticles(f.scene->sweepPosition, f.scene->sweepRow, false, true);
        benchmark::DoNotOptimize(f.screen->RowAddress(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SweepFrame)->Unit(benchmark::kMillisecond);

void BM_MouseFrame(benchmark::State& state)
{
    Frame f;
    int i = 0;
    for (auto _ : state) {
        f.scene->drawMouseFrame(900 + (i & 63), 500 + (i & 31));
        ++i;
        benchmark::DoNotOptimize(f.screen->RowAddress(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MouseFrame)->Unit(benchmark::kMillisecond);

void BM_BackgroundBlit(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        f.screen->Blit(0, 0, f.scene->background);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_BackgroundBlit)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    std::vector<std::uint8_t> from(std::size_t(kW) * kH * 2, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

// Both copies, alternating in one loop, so the ratio compares like with like.
void BM_BlitOverMemcpy(benchmark::State& state)
{
    Frame f;
    std::vector<std::uint8_t> from(std::size_t(kW) * kH * 2, 1), to(from.size());
    using clock = std::chrono::steady_clock;
    clock::duration blit{}, copy{};
    for (auto _ : state) {
        auto t0 = clock::now();
        f.screen->Blit(0, 0, f.scene->background);
        benchmark::ClobberMemory();
        auto t1 = clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        blit += t1 - t0;
        copy += t2 - t1;
    }
    state.counters["blit_us"] = std::chrono::duration<double, std::micro>(blit).count() / double(state.iterations());
    state.counters["memcpy_us"] = std::chrono::duration<double, std::micro>(copy).count() / double(state.iterations());
    state.counters["ratio"] = double(blit.count()) / double(copy.count());
}
BENCHMARK(BM_BlitOverMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The window writes its desktop capture into the configuration folder.
    const benchsupport::BenchEnvironment environment;
    QApplication app(argc, argv);
    return benchsupport::runAll(argc, argv, nullptr);
}
