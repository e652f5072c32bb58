/*
 * Takes a kind letter to a file path, the file's bytes to a list of first cells, and that list to
 * the rows of a one-column grid. The functions keep no state between calls: the caller reads the
 * file, splits it and then merges the lines into the column it already holds.
 */
#include "text/title_list.h"

#include "platform/file_access.h"
#include "platform/paths.h"

#include <QFile>

namespace text {

namespace {

constexpr char kCellBreak = 7;

const TitleListFile kFiles[] = {
    {'K', "F-K-F.DAT", 240},
    {'L', "F-l-F.DAT", 80},
    {'S', "F-S-F.DAT", 473},
    {'H', "F-H-F.DAT", 10},
};

} // namespace

const TitleListFile* titleListFile(char kind)
{
    for (const TitleListFile& f : kFiles)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

QString titleListPath(const QString& programDir, char kind)
{
    const TitleListFile* f = titleListFile(kind);
    if (!f)
        return QString();
    return programDir + QStringLiteral("ANAVIN\\") + QString::fromLatin1(f->fileName);
}

QList<QByteArray> titleLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        QByteArray line = content.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype cell = line.indexOf(kCellBreak);
        lines.append(cell < 0 ? line : line.left(cell));
        // Skips the LF. With no LF left this is size + 1 and ends the loop, so content ending in
        // LF gives no extra empty line.
        start = end + 1;
    }
    return lines;
}

QList<QByteArray> loadTitleRows(QList<QByteArray> column, const QList<QByteArray>& lines, int limit)
{
    // Guarantees two rows even for an empty file and drops titles of an earlier load.
    column.resize(2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i >= column.size())
            column.append(QByteArray());
        if (!lines[i].isEmpty())
            column[i] = lines[i];
    }
    while (column.size() > limit)
        column.removeLast();
    return column;
}

std::optional<QByteArray> readTitleFile(const QString& composedPath)
{
    QFile f(platform::resolvePath(composedPath));
    if (!platform::openForReading(f))
        return std::nullopt;
    return f.readAll();
}

} // namespace text
