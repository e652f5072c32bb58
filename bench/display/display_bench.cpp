// Encoder and contextual shaping throughput. The baseline is a byte-for-byte table
// mapping of the same text (the least any such pass can cost), measured in the same run.
#include "display/display_text.h"
#include "reference/contextual_shaping.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>

namespace {

// Everyday sentences of our own, repeated to the wanted size.
const char* const kText =
    "پرنده‌ای کوچک روی شاخه نشست و آواز خواند. مادرم هر صبح چای تازه دم می‌کند. "
    "قطار ساعت 8 از ایستگاه شهر حرکت کرد. این نامه را با خطّی زیبا نوشته‌اند. "
    "شَب آرام بود و ماه در آسمان می‌درخشید. لاله‌های سرخ در دشت روییده‌اند. "
    "باغبان گل‌ها را با دقّت آب داد. کودکان در کوچه توپ بازی می‌کنند.\n";

QByteArray persianUtf8(qsizetype size)
{
    QByteArray s;
    while (s.size() < size)
        s += kText;
    return s;
}

QByteArray baseText(qsizetype size)
{
    const QByteArray unit = display::baseLetters(display::encode(QString::fromUtf8(kText)));
    QByteArray s;
    while (s.size() < size)
        s += unit;
    s.truncate(size);
    return s;
}

void BM_Encode(benchmark::State& state)
{
    const QByteArray utf8 = persianUtf8(state.range(0));
    const QString text = QString::fromUtf8(utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(display::encode(text));
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_Encode)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_Shaping(benchmark::State& state)
{
    const QByteArray text = baseText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::contextualShaping(text));
    state.SetBytesProcessed(state.iterations() * text.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Shaping)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_TableMapBaseline(benchmark::State& state)
{
    const QByteArray text = baseText(state.range(0));
    std::array<char, 256> map{};
    for (int c = 0; c < 256; ++c)
        map[std::size_t(c)] = char(255 - c);
    for (auto _ : state) {
        QByteArray out;
        out.reserve(text.size());
        for (const char c : text)
            out.append(map[std::uint8_t(c)]);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TableMapBaseline)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
