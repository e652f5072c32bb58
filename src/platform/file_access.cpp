/*
 * Decides whether a file may be opened by comparing its resolved path with a process-wide list of
 * read-only folders. openFile asks mayOpen, which tells the observer the decision before returning
 * it, and opens the file after a yes. The list and the observer must be in place before the opens
 * they are to govern.
 */
#include "platform/file_access.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {

QStringList& readOnlyFolders()
{
    static QStringList folders;
    return folders;
}

OpenObserver& observer()
{
    static OpenObserver o;
    return o;
}

// Absolute and clean, links followed where the path exists, so that a
// write through "x/../disc" or a link into the disc is still seen as inside.
QString canonicalOrClean(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file not yet there: its folder decides.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // With /link leading to /disc, the new file /link/a.txt becomes /disc/a.txt.
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

bool within(const QString& path, const QString& folder)
{
    // The added slash keeps /disc2/a from counting as inside /disc.
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

bool isWriteMode(QIODevice::OpenMode mode)
{
    // Append and NewOnly make QFile write even without WriteOnly, so testing that flag alone would
    // miss them.
    return mode & (QIODevice::WriteOnly | QIODevice::Append | QIODevice::Truncate | QIODevice::NewOnly);
}

void addReadOnlyFolder(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString clean = canonicalOrClean(resolvePath(folder));
    // A root entry would put every absolute path below it inside, and so refuse all writes there.
    if (clean.isEmpty() || QDir(clean).isRoot() || readOnlyFolders().contains(clean))
        return;
    readOnlyFolders() << clean;
}

void clearReadOnlyFolders() { readOnlyFolders().clear(); }

bool insideReadOnlyFolder(const QString& path)
{
    const QString clean = canonicalOrClean(path);
    for (const QString& folder : readOnlyFolders())
        if (within(clean, folder))
            return true;
    return false;
}

bool mayOpen(const QString& path, QIODevice::OpenMode mode)
{
    const bool refused = isWriteMode(mode) && insideReadOnlyFolder(path);
    // Told before the open is tried, so refused being false does not mean that the open succeeded.
    if (observer())
        observer()(QFileInfo(path).absoluteFilePath(), mode, refused);
    return !refused;
}

bool openFile(QFile& file, QIODevice::OpenMode mode)
{
    if (!mayOpen(file.fileName(), mode))
        return false;
    return file.open(mode);
}

bool openForReading(QFile& file) { return openFile(file, QIODevice::ReadOnly); }

void setOpenObserver(OpenObserver o) { observer() = std::move(o); }

} // namespace platform
