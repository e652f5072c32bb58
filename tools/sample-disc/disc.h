#pragma once
// The sample disc generator: writes a complete, synthetic disc into a new
// folder. The same generator always writes the same bytes.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace disc {

struct DiscError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    QString outDir;    // must not exist, or be an empty folder
    int scale = 1;     // multiplies the concordance and the topic entries
    QString fontsDir;  // the built stand-in fonts, copied to the program folder
    // Called before each part is written ("book", "concordance", ...); an
    // exception it throws abandons the disc like any other failure.
    std::function<void(const char* part)> progress;
};

struct Summary {
    QStringList lines; // "what: count", for the report
    qint64 concordanceRecords = 0;
    int mainTopics = 0;
};

// Writes the disc into a temporary sibling of outDir and renames it into
// place at the end, so a failure never leaves a half-written disc at outDir.
// Throws DiscError with a message for the user.
Summary generateDisc(const Options& options);

} // namespace disc
