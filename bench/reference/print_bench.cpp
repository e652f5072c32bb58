// Printing speed: building the preview of 5,000 lines up to the page area
// repainted, beside the same lines set into a plain text editor and painted;
// printing 100 pages to a PDF file, beside the same lines printed by Qt's own
// text document to a PDF file of as many pages.
#include "display/display_text.h"
#include "platform/environment.h"
#include "reference/print_preview_window.h"

#include "bench_support.h"
#include "disc_bench.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchsupport::fail;
using benchsupport::PaintCounter;
using discbench::Clock;
using discbench::ms;
using discbench::waitForPaint;
using reference::PrintSource;
using reference::SourceContent;

// Synthetic lines of display-font text, each a little different.
QList<QByteArray> bookLines(int n)
{
    // Converted once, outside the loop; the lines below are cut from these bytes.
    const QByteArray words = display::caption("این سطری از متن نمونه است که برای آزمودن چاپ نوشته شده");
    QList<QByteArray> lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i)
        lines << QByteArray::number(i + 1) + ' ' + words.left(words.size() - (i % 7));
    return lines;
}

// A shown preview window whose main text source is `lines`. The reader captures `this` and looks
// at `lines` when it is called, so a benchmark fills `lines` and then clicks to build; the object
// must stay where it was constructed.
struct Preview {
    Preview()
    {
        window.setSourceReader(PrintSource::MainText, [this] { return SourceContent{{{true, false, lines, false}}}; });
        window.show();
        QApplication::setActiveWindow(&window);
        // Waits for the window to be exposed, since a window not yet on screen may receive no
        // paint; callers can test the result.
        exposed = QTest::qWaitForWindowExposed(&window);
        window.checkSource(PrintSource::MainText);
    }
    reference::Tprintprev window;
    QList<QByteArray> lines;
    bool exposed = false;
};

void BM_BuildPreview5000Lines(benchmark::State& state)
{
    Preview preview;
    if (!preview.exposed)
        return fail(state, "the preview window did not show");
    preview.lines = bookLines(5000);
    QPlainTextEdit plain;
    // Set before the lines are converted, because toScreen is given the editor's own font.
    plain.setFont(display::displayFont(QStringLiteral("VELMTRAFIC"), 24));
    // The same size as the preview's page area, so both sides repaint a like surface.
    plain.resize(preview.window.Prn->size());
    plain.show();
    QStringList screen;
    for (const QByteArray& l : preview.lines)
        screen << display::toScreen(l, plain.font());
    const QString plainText = screen.join(QLatin1Char('\n'));
    PaintCounter pagePaints(preview.window.Prn->viewport());
    PaintCounter plainPaints(plain.viewport());
    std::vector<double> built, baseline;
    for (auto _ : state) {
        // Read before the click, so that a paint delivered during the build itself is counted too.
        const int before = pagePaints.paints;
        const auto t0 = Clock::now();
        preview.window.SherlockButton2Click();
        if (!waitForPaint(pagePaints, before))
            return fail(state, "the page area did not repaint after the build");
        const auto t1 = Clock::now();
        // Emptying the editor causes a paint of its own. It is processed before the counter is
        // read, so the wait below ends on a paint after the new text is set, and the clearing is
        // not timed.
        plain.clear();
        QCoreApplication::processEvents();
        const int plainBefore = plainPaints.paints;
        const auto t2 = Clock::now();
        plain.setPlainText(plainText);
        if (!waitForPaint(plainPaints, plainBefore))
            return fail(state, "the plain editor did not repaint");
        const auto t3 = Clock::now();
        built.push_back(ms(t0, t1));
        baseline.push_back(ms(t2, t3));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // Pages are numbered from 1. Summing the line tops over all of them shows that the build laid
    // out the whole text and not just the page in view.
    size_t written = 0;
    const widgets::TPagePrinter& prn = *preview.window.Prn;
    for (int p = 1; p <= prn.PageCount(); ++p)
        written += prn.lineTops(p).size();
    if (written != 5001) // the heading line and the 5,000 lines
        return fail(state, "the preview did not lay out every line");
    state.counters["pages"] = prn.PageCount();
    // The target is 300 ms. With seven iterations the median is the fourth smallest time, so a few
    // slow runs do not decide the verdict.
    discbench::keep(state, "BuildPreview5000Lines", built, baseline, 300, "build 5,000 lines, page area repainted",
                    "QPlainTextEdit::setPlainText");
}
BENCHMARK(BM_BuildPreview5000Lines)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// A PDF file's page count, from its page objects.
int pdfPages(const QString& path)
{
    // The page marker is also the start of the page tree's "/Type /Pages", so those matches are
    // subtracted: 101 matches with one tree node give 100 pages. A file that cannot be opened
    // counts as 0.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pdf = f.readAll();
    return int(pdf.count("/Type /Page")) - int(pdf.count("/Type /Pages"));
}

void BM_Print100PagesToPdf(benchmark::State& state)
{
    Preview preview;
    widgets::TPagePrinter& prn = *preview.window.Prn;
    // As many lines as the first 100 pages of a longer run hold, less the heading.
    preview.lines = bookLines(3000);
    // A trial build that only finds out how many lines fit on 100 pages.
    preview.window.SherlockButton2Click();
    // Starts at -1 because the heading takes up one line top but is not among `lines`. If the 100
    // pages held 2,500 tops, 2,499 lines would be wanted.
    int onPages = -1;
    // The bound keeps the loop within the pages there are; a trial that is too short is then
    // caught by the page count check after the second build.
    for (int p = 1; p <= std::min(100, prn.PageCount()); ++p)
        onPages += int(prn.lineTops(p).size());
    preview.lines = bookLines(onPages);
    preview.window.SherlockButton2Click();
    if (prn.PageCount() != 100)
        return fail(state, "the preview does not hold 100 pages");
    QTemporaryDir dir;
    QTextDocument document;
    QStringList screen;
    // An empty line follows each text line, which spreads the document over more pages; the count
    // it really reaches is reported as baseline_pages.
    for (const QByteArray& l : preview.lines)
        screen << display::toScreen(l, prn.pageFont()) << QString();
    std::vector<double> printed, baseline;
    int pages = 0, baselinePages = 0;
    for (auto _ : state) {
        // A new printer for each run, set up before the clock starts, as is the one for the
        // document.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("pages.pdf")));
        const auto t0 = Clock::now();
        const bool done = prn.Print(printer);
        const auto t1 = Clock::now();
        if (!done)
            return fail(state, "printing to the PDF file failed");
        // Counted between the two timed spans, so reading the file back falls into neither.
        pages = pdfPages(dir.filePath(QStringLiteral("pages.pdf")));
        QPrinter other(QPrinter::HighResolution);
        other.setOutputFormat(QPrinter::PdfFormat);
        other.setOutputFileName(dir.filePath(QStringLiteral("document.pdf")));
        const auto t2 = Clock::now();
        // Font, text and printing are all inside the baseline's time, while the preview's pages
        // were already built before the loop.
        document.setDefaultFont(prn.pageFont());
        document.setPlainText(screen.join(QLatin1Char('\n')));
        document.print(&other);
        const auto t3 = Clock::now();
        baselinePages = pdfPages(dir.filePath(QStringLiteral("document.pdf")));
        printed.push_back(ms(t0, t1));
        baseline.push_back(ms(t2, t3));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (pages != 100)
        return fail(state, "the PDF file does not hold 100 pages");
    state.counters["pdf_pages"] = pages;
    state.counters["baseline_pages"] = baselinePages;
    // Built at run time to carry the page count; keep copies the characters into its verdict, so
    // this string need not outlive the call.
    const std::string base = "QTextDocument::print of the same lines (" + std::to_string(baselinePages) + " pages)";
    discbench::keep(state, "Print100PagesToPdf", printed, baseline, 3000, "100 pages to a PDF file", base.c_str());
}
BENCHMARK(BM_Print100PagesToPdf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Nothing has to be done between the benchmarks and the printed verdicts, hence the empty
    // callback.
    return discbench::run(argc, argv, [] {});
}
