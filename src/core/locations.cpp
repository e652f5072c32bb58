/*
 * Works out the drive root, data root and program folder by cutting and joining path text, and
 * keeps one chosen set for the process. computeLocations() is the base: discLocations() starts
 * from its result and replaces the roots, and findProgramFolder() takes the executable's own
 * folder from it. Paths are built with "\" throughout, and platform::resolvePath() is applied only
 * where the file system is asked.
 */
#include "core/locations.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace core {

namespace {
bool isBlank(const QString& s)
{
    return s.trimmed().isEmpty();
}

QString withTrailingBackslash(QString s)
{
    if (!s.endsWith(QLatin1Char('\\')))
        s += QLatin1Char('\\');
    return s;
}
} // namespace

QString extractDrive(const QString& path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2);
    if (path.startsWith(QLatin1String("\\\\"))) {
        // \\server\share: up to (not including) the separator after the share.
        const int serverEnd = path.indexOf(QLatin1Char('\\'), 2);
        if (serverEnd < 0)
            return path;
        // "\\server\share\prog" gives "\\server\share"; a path that ends with the server or the
        // share is returned whole.
        const int shareEnd = path.indexOf(QLatin1Char('\\'), serverEnd + 1);
        return shareEnd < 0 ? path : path.left(shareEnd);
    }
    return {};
}

Locations computeLocations(const QString& exePath, const QString& velmCdrom, const QString& masireData)
{
    Locations loc;
    const QString d = withTrailingBackslash(extractDrive(exePath));

    // The value is used as it is, without adding a "\", and the data folder is joined straight on:
    // "E:\" gives "E:\OTHERDATA\".
    if (!isBlank(velmCdrom)) {
        loc.driveRoot = velmCdrom;
    } else {
        const int colon = d.indexOf(QLatin1Char(':'));
        loc.driveRoot = colon < 0 ? QStringLiteral("\\") : d.left(colon + 1) + QLatin1Char('\\');
    }
    loc.dataRoot = loc.driveRoot + QStringLiteral("OTHERDATA\\");

    const int lastSep = exePath.lastIndexOf(QLatin1Char('\\'));
    loc.programDir = withTrailingBackslash(lastSep < 0 ? QString() : exePath.left(lastSep + 1));

    if (!isBlank(masireData))
        loc.dataRoot = masireData;
    return loc;
}

Locations discLocations(const QString& exePath, const QString& discDir, const QString& programDirOnDisc)
{
    // Only the program folder of this result survives, and only when the disc names none.
    Locations loc = computeLocations(exePath, QString(), QString());
    loc.driveRoot = withTrailingBackslash(discDir);
    loc.dataRoot = loc.driveRoot + QStringLiteral("OTHERDATA\\");
    if (!programDirOnDisc.isEmpty())
        loc.programDir = withTrailingBackslash(programDirOnDisc);
    return loc;
}

namespace {
bool holdsBookTable(const QString& folder)
{
    return QFileInfo(platform::resolvePath(withTrailingBackslash(folder) + QStringLiteral("VELMDATA\\VELMDATA.DB")))
        .isFile();
}
} // namespace

QString findProgramFolder(const QString& exePath, const QString& discDir)
{
    const QString own = computeLocations(exePath, QString(), QString()).programDir;
    if (holdsBookTable(own))
        return own;
    if (holdsBookTable(discDir))
        return withTrailingBackslash(discDir);
    // The listing is sorted by name, so a disc with two such folders gives the same answer each
    // time.
    const QStringList below = QDir(platform::resolvePath(discDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : below) {
        const QString folder = withTrailingBackslash(discDir) + name + QLatin1Char('\\');
        if (holdsBookTable(folder))
            return folder;
    }
    return {};
}

namespace {
std::optional<Locations>& chosen()
{
    static std::optional<Locations> c;
    return c;
}
} // namespace

void chooseLocations(const Locations& locations)
{
    chosen() = locations;
}

const Locations* chosenLocations()
{
    // Points into the stored object: a later chooseLocations() changes what an earlier caller's
    // pointer shows.
    return chosen() ? &*chosen() : nullptr;
}

} // namespace core
