// import-disc --from DISC --to DIR
// Copies a disc of Paradox tables into the SQLite layout the reader opens
// fastest, with a progress bar, and lists every table, field and record it
// could not read (also in DIR/IMPORT-REPORT.TXT). The disc is only read.
#include "import_disc.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

// Exits with 0 when everything was copied, 1 when the copy was made but something could not be
// read, and 2 for wrong arguments or unusable folders.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("import-disc"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Copies a disc of Paradox tables into the SQLite layout."));
    parser.addHelpOption();
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("The disc, or a copy of it."),
                                        QStringLiteral("DISC"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("New or empty folder for the copy."),
                                      QStringLiteral("DIR"));
    parser.addOption(fromOption);
    parser.addOption(toOption);
    // Prints the help or an error and ends the program itself for --help or an unknown option.
    parser.process(app);
    if (!parser.isSet(fromOption) || !parser.isSet(toOption) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "usage: import-disc --from DISC --to DIR\n");
        return 2;
    }

    // On a terminal the bar redraws one line with a carriage return; into a file or pipe it prints
    // separate lines, and fewer of them.
    const bool tty = isatty(fileno(stdout));
    int shown = -1;
    const auto bar = [&](qint64 done, qint64 total, const QString& file) {
        // A disc with no bytes counts as complete, which also avoids dividing by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        // Off a terminal, a line is printed only on reaching another ten: after 43, 47 is passed
        // over and 50 is printed.
        if (!tty && percent / 10 == shown / 10)
            return;
        shown = percent;
        const int filled = percent * 30 / 100;
        // The bar has 30 places, so 50 percent fills 15. The name is both padded and cut to 40, so
        // a short name wipes out a longer one before it.
        std::printf("%s[%s%s] %3d%% %-40.40s%s", tty ? "\r" : "", std::string(std::size_t(filled), '#').c_str(),
                    std::string(std::size_t(30 - filled), ' ').c_str(), percent, qPrintable(file), tty ? "" : "\n");
        // Without a newline the text could wait in the buffer and the bar would seem to stand
        // still.
        std::fflush(stdout);
    };
    try {
        const importdisc::Report r = importdisc::importDisc(parser.value(fromOption), parser.value(toOption), bar);
        std::printf("\n%d tables (%lld records) and %d other files copied to %s\n", r.tables,
                    static_cast<long long>(r.records), r.files, qPrintable(parser.value(toOption)));
        // Written only after the import, which needs an empty target folder at its start. With no
        // problems the file holds just a newline.
        QFile report(QDir(parser.value(toOption)).filePath(QStringLiteral("IMPORT-REPORT.TXT")));
        if (report.open(QIODevice::WriteOnly | QIODevice::Text))
            report.write((r.problems.join('\n') + '\n').toUtf8());
        if (!r.problems.isEmpty()) {
            std::printf("could not be read (%lld):\n", static_cast<long long>(r.problems.size()));
            for (const QString& p : r.problems)
                std::printf("  %s\n", qPrintable(p));
            return 1;
        }
        return 0;
    } catch (const importdisc::ImportError& e) {
        // importDisc throws this error only while checking or making the folders, before the first
        // file is copied.
        std::fprintf(stderr, "import-disc: %s\n", e.what());
        return 2;
    }
}
