// Encoder and contextual shaping throughput. The encoder is measured on one
// sentence repeated 1 to 10,000 times on one line, to show that its cost
// per character does not grow with the line; its floor is a plain loop mapping
// each UTF-16 unit of the same input through a 64K table into bytes. Shaping's
// floor is a byte-for-byte table mapping of the same text.
#include "display/display_text.h"
#include "reference/contextual_shaping.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using benchsupport::fail;

// An everyday sentence of our own, with marks, a ZWNJ and a digit.
const char* const kSentence = "شَب آرام بود و ماهِ نو ساعت 8 در آسمان می‌درخشید. ";

// Everyday sentences of our own, repeated to the wanted size.
const char* const kText =
    "پرنده‌ای کوچک روی شاخه نشست و آواز خواند. مادرم هر صبح چای تازه دم می‌کند. "
    "قطار ساعت 8 از ایستگاه شهر حرکت کرد. این نامه را با خطّی زیبا نوشته‌اند. "
    "شَب آرام بود و ماه در آسمان می‌درخشید. لاله‌های سرخ در دشت روییده‌اند. "
    "باغبان گل‌ها را با دقّت آب داد. کودکان در کوچه توپ بازی می‌کنند.\n";

// Reserves the exact final length first, so the longest input, 10,000 copies, is built without
// regrowing the string.
QString sentences(int times)
{
    const QString one = QString::fromUtf8(kSentence);
    QString s;
    s.reserve(one.size() * times);
    for (int i = 0; i < times; ++i)
        s += one;
    return s;
}

// Appends whole copies of the text until at least `size` bytes are there, and does not cut the
// end. A cut could split a multi-byte UTF-8 sequence, so the result may run past `size` by less
// than one copy; callers take the real length from the result.
QByteArray persianUtf8(qsizetype size)
{
    QByteArray s;
    while (s.size() < size)
        s += kText;
    return s;
}

// Encodes the text and takes its base letters once, then repeats those bytes, so a large input
// costs one encoding. The loop needs a non-empty unit to end. Unlike persianUtf8 the result is cut
// to exactly `size` bytes.
QByteArray baseText(qsizetype size)
{
    const QByteArray unit = display::baseLetters(display::encode(QString::fromUtf8(kText)));
    QByteArray s;
    while (s.size() < size)
        s += unit;
    s.truncate(size);
    return s;
}

// The floor of any UTF-16 to byte encoder: one table look-up per unit.
struct ByteMap {
    // One entry for each value a 16-bit unit can take, so the look-up needs no range check.
    std::vector<char> table = std::vector<char>(65536);
    ByteMap()
    {
        // Folds the high byte into the low one: 0x0628 gives 0x28 ^ 0x06 = 0x2E. The bytes only
        // have to differ with the input; they are not an encoding.
        for (std::size_t c = 0; c < table.size(); ++c)
            table[c] = char((c ^ (c >> 8)) & 0xFF);
    }
    QByteArray operator()(QStringView text) const
    {
        // Left uninitialized because the loop writes every byte, one per UTF-16 unit; zeroing it
        // first would add a second pass to the floor.
        QByteArray out(text.size(), Qt::Uninitialized);
        char* o = out.data();
        for (const QChar ch : text)
            *o++ = table[ch.unicode()];
        return out;
    }
};

void BM_Encode(benchmark::State& state)
{
    const QString text = sentences(int(state.range(0)));
    int substituted = 0;
    // This untimed call supplies the substituted counter; the timed calls pass no counter.
    const QByteArray once = display::encode(text, &substituted);
    // Guards against timing an encoder that does next to nothing: 1,000 units must give at least
    // 500 bytes.
    if (once.size() < text.size() / 2) {
        fail(state, "encode produced (almost) nothing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(display::encode(text));
    state.SetItemsProcessed(state.iterations() * text.size());
    state.counters["chars"] = double(text.size());
    state.counters["substituted"] = substituted;
}
BENCHMARK(BM_Encode)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Takes the same inputs and sizes as BM_Encode, so the two can be read side by side, size by size.
// The table is filled before the loop and stays out of the time.
void BM_ByteMapFloor(benchmark::State& state)
{
    const QString text = sentences(int(state.range(0)));
    const ByteMap map;
    for (auto _ : state)
        benchmark::DoNotOptimize(map(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ByteMapFloor)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every size and the floor in one loop, each over the same number of characters
// (the smaller inputs encoded more often), so the per-character times and the
// ratios compare like with like.
void BM_EncodeLinearity(benchmark::State& state)
{
    // Each entry must divide the last one, which must be the largest: the repeat count below is an
    // integer division, and every size has to cover the same number of characters.
    constexpr std::array<int, 5> kTimes{1, 10, 100, 1000, 10000};
    constexpr int kLargest = kTimes.back();
    std::array<QString, kTimes.size()> inputs;
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        inputs[i] = sentences(kTimes[i]);
        if (display::encode(inputs[i]).size() < inputs[i].size() / 2) {
            fail(state, "encode produced (almost) nothing");
            return;
        }
    }
    const ByteMap map;
    // The braces matter: a duration without an initializer holds an indeterminate value, and these
    // are summed into.
    std::array<Clock::duration, kTimes.size()> spent{};
    Clock::duration floor{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            const auto t0 = Clock::now();
            // The single sentence is encoded 10,000 times, the 100-fold one 100 times and the
            // largest once, so all sizes handle the same total per iteration.
            for (int k = 0; k < kLargest / kTimes[i]; ++k)
                benchmark::DoNotOptimize(display::encode(inputs[i]));
            spent[i] += Clock::now() - t0;
        }
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(map(inputs.back()));
        floor += Clock::now() - t0;
    }
    // One divisor serves every size and the floor, since each covered the characters of the
    // largest input once per iteration.
    const double chars = double(state.iterations()) * double(inputs.back().size());
    auto perChar = [&](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count() / chars; };
    double lo = 1e300, hi = 0;
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        const double ns = perChar(spent[i]);
        state.counters["ns_per_char_" + std::to_string(kTimes[i]) + "x"] = ns;
        lo = std::min(lo, ns);
        hi = std::max(hi, ns);
    }
    state.counters["floor_ns_per_char"] = perChar(floor);
    // Slowest size over fastest, whichever those are: 10, 11 and 12 ns per character would give
    // 1.2. A value near 1 means the cost does not grow with the line.
    state.counters["largest_over_smallest"] = hi / lo;
    // The raw totals can be divided directly because the largest input is encoded once and mapped
    // once per iteration.
    state.counters["encode_over_floor"] = double(spent.back().count()) / double(floor.count());
    state.SetItemsProcessed(state.iterations() * std::int64_t(inputs.back().size()) * std::int64_t(kTimes.size()));
    state.SetLabel("encode_over_floor at the largest input");
}
BENCHMARK(BM_EncodeLinearity)->Unit(benchmark::kMillisecond);

void BM_EncodeParagraphs(benchmark::State& state)
{
    // Throughput is reported in UTF-8 bytes of this source, though the encoder is given the UTF-16
    // string made from it.
    const QByteArray utf8 = persianUtf8(state.range(0));
    const QString text = QString::fromUtf8(utf8);
    if (display::encode(text).isEmpty()) {
        fail(state, "encode produced nothing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(display::encode(text));
    state.SetBytesProcessed(state.iterations() * utf8.size());
}
BENCHMARK(BM_EncodeParagraphs)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_Shaping(benchmark::State& state)
{
    const QByteArray text = baseText(state.range(0));
    if (reference::contextualShaping(text).isEmpty()) {
        fail(state, "shaping produced nothing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::contextualShaping(text));
    state.SetBytesProcessed(state.iterations() * text.size());
    // The requested size equals the text's length, because baseText truncates to it, so the fit
    // runs over true byte counts.
    state.SetComplexityN(state.range(0));
}
// 10 KiB, 100 KiB and 1 MiB, fitted to a linear cost.
BENCHMARK(BM_Shaping)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_TableMapBaseline(benchmark::State& state)
{
    const QByteArray text = baseText(state.range(0));
    std::array<char, 256> map{};
    // Any fixed mapping would do for a floor; this one reverses the byte values, 0 to 255 and 65
    // to 190.
    for (int c = 0; c < 256; ++c)
        map[std::size_t(c)] = char(255 - c);
    // The output is allocated anew in each pass, so its allocation counts as part of the floor.
    for (auto _ : state) {
        QByteArray out;
        out.reserve(text.size());
        // The cast keeps the index within 0 to 255; where char is signed, a byte such as 0xE1
        // would otherwise become a negative value.
        for (const char c : text)
            out.append(map[std::uint8_t(c)]);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TableMapBaseline)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Initialize removes the flags it knows from argv, so whatever remains is a mistyped or
    // foreign argument and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (benchsupport::failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", benchsupport::failures());
    // A failed check turns into exit code 1, so a script notices it without reading the output.
    return benchsupport::failures() ? 1 : 0;
}
