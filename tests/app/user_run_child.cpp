// user-run-child --disc DIR: the user run, tolerant, on a disc that may be
// damaged, every report of the error dialog answered. Prints what came back
// ("steps N", "reports N", each report's tag in hex, each file of the disc
// it opened as "read PATH" or "wrote PATH") and exits 0; a step that
// does not come back exits with userrun::kHungExit. The caller gives each
// run its own TMPDIR and XDG_CONFIG_HOME and a hard time limit.
#include "app/disc_option.h"
#include "app/startup.h"
#include "display/display_text.h"
#include "platform/file_access.h"
#include "report_closer.h"
#include "user_run.h"
#include "widgets/app_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int bad = app::takeDiscOption(QApplication::arguments());
    if (bad != -1)
        return bad;
    const QStringList args = QApplication::arguments();
    const QString disc = args.value(args.indexOf(QStringLiteral("--disc")) + 1);
    display::loadDisplayFonts(QDir(disc).filePath(QStringLiteral("PROGRAM")));
    widgets::installAppStyle();

    const QString inside = QDir(disc).canonicalPath() + QLatin1Char('/');
    QSet<QString> read;
    QSet<QString> wrote;
    platform::setOpenObserver([&](const QString& path, QIODevice::OpenMode mode, bool) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString at = canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
        if (at.startsWith(inside))
            (platform::isWriteMode(mode) ? wrote : read).insert(at.mid(inside.size()));
    });
    testsupport::ReportCloser reports;
    app::createWindows();
    const userrun::Outcome outcome = userrun::run(false, &reports.messages);
    app::destroyWindows();
    platform::setOpenObserver({});
    std::printf("steps %lld\nreports %lld\n", static_cast<long long>(outcome.steps.size()),
                static_cast<long long>(outcome.reports.size()));
    for (const QByteArray& r : outcome.reports)
        std::printf("report %s\n", r.left(r.indexOf(" ! ")).toHex().constData());
    for (const QString& f : read)
        std::printf("read %s\n", qPrintable(f));
    for (const QString& f : wrote)
        std::printf("wrote %s\n", qPrintable(f));
    std::fflush(stdout);
    return 0;
}
