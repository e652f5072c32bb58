// Reading speed of the main text window: loading the next unit on the sample
// disc, and painting a long unit with a category shown.
#include "disc.h"
#include "display/display_text.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "core/program_state.h"
#include "text/main_text_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

QTemporaryDir* g_disc = nullptr;

QString discProgramDir()
{
    if (!g_disc) {
        g_disc = new QTemporaryDir;
        disc::Options o;
        o.outDir = g_disc->path() + "/disc";
        o.fontsDir = QCoreApplication::applicationDirPath() + "/fonts";
        disc::generateDisc(o);
    }
    return g_disc->path() + "/disc/PROGRAM";
}

// Next unit, as the button does it: filter, rows, label, next/previous state.
void BM_NextUnit(benchmark::State& state)
{
    core::state() = core::ProgramState{};
    core::state().ProgramDir = platform::toComposedPath(discProgramDir()) + "\\";
    text::TMATN_ASLY w;
    w.resize(1000, 700);
    w.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (w.tatbigh->value() == w.tatbigh->maximum())
            w.tatbigh->setValue(1);
        w.BADIClick();
        benchmark::DoNotOptimize(w.MATN->lineCount());
    }
    state.SetLabel("units 1..1050 in turn");
}
BENCHMARK(BM_NextUnit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of a 2,000-line unit with the words category shown.
void BM_PaintLongUnit(benchmark::State& state)
{
    widgets::TExtColorMemo memo;
    QFont f = display::displayFont(QStringLiteral("VELMTRAFIC"), 19);
    f.setPixelSize(25);
    memo.setTextFont(f);
    memo.resize(1500, 900);
    QList<QByteArray> lines;
    for (int i = 0; i < 2000; ++i) {
        QByteArray line;
        for (int w = 0; w < 12; ++w)
            line += (w % 4 == 1) ? QByteArray("G\xC1\xC3\xC5\xC7W ") : QByteArray("\xD1\xD3\xD5\xD7\xD9 ");
        lines << line;
    }
    memo.setLines(lines);
    widgets::HotSpot h;
    h.beginChar = 'G';
    h.endChar = 'W';
    h.colour = Qt::red;
    h.active = true;
    memo.setHotSpot(h);
    memo.show();
    memo.scrollLines(1000);
    QImage frame(memo.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        memo.viewport()->render(&frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintLongUnit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::prepareEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    display::loadDisplayFonts(QCoreApplication::applicationDirPath());
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    delete g_disc;
    return 0;
}
