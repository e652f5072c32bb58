/*
 * Makes an existing file the desktop background: through a system call on Windows, elsewhere by
 * running a command-line tool chosen from XDG_CURRENT_DESKTOP. The path is made absolute before it
 * is handed over. run() waits for the tool, so a call can block for several seconds, and success
 * there means only that the tool exited with code 0.
 */
#include "platform/wallpaper.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

namespace {
bool run(const QString& program, const QStringList& args)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess p;
    p.start(program, args);
    // False also when the program failed to start. After a kill, the short second wait lets the
    // process end before p is destroyed.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

bool setDesktopWallpaper(const QString& file)
{
    const QString path = QFileInfo(resolvePath(file)).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return false;
#ifdef Q_OS_WIN
    std::wstring w = QDir::toNativeSeparators(path).toStdWString();
    return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, w.data(), 0) != 0;
#else
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    const QString uri = QUrl::fromLocalFile(path).toString();
    // Substring tests, first match wins: "ubuntu:GNOME" was upper-cased to "UBUNTU:GNOME" and
    // takes the GNOME branch.
    if (desktop.contains(QLatin1String("CINNAMON")))
        return run(QStringLiteral("gsettings"), {"set", "org.cinnamon.desktop.background", "picture-uri", uri});
    if (desktop.contains(QLatin1String("MATE")))
        return run(QStringLiteral("gsettings"), {"set", "org.mate.background", "picture-filename", path});
    if (desktop.contains(QLatin1String("GNOME")) || desktop.contains(QLatin1String("UNITY")) ||
        desktop.contains(QLatin1String("BUDGIE"))) {
        const bool light = run(QStringLiteral("gsettings"), {"set", "org.gnome.desktop.background", "picture-uri", uri});
        // The dark style has its own key; the result is dropped, so a schema without that key does
        // not turn success into failure.
        run(QStringLiteral("gsettings"), {"set", "org.gnome.desktop.background", "picture-uri-dark", uri});
        return light;
    }
    if (desktop.contains(QLatin1String("KDE")))
        return run(QStringLiteral("plasma-apply-wallpaperimage"), {path});
    if (desktop.contains(QLatin1String("XFCE")))
        return run(QStringLiteral("xfconf-query"),
                   {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s", path});
    if (desktop.contains(QLatin1String("LXQT")))
        return run(QStringLiteral("pcmanfm-qt"), {"--set-wallpaper", path});
    return false;
#endif
}

} // namespace platform
