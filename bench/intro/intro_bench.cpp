// One intro frame on a 1920 x 1080 surface: the sweep (background copy,
// fourteen weighted lens blends, 151 tinted particles) and the mouse frame,
// without presenting. The background copy is measured beside a plain memcpy of
// the same bytes, the floor any copy has.
#include "intro/intro_scene.h"
#include "intro/screen64.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
