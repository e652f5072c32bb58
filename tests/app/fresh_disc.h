#pragma once
// A freshly generated sample disc chosen for the run, as reader --disc
// chooses it, with the disc's fonts loaded and the program's style: for test
// programs that drive the windows on real data. Call once, from a suite's
// SetUpTestSuite; returns the disc's folder inside dir.
#include "app/disc_option.h"
#include "disc.h"
#include "display/display_text.h"
#include "widgets/app_style.h"

#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

namespace testsupport {

inline QString startOnFreshDisc(const QTemporaryDir& dir)
{
    disc::Options options;
    options.outDir = dir.path() + QStringLiteral("/disc");
    options.fontsDir = QStringLiteral(TALVERAN_BIN_DIR "/fonts");
    disc::generateDisc(options);
    if (app::takeDiscOption({QStringLiteral("reader"), QStringLiteral("--disc"), options.outDir}) != -1)
        throw std::runtime_error("the sample disc was not taken as the run's disc");
    display::loadDisplayFonts(options.outDir + QStringLiteral("/PROGRAM"));
    widgets::installAppStyle();
    return options.outDir;
}

} // namespace testsupport
