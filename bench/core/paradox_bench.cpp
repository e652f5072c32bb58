// The table handle on a 200,000-record Paradox table against the same table
// written as SQLite, both read through the store: what a reader waits for
// when it opens a table and filters it, and the first begins-with filter of
// an open Paradox table, which builds the field's index. The run ends with
// the ratio of each pair; the first prefix filter is also held to 200 ms.
#include "bench_support.h"

#include "core/table_store.h"
#include "table-writer/table_writer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRecords = 200'000;
constexpr int kUnits = 200;

const core::RecordLayout& layout()
{
    static const core::RecordLayout l{"bench paradox",
                                      {{"U", core::FieldKind::Number, 0},
                                       {"P", core::FieldKind::Number, 0},
                                       {"W", core::FieldKind::Text, 12},
                                       {"DATA", core::FieldKind::Memo, 8}}};
    return l;
}

QByteArray wordOf(int i)
{
    quint32 h = quint32(i) * 2654435761u;
    QByteArray w;
    w += char(0xC1 + h % 40);
    for (int k = 0; k < 4; ++k, h /= 7)
        w += char(((h >> 3) & 1 ? 'A' : 'a') + h % 26);
    return w;
}

struct Tables {
    QTemporaryDir dir;
    Tables()
    {
        for (const auto format : {tablewriter::Format::Sqlite, tablewriter::Format::Paradox}) {
            tablewriter::setDefaultFormat(format);
            tablewriter::TableWriter w(dir.path() + (format == tablewriter::Format::Paradox ? "/PX" : "/SQ") + "/BIG.DB",
                                       layout());
            for (int i = 0; i < kRecords; ++i)
                w.addRow({i / (kRecords / kUnits) + 1, i / 37 + 1, wordOf(i),
                          QByteArray("memo of record ") + QByteArray::number(i)});
            w.createIndex("U");
            w.createIndex("W");
            w.finish();
        }
    }
};

Tables& tables()
{
    static Tables t;
    return t;
}

std::unique_ptr<core::TableHandle> open(const char* sub)
{
    auto h = std::make_unique<core::TableHandle>(layout());
    h->setDirectory(tables().dir.path() + "/" + sub + "/");
    h->setTableName("BIG.DB");
    h->open();
    return h;
}

// Open, then filter on units in turn: count, and read the memos of the view.
void openAndFilter(benchmark::State& state, const char* sub)
{
    qint64 rows = 0;
    for (auto _ : state) {
        auto h = open(sub);
        for (int u = 1; u <= kUnits; u += 10) {
            h->setFilter("U=" + QByteArray::number(u));
            h->setFiltered(true);
            const int n = h->recordCount();
            for (bool more = h->findFirst(); more; more = h->findNext())
                benchmark::DoNotOptimize(h->memo("DATA"));
            rows += n;
        }
    }
    if (rows != qint64(state.iterations()) * (kUnits / 10) * (kRecords / kUnits))
        benchsupport::fail(state, "the filters did not find every record of their units");
    state.SetItemsProcessed(rows);
}

// The first begins-with filter of a freshly opened table, with its count.
void firstPrefixFilter(benchmark::State& state, const char* sub)
{
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = open(sub);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        h->setFilter("W='\xC5*'");
        h->setFiltered(true);
        if (h->recordCount() == 0)
            benchsupport::fail(state, "the prefix filter found nothing");
        worst = std::max(worst, double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    if (std::string(sub) == "PX" && worst > 200)
        benchsupport::fail(state, "the first prefix filter of the Paradox table took over 200 ms");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    tables(); // written before anything is timed
    benchmark::RegisterBenchmark("open_and_filter/paradox", openAndFilter, "PX")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open_and_filter/sqlite", openAndFilter, "SQ")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first_prefix_filter/paradox", firstPrefixFilter, "PX")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first_prefix_filter/sqlite", firstPrefixFilter, "SQ")->Unit(benchmark::kMillisecond);
    benchsupport::RatioReporter reporter("paradox", "sqlite");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return benchsupport::failures() ? 1 : 0;
}
