#pragma once
// The title list files of the selection window: one text file per item kind
// below the program folder, one grid row per line (line 1 the heading row),
// cells within a line separated by code 7, of which the grid shows the first.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace text {

struct TitleListFile {
    char kind;            // 'K', 'L', 'S', 'H'
    const char* fileName; // below ProgramDir + "ANAVIN\"
    int rowLimit;         // rows kept, heading included
};

// The file of a kind; nullptr for any other letter.
const TitleListFile* titleListFile(char kind);

// The composed path of a kind's file under a program folder that ends in "\".
QString titleListPath(const QString& programDir, char kind);

// The first cell of every line of a file's content. A line ends at LF (a CR
// before it is dropped); a last line without LF still counts.
QList<QByteArray> titleLines(const QByteArray& content);

// The grid's column after a load: set to 2 rows (rows 0 and 1 keep what
// they held), one row per line, an empty line leaving its row's cell as it
// was, then rows cut to `limit`.
QList<QByteArray> loadTitleRows(QList<QByteArray> column, const QList<QByteArray>& lines, int limit);

// The file's bytes; nullopt when it cannot be read.
std::optional<QByteArray> readTitleFile(const QString& composedPath);

} // namespace text
