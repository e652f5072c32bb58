// The topic index on the sample disc at scale 20 (--disc=DIR names a disc
// made with --scale 20, else one is written once per run): an all-topics
// search over every entry until the tree of the found topic has painted,
// beside the same scan on a bare table handle; and the largest tree built
// from its memos until painted, beside a plain tree widget filled with the
// same texts and painted.
#include "commentary/topic_index_window.h"
#include "commentary/topic_rules.h"
#include "widgets/tree_view.h"

#include "disc_bench.h"

#include <QRadioButton>
#include <QTreeWidget>

namespace {

using discbench::Clock;
using discbench::keep;
using discbench::ms;
using discbench::waitForPaint;
using benchsupport::fail;
using benchsupport::PaintCounter;

struct Disc : discbench::Disc {
    int entries = 0;
    QByteArray lateEntry;    // the text of the last entry of ALLSUBJECTS.DB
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
    discbench::prepareDisc(d, SAMPLE_DISC, "SUBJECTS/ALLSUBJECTS.DB", [&] { survey(d); });
    if (d.error.empty() && d.entries < 20'000)
        d.error = "the topic index has fewer than 20,000 entries: not a scale-20 disc";
    return d;
}

bool ready(benchmark::State& state)
{
    return discbench::ready(state, disc());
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
    return discbench::run(argc, argv, [] { delete g_window; });
}
