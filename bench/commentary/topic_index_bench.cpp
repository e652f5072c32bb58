// The topic index on the sample disc at scale 20 (--disc=DIR names a disc
// made with --scale 20, else one is written once per run): an all-topics
// search over every entry until the tree of the found topic has painted,
// beside the same scan on a bare table handle; and the largest tree built
// from its memos until painted, beside a plain tree widget filled with the
// same texts and painted.
#include "commentary/topic_index_window.h"
#include "commentary/topic_rules.h"
#include "core/program_state.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "widgets/tree_view.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using benchsupport::fail;
using benchsupport::PaintCounter;

std::string g_discArg;

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Verdict {
    double medianMs = 0, baselineMs = 0, targetMs = 0;
    std::string what, baseline;
};
std::map<std::string, Verdict> g_verdicts;

struct Disc {
    std::unique_ptr<QTemporaryDir> tmp;
    QString root;
    std::string error;
    int entries = 0;
    QByteArray lateEntry;    // the text of an entry near the end of ALLSUBJECTS.DB
    QByteArray largestTitle; // the main topic with the most tree lines
    int largestLines = 0;
};

void openIn(core::TableHandle& t, const char* name)
{
    t.setDirectory(core::state().DataRoot + "SUBJECTS\\");
    t.setTableName(QString::fromLatin1(name));
    t.open();
}

void survey(Disc& d)
{
    core::TableHandle all(core::layouts::allTopics());
    openIn(all, "ALLSUBJECTS.DB");
    d.entries = all.recordCount();
    for (bool more = all.first(); more; more = all.next())
        d.lateEntry = all.asText("MATN");
    core::TableHandle tree(core::layouts::topicTree());
    openIn(tree, "TREE.DB");
    for (bool more = tree.first(); more; more = tree.next()) {
        const int lines = int(tree.memoLines("ADDRESS_HA").size());
        if (lines > d.largestLines) {
            d.largestLines = lines;
            d.largestTitle = tree.asText("TEXT_MOZOO_ASLY");
        }
    }
}

Disc& disc()
{
    static Disc d;
    static bool made = false;
    if (made)
        return d;
    made = true;
    if (!g_discArg.empty()) {
        d.root = QString::fromStdString(g_discArg);
    } else {
        d.tmp = std::make_unique<QTemporaryDir>();
        d.root = d.tmp->path() + "/disc";
        const std::string cmd = std::string("'") + SAMPLE_DISC + "' --out '" + d.root.toStdString() +
                                "' --scale 20 >/dev/null";
        if (std::system(cmd.c_str()) != 0)
            d.error = "the sample disc could not be written";
    }
    core::state().DataRoot = platform::toComposedPath(d.root) + "\\OTHERDATA\\";
    if (d.error.empty() && !QFileInfo::exists(d.root + "/OTHERDATA/SUBJECTS/ALLSUBJECTS.DB"))
        d.error = "no topic index under " + d.root.toStdString();
    if (d.error.empty()) {
        try {
            survey(d);
        } catch (const core::TableError& e) {
            d.error = e.what();
        }
    }
    if (d.error.empty() && d.entries < 20'000)
        d.error = "the topic index has fewer than 20,000 entries: not a scale-20 disc";
    return d;
}

bool ready(benchmark::State& state)
{
    if (!disc().error.empty()) {
        fail(state, disc().error.c_str());
        return false;
    }
    return true;
}

bool waitForPaint(const PaintCounter& counter, int before)
{
    QElapsedTimer t;
    t.start();
    while (counter.paints == before) {
        if (t.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

commentary::TMOZOOAT* g_window = nullptr;
commentary::TMOZOOAT& window()
{
    if (!g_window) {
        g_window = new commentary::TMOZOOAT;
        g_window->resize(620, 520);
        g_window->showIndex();
        QCoreApplication::processEvents();
    }
    return *g_window;
}

void keep(benchmark::State& state, const char* name, const std::vector<double>& measured,
          const std::vector<double>& baseline, double target, const char* what, const char* base)
{
    if (measured.empty())
        return;
    g_verdicts[name] = {median(measured), median(baseline), target, what, base};
    state.counters["median_ms"] = median(measured);
    state.counters["baseline_ms"] = median(baseline);
}

// The search button in all-topics mode with the text of an entry near the
// end, until the found topic's tree has painted.
void BM_TopicSearchAllEntries(benchmark::State& state)
{
    if (!ready(state))
        return;
    commentary::TMOZOOAT& w = window();
    if (!w.SherlockRadio2->isChecked())
        w.SherlockRadio2->click();
    const commentary::topics::TypedText typed = commentary::topics::deriveTypedText(disc().lateEntry, true);
    std::vector<double> searched, bare;
    for (auto _ : state) {
        w.PopupBox2->setText({});
        w.PopupBox1->setText({});
        w.ElTree1->clear();
        w.setSearchText(disc().lateEntry);
        QCoreApplication::processEvents();
        PaintCounter painted(w.ElTree1->viewport());
        const auto t0 = Clock::now();
        w.LMDShapeButton1Click();
        const bool shown = waitForPaint(painted, 0);
        const auto t1 = Clock::now();
        if (!shown || w.PopupBox2->text() != disc().lateEntry || w.ElTree1->topLevelItemCount() == 0) {
            fail(state, "the search did not show the entry's topic");
            return;
        }
        core::TableHandle t(core::layouts::allTopics());
        openIn(t, "ALLSUBJECTS.DB");
        int found = 0;
        const auto b0 = Clock::now();
        for (bool more = t.first(); more; more = t.next())
            found += commentary::topics::matchCount(t.asText("MATN"), typed);
        const auto b1 = Clock::now();
        if (found != w.PopupBox2->count()) {
            fail(state, "the window and the bare scan found different entries");
            return;
        }
        searched.push_back(ms(t0, t1));
        bare.push_back(ms(b0, b1));
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    state.SetLabel(std::to_string(disc().entries) + " entries");
    keep(state, "BM_TopicSearchAllEntries", searched, bare, 100,
         "all-topics search over every entry, the found topic's tree painted", "the same scan on a bare handle");
}
BENCHMARK(BM_TopicSearchAllEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Choosing the main topic with the largest tree, until it has painted.
void BM_TopicLargestTree(benchmark::State& state)
{
    if (!ready(state))
        return;
    commentary::TMOZOOAT& w = window();
    if (!w.SherlockRadio1->isChecked())
        w.SherlockRadio1->click();
    std::vector<double> built, bare;
    for (auto _ : state) {
        w.PopupBox1->setText({});
        w.ElTree1->clear();
        QCoreApplication::processEvents();
        PaintCounter painted(w.ElTree1->viewport());
        const auto t0 = Clock::now();
        w.PopupBox1->setText(disc().largestTitle);
        const bool shown = waitForPaint(painted, 0);
        const auto t1 = Clock::now();
        const int items = w.ElTree1->itemCountInOrder();
        if (!shown || w.treeAddressLines().size() != disc().largestLines || items < 2) {
            fail(state, "the largest tree was not built");
            return;
        }
        // The same number of texts in a plain tree widget, shown and painted.
        QTreeWidget plain;
        plain.resize(w.ElTree1->size());
        PaintCounter plainPainted(plain.viewport());
        plain.show();
        waitForPaint(plainPainted, 0);
        const int before = plainPainted.paints;
        const auto b0 = Clock::now();
        for (int i = 0; i < items; ++i)
            plain.addTopLevelItem(new QTreeWidgetItem(QStringList(display::toScreen(disc().largestTitle))));
        waitForPaint(plainPainted, before);
        const auto b1 = Clock::now();
        built.push_back(ms(t0, t1));
        bare.push_back(ms(b0, b1));
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    state.SetLabel(std::to_string(disc().largestLines) + " lines");
    keep(state, "BM_TopicLargestTree", built, bare, 50, "the largest topic tree built from its memos and painted",
         "as many items added to a plain tree widget and painted");
}
BENCHMARK(BM_TopicLargestTree)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--disc=", 0) == 0)
            g_discArg = a.substr(7);
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    QApplication app(n, args.data());
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&n, args.data());
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_window;
    for (const auto& [name, v] : g_verdicts)
        std::printf("%s: %s: median %.3f ms, baseline (%s) %.3f ms, ratio %.2f; target %.0f ms: %s\n", name.c_str(),
                    v.what.c_str(), v.medianMs, v.baseline.c_str(), v.baselineMs,
                    v.baselineMs > 0 ? v.medianMs / v.baselineMs : 0.0, v.targetMs,
                    v.medianMs < v.targetMs ? "PASS" : "FAIL (over target)");
    if (benchsupport::failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", benchsupport::failures());
    return benchsupport::failures() ? 1 : 0;
}
