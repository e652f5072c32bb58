/*
 * Parses the command line and, when a disc folder is given, fixes the locations for the run before
 * any window is created. Errors and help end in an exit code for the caller to return, while -1
 * lets the start continue.
 */
#include "app/disc_option.h"

#include "core/locations.h"
#include "platform/paths.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace app {

namespace {
// Code 2 marks a wrong command line, distinct from the 0 that help returns.
int fail(const QString& message)
{
    std::fprintf(stderr, "reader: %s\n", qPrintable(message));
    return 2;
}
} // namespace

int takeDiscOption(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reads the disc of the reference work."));
    const QCommandLineOption disc(QStringLiteral("disc"),
                                  QStringLiteral("The disc, or a copy of it, to read in this run (the registry "
                                                 "values VELMCDROM and MASIREDATA are not used)."),
                                  QStringLiteral("DIR"));
    parser.addOption(disc);
    const QCommandLineOption help = parser.addHelpOption();
    // parse() reports an error by returning false, where process() would end the program itself.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(disc))
        return -1;
    const QString dir = parser.value(disc);
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.exists())
        return fail(QStringLiteral("--disc %1: no such folder").arg(dir));
    if (!info.isDir())
        return fail(QStringLiteral("--disc %1: not a folder").arg(dir));
    const QString exe = platform::toComposedPath(platform::programFilePath());
    // A relative DIR is made absolute against the current folder, so later changes of that folder
    // do not affect it.
    const QString root = platform::toComposedPath(info.absoluteFilePath());
    core::chooseLocations(core::discLocations(exe, root, core::findProgramFolder(exe, root)));
    return -1;
}

} // namespace app
