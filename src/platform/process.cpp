/*
 * Launches programs as detached processes and opens folders, through a starter object that callers
 * fetch from processStarter(). startProgram() first narrows its argument to one existing
 * executable file and launches nothing when there is none. openFolder() reuses it on Windows and
 * elsewhere starts the desktop's opener directly.
 */
#include "platform/process.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

bool namesDirectory(const QString& program)
{
    // The colon test catches "C:tool.exe", which names a drive but holds no separator.
    return program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'))
        || (program.size() >= 2 && program[1] == QLatin1Char(':'));
}

// The executable file `program` names, or empty when there is none.
QString findProgram(const QString& program)
{
    if (program.trimmed().isEmpty())
        return {};
    const QFileInfo local(resolvePath(program));
    // A folder or non-executable file of that name ends the search here; PATH is not tried as a
    // fallback.
    if (local.exists())
        return local.isFile() && local.isExecutable() ? local.absoluteFilePath() : QString();
    if (namesDirectory(program))
        return {};
    return QStandardPaths::findExecutable(program);
}

ProcessStarter* g_starter = nullptr;

} // namespace

bool ProcessStarter::startProgram(const QString& program, const QStringList& args)
{
    const QString file = findProgram(program);
    if (file.isEmpty())
        return false;
    // Qt reports a failed exec of the detached child as false.
    return QProcess::startDetached(QDir::toNativeSeparators(file), args);
}

bool ProcessStarter::openFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
#ifdef Q_OS_WIN
    return startProgram(windowsDirectory() + QStringLiteral("\\explorer.exe"),
                        {QDir::toNativeSeparators(folder)});
#else
#ifdef Q_OS_MACOS
    const QString opener = QStringLiteral("open");
#else
    const QString opener = QStringLiteral("xdg-open");
#endif
    const QString browser = QStandardPaths::findExecutable(opener);
    if (browser.isEmpty())
        return false;
    return QProcess::startDetached(browser, {resolvePath(folder)});
#endif
}

ProcessStarter& processStarter()
{
    static ProcessStarter real;
    return g_starter ? *g_starter : real;
}

void setProcessStarter(ProcessStarter* starter)
{
    // Ownership stays with the caller: the object must outlive its use here or be replaced first.
    g_starter = starter;
}

} // namespace platform
