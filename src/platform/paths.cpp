/*
 * Translates between composed paths, which may carry backslashes, a drive letter and differing
 * case, and paths the running platform can open, and works out the program, configuration and
 * Windows folders. Outside Windows, resolvePath drops the drive and matches the parts one by one
 * against the disk. programFilePath builds on programDirectory, which picks its folder through
 * programFolderFor. Outside Windows, windowsDirectory is a folder inside configDirectory.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool hasDrive(const QString& p)
{
    // isLetter also accepts letters of other alphabets, which cannot name a drive, hence the ASCII
    // limit.
    return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter() && p[0].unicode() < 0x80;
}

// The entry of `dir` whose name equals `name` without regard to case, or
// empty. Among several such entries the first in name order wins, so the
// choice does not depend on the order the file system lists them in.
QString findIgnoringCase(const QString& dir, const QString& name)
{
    const QStringList entries = QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

bool isPlainFileName(const QString& name)
{
    // Two dots are refused anywhere in the name, so a..b fails as well as a step to the parent
    // folder.
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    bool onlyDots = true;
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.isNull())
            return false;
        // Stays true while just dots and spaces have been seen: ". ." is refused, ".a" passes.
        onlyDots = onlyDots && (c == QLatin1Char('.') || c == QLatin1Char(' '));
    }
    return !onlyDots;
}

QString resolvePath(const QString& composed)
{
    if (composed.isEmpty())
        return {};
#ifdef Q_OS_WIN
    // The file system ignores case already.
    return QDir::toNativeSeparators(composed);
#else
    QString rest = composed;
    // C:\Data\a.txt goes on as \Data\a.txt and counts as absolute; C:a.txt goes on as the relative
    // a.txt.
    if (hasDrive(rest))
        rest.remove(0, 2);
    if (rest.isEmpty())
        return {};

    const bool absolute = isSeparator(rest.front());
    const bool trailing = isSeparator(rest.back());
    QStringList parts;
    QString part;
    for (QChar c : rest) {
        if (isSeparator(c)) {
            if (!part.isEmpty())
                parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.isEmpty())
        parts << part;

    // `dir` is the resolved prefix without a trailing "/" ("" for the
    // current directory of a relative path, "" too for the root, which the
    // joins below turn into "/").
    QString dir;
    bool resolving = true;
    for (const QString& name : parts) {
        // For \Data the first prefix is "/"; for the relative Data it stays empty, since a slash
        // would make the path absolute.
        const QString prefix = (absolute || !dir.isEmpty()) ? dir + QLatin1Char('/') : QString();
        if (resolving) {
            const QString exact = prefix + name;
            // The exact name comes first, so where both Data and data exist the spelling asked for
            // wins, and the folder need not be listed.
            if (QFileInfo::exists(exact)) {
                dir = exact;
                continue;
            }
            // An empty dir would make findIgnoringCase list the current directory, so the root has
            // to be named here.
            const QString listed = absolute && dir.isEmpty() ? QStringLiteral("/") : dir;
            const QString found = name == QLatin1String(".") || name == QLatin1String("..")
                ? QString()
                : findIgnoringCase(listed, name);
            if (!found.isEmpty()) {
                dir = prefix + found;
                continue;
            }
            // Nothing can exist below a missing part, so the rest is appended as written. With
            // just /data on disk, \Data\New\A.txt gives /data/New/A.txt, which still suits a file
            // about to be created.
            resolving = false;
        }
        dir = prefix + name;
    }
    // No parts remain when the input held nothing but separators after the drive, as in C:\, which
    // gives the root.
    if (parts.isEmpty())
        return absolute ? QStringLiteral("/") : QString();
    if (trailing)
        dir += QLatin1Char('/');
    return dir;
#endif
}

QString toComposedPath(const QString& native)
{
    QString composed = native;
    // A drive that resolvePath dropped does not come back: /data/a gives \data\a.
    composed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return composed;
}

QString executablePath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString programFolderFor(const QString& exeDir, const QString& installedRelative)
{
    if (!installedRelative.isEmpty()) {
        // cleanPath folds the steps upward: /opt/bin with ../share/app gives /opt/share/app, used
        // if it is a folder.
        const QString installed = QDir::cleanPath(QDir(exeDir).absoluteFilePath(installedRelative));
        if (QFileInfo(installed).isDir())
            return QDir::toNativeSeparators(installed);
    }
    return QDir::toNativeSeparators(exeDir);
}

QString programDirectory()
{
#ifdef TALVERAN_INSTALLED_PROGRAM_FOLDER
    // Relative to the executable, so a package unpacked anywhere finds its files.
    const QString installed = QStringLiteral(TALVERAN_INSTALLED_PROGRAM_FOLDER);
#else
    const QString installed;
#endif
    return programFolderFor(QCoreApplication::applicationDirPath(), installed);
}

QString programFilePath()
{
    // Joins the executable's name to the program folder, which need not be where the executable
    // lies; executablePath gives the real place.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QDir::toNativeSeparators(QDir(programDirectory()).filePath(name));
}

QString configDirectory()
{
    QString base;
#ifdef Q_OS_WIN
    base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/AppData/Roaming");
#else
    base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid by the XDG rules and is ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
#endif
    const QString dir = QDir::cleanPath(base + QStringLiteral("/talveran"));
    QDir().mkpath(dir);
    return QDir::toNativeSeparators(dir);
}

QString windowsDirectory()
{
#ifdef Q_OS_WIN
    wchar_t buffer[MAX_PATH + 1];
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // 0 means failure, and a value above MAX_PATH is the size needed with the buffer left
    // unfilled, so both take the fixed path below.
    if (n > 0 && n <= MAX_PATH)
        return QDir::toNativeSeparators(QDir::cleanPath(QString::fromWCharArray(buffer, int(n))));
    return QStringLiteral("C:\\Windows");
#else
    const QString dir = configDirectory() + QStringLiteral("/windows");
    QDir().mkpath(dir);
    return dir;
#endif
}

} // namespace platform
