// sample-disc --out DIR [--scale N] [--fonts DIR] [--format sqlite|paradox]
// Writes the synthetic sample disc: DIR/PROGRAM (the program folder's
// content), DIR/OTHERDATA (the data root) and DIR/VELMKTR.ini (its registry file).
#include "disc.h"
#include "table-writer/table_writer.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

// Returns 0 when the disc is written, 1 when generateDisc throws a DiscError and 2 when the
// arguments are unusable.
int main(int argc, char** argv)
{
    // Pictures are drawn with QPainter, which needs a GUI application;
    // no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is loaded while this object is constructed, so the variable has to be
    // set before it. A value the user has already set is kept.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("sample-disc"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the synthetic sample disc of the reference work."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("New or empty output folder."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Multiplies the concordance and the topic entries."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption fontsOption(QStringLiteral("fonts"),
                                         QStringLiteral("Folder of the built stand-in fonts (default: "
                                                        "the fonts folder beside this program)."),
                                         QStringLiteral("DIR"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("Table files: sqlite (default) or paradox, as the "
                                                         "original disc has them."),
                                          QStringLiteral("FORMAT"), QStringLiteral("sqlite"));
    parser.addOption(outOption);
    parser.addOption(scaleOption);
    parser.addOption(fontsOption);
    parser.addOption(formatOption);
    // Handles --help and unknown options itself by printing a message and ending the program, so
    // the code below sees known options only.
    parser.process(app);
    const QString format = parser.value(formatOption);
    // The default must be chosen before generateDisc starts writing tables. Any other value sets
    // nothing here and is refused by the formatOk test below.
    if (format == QLatin1String("paradox"))
        tablewriter::setDefaultFormat(tablewriter::Format::Paradox);
    else if (format == QLatin1String("sqlite"))
        tablewriter::setDefaultFormat(tablewriter::Format::Sqlite);

    bool scaleOk = false;
    disc::Options options;
    options.outDir = parser.value(outOption);
    // Accepts whole numbers only: "2.5" or "x" gives 0 and leaves scaleOk false, which leads to
    // the usage message.
    options.scale = parser.value(scaleOption).toInt(&scaleOk);
    // applicationDirPath needs the application object, which exists by now.
    options.fontsDir = parser.isSet(fontsOption) ? parser.value(fontsOption)
                                                 : QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    const bool formatOk = format == QLatin1String("paradox") || format == QLatin1String("sqlite");
    // All argument checks meet here, before anything is generated. A folder given without --out
    // counts as a positional argument and is refused too.
    if (options.outDir.isEmpty() || !scaleOk || !formatOk || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "usage: sample-disc --out DIR [--scale N] [--fonts DIR] [--format sqlite|paradox]\n");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    // The summary is printed only after the whole run has succeeded; a DiscError skips it and
    // sends its message to stderr.
    try {
        const disc::Summary summary = disc::generateDisc(options);
        for (const QString& line : summary.lines)
            std::printf("  %s\n", qPrintable(line));
        // elapsed() counts milliseconds, and dividing by 1000.0 keeps the fraction: 2350 prints as
        // about 2.4 s.
        std::printf("sample disc written to %s in %.1f s\n", qPrintable(options.outDir), timer.elapsed() / 1000.0);
    } catch (const disc::DiscError& e) {
        std::fprintf(stderr, "sample-disc: %s\n", e.what());
        return 1;
    }
    return 0;
}
