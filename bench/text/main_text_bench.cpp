// Reading speed of the main text window on the sample disc, with the category
// that marks the most words shown: the next unit up to its repaint, and one
// repaint of a long unit with marked words in view; a click on a marked word up to
// its explanation painted, and the words toggle pressed on the longest unit up to
// the body and the lower pane painted; the next unit with both translation windows
// following it, up to all three repainted. Baselines run in the same loop: a stock
// QPlainTextEdit holding the same lines in the same font, the body's own repaint,
// or the main text window alone.
#include "disc.h"
#include "commentary/translation_window.h"
#include "core/record_layouts.h"
#include "core/table_store.h"
#include "reference/book_entry.h"
#include "widgets/colour_memo.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "core/program_state.h"
#include "text/main_text_window.h"

#include "bench_app.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using benchsupport::fail;

using benchsupport::PaintCounter;

bool waitForPaint(const PaintCounter& counter, int before)
{
    return benchsupport::untilPainted(counter, before, 1000);
}

double medianMs(std::vector<double> ms)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

// The last run of each targeted benchmark, for the verdict lines after all runs
// (the library calls a benchmark more than once while it sizes the run).
struct Verdict {
    double medianMs = 0;
    double baselineMs = 0;
    double targetMs = 0;
    std::string what, baseline;
};
std::map<std::string, Verdict> g_verdicts;

void keep(benchmark::State& state, const char* name, Verdict v)
{
    state.counters["median_ms"] = v.medianMs;
    state.counters["baseline_ms"] = v.baselineMs;
    state.counters["ratio"] = v.baselineMs > 0 ? v.medianMs / v.baselineMs : 0;
    g_verdicts[name] = std::move(v);
}

int countMarks(const QList<QByteArray>& lines, char begin)
{
    int n = 0;
    for (const QByteArray& l : lines)
        n += int(l.count(begin));
    return n;
}

QString plainText(const QList<QByteArray>& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QByteArray& l : lines)
        out << display::toScreen(l);
    return out.join(QLatin1Char('\n'));
}

// The sample disc, the window on it and what one pass over the book found.
struct Reader {
    QTemporaryDir dir;
    std::unique_ptr<text::TMATN_ASLY> window;
    text::Category category = text::Category::LOGHAT;
    int categoryMarks = 0;
    int paintedUnit = 1; // a long unit with marks in view
    QList<QList<QByteArray>> unitLines; // index: unit - 1

    Reader()
    {
        disc::Options o;
        o.outDir = dir.path() + "/disc";
        o.fontsDir = QCoreApplication::applicationDirPath() + "/fonts";
        disc::generateDisc(o);
        core::state() = core::ProgramState{};
        core::state().ProgramDir = platform::toComposedPath(dir.path() + "/disc/PROGRAM") + "\\";
        // The explanation tables live below the data root.
        core::state().DriveRoot = platform::toComposedPath(dir.path() + "/disc") + "\\";
        core::state().DataRoot = core::state().DriveRoot + QStringLiteral("OTHERDATA\\");
        window = std::make_unique<text::TMATN_ASLY>();
        window->resize(1000, 700);
        window->show();
        QCoreApplication::processEvents();

        int marks[text::kCategoryCount] = {};
        text::TMATN_ASLY& w = *window;
        for (int unit = w.tatbigh->minimum(); unit <= w.tatbigh->maximum(); ++unit) {
            w.moveTo(unit);
            const QList<QByteArray>& lines = w.MATN->lines();
            unitLines << lines;
            for (const text::CategoryInfo& c : text::categories())
                marks[int(c.category)] += countMarks(lines, c.begin);
        }
        for (const text::CategoryInfo& c : text::categories())
            if (marks[int(c.category)] > categoryMarks) {
                categoryMarks = marks[int(c.category)];
                category = c.category;
            }
        // The longest unit with marks where the body shows them, most marks first among equals.
        const char begin = text::info(category).begin;
        const int visible = std::max(1, w.MATN->viewport()->height() / w.MATN->lineHeight());
        int bestLines = -1, bestMarks = 0;
        for (int i = 0; i < unitLines.size(); ++i) {
            const int n = countMarks(unitLines[i].mid(0, visible), begin);
            const int l = int(unitLines[i].size());
            if (n > 0 && (l > bestLines || (l == bestLines && n > bestMarks))) {
                bestLines = l;
                bestMarks = n;
                paintedUnit = w.tatbigh->minimum() + i;
            }
        }
        w.showCategory(category);
        w.moveTo(w.tatbigh->minimum());
        QCoreApplication::processEvents();
    }
};

Reader* g_reader = nullptr;

Reader& reader()
{
    if (!g_reader)
        g_reader = new Reader;
    return *g_reader;
}

std::unique_ptr<QPlainTextEdit> plainEditLike(const widgets::TExtColorMemo& memo)
{
    auto e = std::make_unique<QPlainTextEdit>();
    e->setFont(memo.textFont());
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->resize(memo.size());
    e->show();
    QCoreApplication::processEvents();
    return e;
}

// Next unit as the button does it, then events until the body has painted it.
// The plain editor takes the same unit's lines and paints them, in the same loop.
void BM_NextUnit(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    if (r.categoryMarks == 0 || r.unitLines.isEmpty()) {
        fail(state, "the sample disc's book shows no marked words");
        return;
    }
    PaintCounter bodyPaints(w.MATN->viewport());
    auto plain = plainEditLike(*w.MATN);
    PaintCounter plainPaints(plain->viewport());
    const char begin = text::info(r.category).begin;
    Clock::duration windowTime{}, plainTime{};
    qint64 lines = 0, marks = 0, frames = 0;
    for (auto _ : state) {
        if (w.tatbigh->value() == w.tatbigh->maximum()) {
            // Back to the first unit, outside the timing.
            const int before = bodyPaints.paints;
            w.tatbigh->setValue(w.tatbigh->minimum());
            waitForPaint(bodyPaints, before);
        }
        const int before = bodyPaints.paints;
        const auto t0 = Clock::now();
        w.BADIClick();
        const bool painted = waitForPaint(bodyPaints, before);
        const auto t1 = Clock::now();
        if (!painted || w.MATN->lineCount() == 0) {
            fail(state, "next unit: the text body was not repainted or is empty");
            return;
        }
        const QList<QByteArray>& shown = w.MATN->lines();
        lines += shown.size();
        marks += countMarks(shown, begin);
        frames += bodyPaints.paints - before;

        const QString next = plainText(shown);
        const int plainBefore = plainPaints.paints;
        const auto t2 = Clock::now();
        plain->setPlainText(next);
        const bool plainPainted = waitForPaint(plainPaints, plainBefore);
        const auto t3 = Clock::now();
        if (!plainPainted || plain->document()->blockCount() != shown.size()) {
            fail(state, "baseline: the plain editor was not repainted");
            return;
        }
        windowTime += t1 - t0;
        plainTime += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (marks == 0) {
        fail(state, "next unit: no marked word of the shown category was on the screen");
        return;
    }
    const double n = double(state.iterations());
    state.counters["window_us"] = std::chrono::duration<double, std::micro>(windowTime).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["ratio"] = double(windowTime.count()) / double(plainTime.count());
    state.counters["lines"] = double(lines) / n;
    state.counters["marks"] = double(marks) / n;
    state.counters["paints"] = double(frames) / n;
    state.SetLabel(QStringLiteral("%1 shown, %2 marks on the disc")
                       .arg(QLatin1String(text::info(r.category).keyword))
                       .arg(r.categoryMarks)
                       .toStdString());
}
BENCHMARK(BM_NextUnit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One repaint of the body of the window showing the longest unit with marked
// words in view, beside the plain editor holding the same lines at the same size.
void BM_PaintLongUnit(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    w.moveTo(r.paintedUnit);
    QCoreApplication::processEvents();
    QWidget* body = w.MATN->viewport();
    const QList<QByteArray> lines = w.MATN->lines();
    const char begin = text::info(r.category).begin;
    const int visibleMarks = countMarks(lines.mid(w.MATN->firstVisibleLine(), body->height() / w.MATN->lineHeight()), begin);
    if (lines.isEmpty() || visibleMarks == 0) {
        fail(state, "paint: the painted unit shows no marked word");
        return;
    }
    auto plain = plainEditLike(*w.MATN);
    plain->setPlainText(plainText(lines));
    QCoreApplication::processEvents();
    PaintCounter bodyPaints(body);
    PaintCounter plainPaints(plain->viewport());
    Clock::duration windowTime{}, plainTime{};
    for (auto _ : state) {
        const int before = bodyPaints.paints;
        const auto t0 = Clock::now();
        body->repaint();
        const auto t1 = Clock::now();
        const int plainBefore = plainPaints.paints;
        plain->viewport()->repaint();
        const auto t2 = Clock::now();
        if (bodyPaints.paints == before || plainPaints.paints == plainBefore) {
            fail(state, "paint: a repaint delivered no paint event");
            return;
        }
        windowTime += t1 - t0;
        plainTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["window_us"] = std::chrono::duration<double, std::micro>(windowTime).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plainTime).count() / n;
    state.counters["ratio"] = double(windowTime.count()) / double(plainTime.count());
    state.SetLabel(QStringLiteral("unit %1, %2 lines, %3 marks in view, %4x%5")
                       .arg(r.paintedUnit)
                       .arg(lines.size())
                       .arg(visibleMarks)
                       .arg(body->width())
                       .arg(body->height())
                       .toStdString());
}
BENCHMARK(BM_PaintLongUnit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Processes events until every counter has moved past its start; false after a second without.
bool waitForPaints(std::initializer_list<std::pair<const PaintCounter*, int>> counters)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool all = true;
        for (const auto& [c, before] : counters)
            all = all && c->paints != before;
        if (all)
            return true;
        if (t.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents();
    }
}

// Clicks a toggle down or up and lets everything it changed settle.
void clickToggle(QToolButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Points of the body over marked words in view whose click finds a non-empty
// explanation, one per word, found through the window's own click handler outside
// any timing. A point counts only where the body maps it back into the same word
// (a zero-width letter cannot be hit).
struct ClickableWord {
    QPoint at;
    QByteArray word;
};

std::vector<ClickableWord> explainedWordsInView(text::TMATN_ASLY& w)
{
    std::vector<ClickableWord> found;
    QList<QByteArray> seen;
    const QRect view = w.MATN->viewport()->rect();
    const int end = int(w.MATN->text().size());
    for (int pos = 0; pos < end && found.size() < 8; ++pos) {
        QByteArray word, hit;
        if (!w.MATN->wordAt(pos, &word) || seen.contains(word))
            continue;
        const QPoint p = w.MATN->characterRect(pos).center();
        if (!view.contains(p) || !w.MATN->wordAt(w.MATN->charFromPos(p), &hit) || hit != word)
            continue;
        seen << word;
        w.TOZIHAT->clear();
        w.MATNHotSpotClick(word);
        if (w.TOZIHAT->lineCount() > 0)
            found.push_back({p, word});
    }
    w.TOZIHAT->clear();
    return found;
}

// With the words toggle down, a real click on a marked word of the shown unit
// until the explanation memo holds that word's explanation and has painted it.
// Baseline: the same explanation lines set straight into a plain editor and painted.
void BM_WordClickToExplanation(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    w.hideCategory();
    for (const text::CategoryInfo& c : text::categories())
        w.categoryToggle(c.category)->setChecked(false);
    clickToggle(w.N_LOGHAT);
    if (!w.N_LOGHAT->isChecked() || !w.TOZIHAT->isVisible()) {
        fail(state, "word click: the words toggle did not go down with its memo shown");
        return;
    }
    // The first unit with explained words in view once the toggle put the caret on the first mark.
    std::vector<ClickableWord> words;
    int unit = w.tatbigh->minimum();
    for (; unit <= w.tatbigh->maximum() && words.empty(); ++unit) {
        w.moveTo(unit);
        w.MATN->setCaretPosition(text::firstMarker(text::Category::LOGHAT, w.MATN->text()));
        w.MATN->scrollToCaret();
        QCoreApplication::processEvents();
        words = explainedWordsInView(w);
    }
    --unit;
    if (words.empty()) {
        fail(state, "word click: no marked word on the sample disc has an explanation");
        return;
    }
    QWidget* body = w.MATN->viewport();
    QWidget* memo = w.TOZIHAT->viewport();
    PaintCounter memoPaints(memo);
    auto plain = plainEditLike(*w.TOZIHAT);
    PaintCounter plainPaints(plain->viewport());
    std::vector<double> clickMs, plainMs;
    qint64 lines = 0;
    size_t next = 0;
    for (auto _ : state) {
        const ClickableWord& clicked = words[next++ % words.size()];
        const QPoint p = clicked.at;
        // Outside the timing: the memo emptied and painted, the pointer over the word.
        w.TOZIHAT->clear();
        waitForPaint(memoPaints, memoPaints.paints);
        QTest::mouseMove(body, p);
        QCoreApplication::processEvents();

        const int before = memoPaints.paints;
        const auto t0 = Clock::now();
        QTest::mouseClick(body, Qt::LeftButton, {}, p);
        const bool painted = waitForPaint(memoPaints, before);
        const auto t1 = Clock::now();
        const QList<QByteArray> shown = w.TOZIHAT->lines();
        if (!painted || shown.isEmpty()) {
            fail(state, "word click: the explanation memo is empty or was not repainted");
            return;
        }
        if (w.TABLEOFTOZIHAT.filter() != text::explanationFilter(true, unit, clicked.word)) {
            fail(state, "word click: the memo does not show the clicked word's explanation");
            return;
        }
        lines += shown.size();

        plain->clear();
        waitForPaint(plainPaints, plainPaints.paints);
        const QString text = plainText(shown);
        const int plainBefore = plainPaints.paints;
        const auto t2 = Clock::now();
        plain->setPlainText(text);
        const bool plainPainted = waitForPaint(plainPaints, plainBefore);
        const auto t3 = Clock::now();
        if (!plainPainted || plain->document()->blockCount() != shown.size()) {
            fail(state, "baseline: the plain editor was not repainted");
            return;
        }
        clickMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        plainMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    clickToggle(w.N_LOGHAT);
    w.showCategory(r.category);
    state.counters["lines"] = double(lines) / double(state.iterations());
    state.SetLabel(QStringLiteral("unit %1, %2 words clicked in turn").arg(unit).arg(words.size()).toStdString());
    keep(state, "BM_WordClickToExplanation",
         {medianMs(clickMs), medianMs(plainMs), 5.0, "word click to its explanation painted",
          "same lines set into a plain editor and painted"});
}
BENCHMARK(BM_WordClickToExplanation)->UseManualTime()->Unit(benchmark::kMicrosecond);

// On the longest unit of the disc, the words toggle clicked down with none down,
// until the body (now colouring its words) and the lower pane have painted; the
// toggle goes up again outside the timing. Baseline: the body's plain repaint of
// the same unit, through the same event loop.
void BM_CategoryToggleDown(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    int longest = 0;
    for (int i = 1; i < r.unitLines.size(); ++i)
        if (r.unitLines[i].size() > r.unitLines[longest].size())
            longest = i;
    const int unit = w.tatbigh->minimum() + longest;
    w.hideCategory();
    for (const text::CategoryInfo& c : text::categories())
        w.categoryToggle(c.category)->setChecked(false);
    w.moveTo(unit);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (w.shownCategory() || w.MATN->lineCount() == 0) {
        fail(state, "toggle: the longest unit is not shown plain");
        return;
    }
    const int lines = w.MATN->lineCount();
    const int marks = countMarks(w.MATN->lines(), text::info(text::Category::LOGHAT).begin);
    QWidget* body = w.MATN->viewport();
    PaintCounter bodyPaints(body);
    PaintCounter memoPaints(w.TOZIHAT->viewport());
    std::vector<double> toggleMs, plainMs;
    for (auto _ : state) {
        const int bodyBefore = bodyPaints.paints, memoBefore = memoPaints.paints;
        const auto t0 = Clock::now();
        QTest::mouseClick(w.N_LOGHAT, Qt::LeftButton);
        const bool painted = waitForPaints({{&bodyPaints, bodyBefore}, {&memoPaints, memoBefore}});
        const auto t1 = Clock::now();
        if (!painted) {
            fail(state, "toggle: the body or the lower pane was not repainted");
            return;
        }
        if (!w.N_LOGHAT->isChecked() || w.shownCategory() != text::Category::LOGHAT || !w.MATN->hotSpot().active
            || w.LMD2PaneSplitCtrl2->sizes().value(1) <= 0 || !w.TOZIHAT->isVisible()
            || w.TABLEOFTOZIHAT.filter() != QByteArray("U=-1")) {
            fail(state, "toggle: the words are not shown with the lower pane open on its explanation table");
            return;
        }
        // Outside the timing: the toggle up again, the unit plain.
        clickToggle(w.N_LOGHAT);
        if (w.N_LOGHAT->isChecked() || w.shownCategory()) {
            fail(state, "toggle: the words toggle did not come up again");
            return;
        }

        const int plainBefore = bodyPaints.paints;
        const auto t2 = Clock::now();
        body->update();
        const bool plainPainted = waitForPaint(bodyPaints, plainBefore);
        const auto t3 = Clock::now();
        if (!plainPainted) {
            fail(state, "baseline: the body was not repainted");
            return;
        }
        toggleMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        plainMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    w.showCategory(r.category);
    state.SetLabel(QStringLiteral("unit %1, %2 lines, %3 words marked").arg(unit).arg(lines).arg(marks).toStdString());
    keep(state, "BM_CategoryToggleDown",
         {medianMs(toggleMs), medianMs(plainMs), 10.0, "words toggle down on the longest unit to body and pane painted",
          "the body's plain repaint of the same unit"});
}
BENCHMARK(BM_CategoryToggleDown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The two translation windows on the reader's window: 1 with a Persian work, 2
// with a Latin one, each the first row of the translations list by name that can
// be chosen and shows text on every unit of the book.
struct Translations {
    std::unique_ptr<commentary::TSHARH_TARJOMEH> persian, latin;
    QByteArray persianCode, latinCode;
    QString error;

    struct Row {
        QByteArray g, n, m, o;
    };

    static QList<Row> bookRows()
    {
        core::TableHandle t(core::layouts::bookList());
        t.setDirectory(core::state().DataRoot + QStringLiteral("BOOKLIST\\"));
        t.setTableName(QStringLiteral("T-AUTOR.DB"));
        t.open();
        QList<Row> rows;
        if (t.first()) {
            do
                rows.push_back({t.asText("G"), t.asText("N"), t.asText("M"), t.asText("O")});
            while (t.next());
        }
        return rows;
    }

    static bool readerHasText(const commentary::TSHARH_TARJOMEH& w)
    {
        if (w.AMemo1->isVisible())
            return !w.AMemo1->lines().join().trimmed().isEmpty();
        return w.CDBRichEdit1->isVisible() && !w.CDBRichEdit1->toPlainText().trimmed().isEmpty();
    }

    // The window on the first row of the script that shows text on every unit.
    std::unique_ptr<commentary::TSHARH_TARJOMEH> windowOn(int number, bool latin, const QList<Row>& rows,
                                                           int first, int last, QByteArray* code)
    {
        for (const Row& row : rows) {
            if (reference::booklist::isLatin(row.g) != latin || !reference::booklist::isSelectable(row.n))
                continue;
            auto w = std::make_unique<commentary::TSHARH_TARJOMEH>(number);
            w->resize(800, 400);
            w->move(number * 40, 720);
            w->show();
            QCoreApplication::processEvents();
            w->SyncWithMainText(first, 0);
            w->receiveSelection({reference::booklist::makeEntry(
                row.g, row.n, row.m, row.o, reference::booklist::kindTitle(reference::booklist::kTranslations))});
            bool everyUnit = w->showsWork();
            for (int unit = first; everyUnit && unit <= last; ++unit) {
                w->SyncWithMainText(unit, 0);
                everyUnit = readerHasText(*w);
            }
            if (everyUnit) {
                *code = row.n;
                return w;
            }
        }
        return nullptr;
    }

    explicit Translations(text::TMATN_ASLY& main)
    {
        try {
            const QList<Row> rows = bookRows();
            const int first = main.tatbigh->minimum(), last = main.tatbigh->maximum();
            persian = windowOn(1, false, rows, first, last, &persianCode);
            latin = windowOn(2, true, rows, first, last, &latinCode);
            if (!persian || !latin)
                error = QStringLiteral("no %1 work of the translations list shows text on every unit")
                            .arg(persian ? QStringLiteral("Latin") : QStringLiteral("Persian"));
        } catch (const std::exception& e) {
            error = QStringLiteral("the translations list could not be read: ") + QString::fromUtf8(e.what());
        }
        QCoreApplication::processEvents();
    }
};

Translations* g_translations = nullptr;

// The next unit as the button does it with both translation windows following
// the main text through its views, until the body and both works' readers have
// painted. Baseline: the same next unit with no window following, in the same loop.
void BM_NextUnitWithTranslations(benchmark::State& state)
{
    Reader& r = reader();
    text::TMATN_ASLY& w = *r.window;
    if (!g_translations)
        g_translations = new Translations(w);
    Translations& tr = *g_translations;
    if (!tr.error.isEmpty()) {
        fail(state, tr.error.toUtf8().constData());
        return;
    }
    commentary::TSHARH_TARJOMEH& one = *tr.persian;
    commentary::TSHARH_TARJOMEH& two = *tr.latin;
    if (!one.showsWork() || !two.showsWork() || !one.AMemo1->isVisible() || !two.CDBRichEdit1->isVisible()) {
        fail(state, "translations: a window shows no work, or not in its reader");
        return;
    }
    // As the reader's start-up connects them.
    QMetaObject::Connection links[2];
    auto link = [&] {
        links[0] = QObject::connect(&w, &text::TMATN_ASLY::viewShown, &one,
                                    &commentary::TSHARH_TARJOMEH::SyncWithMainText);
        links[1] = QObject::connect(&w, &text::TMATN_ASLY::viewShown, &two,
                                    &commentary::TSHARH_TARJOMEH::SyncWithMainText);
    };
    auto unlink = [&] {
        QObject::disconnect(links[0]);
        QObject::disconnect(links[1]);
    };
    PaintCounter bodyPaints(w.MATN->viewport());
    PaintCounter persianPaints(one.AMemo1->viewport());
    PaintCounter latinPaints(two.CDBRichEdit1->viewport());
    auto wrap = [&] {
        if (w.tatbigh->value() == w.tatbigh->maximum()) {
            const int body = bodyPaints.paints, fa = persianPaints.paints, en = latinPaints.paints;
            w.tatbigh->setValue(w.tatbigh->minimum());
            waitForPaints({{&bodyPaints, body}, {&persianPaints, fa}, {&latinPaints, en}});
        }
    };
    link();
    std::vector<double> withMs, aloneMs;
    for (auto _ : state) {
        wrap();
        const int body = bodyPaints.paints, fa = persianPaints.paints, en = latinPaints.paints;
        const auto t0 = Clock::now();
        w.BADIClick();
        const bool painted = waitForPaints({{&bodyPaints, body}, {&persianPaints, fa}, {&latinPaints, en}});
        const auto t1 = Clock::now();
        if (!painted) {
            fail(state, "next unit with translations: the body or a translation reader was not repainted");
            break;
        }
        const QByteArray filter = "U=" + QByteArray::number(w.tatbigh->value());
        if (w.MATN->lineCount() == 0 || one.Table1.filter() != filter || two.Table2.filter() != filter
            || !Translations::readerHasText(one) || !Translations::readerHasText(two)) {
            fail(state, "next unit with translations: a reader is empty or did not follow the unit");
            break;
        }

        // The same step with no window following, outside the timing of the first.
        unlink();
        wrap();
        const int aloneBefore = bodyPaints.paints;
        const auto t2 = Clock::now();
        w.BADIClick();
        const bool alonePainted = waitForPaint(bodyPaints, aloneBefore);
        const auto t3 = Clock::now();
        link();
        if (!alonePainted || w.MATN->lineCount() == 0) {
            fail(state, "baseline: the body alone was not repainted or is empty");
            break;
        }
        withMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        aloneMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    unlink();
    if (withMs.empty())
        return;
    state.SetLabel(QStringLiteral("works %1 and %2")
                       .arg(QString::fromLatin1(tr.persianCode), QString::fromLatin1(tr.latinCode))
                       .toStdString());
    keep(state, "BM_NextUnitWithTranslations",
         {medianMs(withMs), medianMs(aloneMs), 3.0, "next unit with both translation windows, all three painted",
          "the main text window alone"});
}
BENCHMARK(BM_NextUnitWithTranslations)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::BenchEnvironment environment;
    QApplication app(argc, argv);
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_translations;
    delete g_reader;
    for (const auto& [name, v] : g_verdicts)
        std::printf("%s: %s: median %.3f ms, baseline (%s) %.3f ms, ratio %.2f; target %.0f ms: %s\n", name.c_str(),
                    v.what.c_str(), v.medianMs, v.baseline.c_str(), v.baselineMs,
                    v.baselineMs > 0 ? v.medianMs / v.baselineMs : 0.0, v.targetMs,
                    v.medianMs < v.targetMs ? "PASS" : "FAIL (over target)");
    if (benchsupport::failures())
        std::fprintf(stderr, "%d benchmark(s) did not measure what they claim\n", benchsupport::failures());
    return benchsupport::failures() ? 1 : 0;
}
