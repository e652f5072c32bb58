#pragma once
// Paths are composed the old way, with "\" as separator and an optional drive
// ("C:\OTHERDATA\LOGHAT\"). Every file access turns such a path into a native
// one through resolvePath(), which on case-sensitive file systems finds each
// component without regard to case.
#include <QString>

namespace platform {

// Native path for a composed path. "\" and "/" both separate components.
// Off Windows a drive prefix ("C:") has no meaning and is dropped.
// Each existing component is matched case-insensitively when the exact name
// is missing; the part from the first component that does not exist on is
// kept as written. Nothing is created. A trailing separator is kept, a
// relative path stays relative (to the current directory). Where several
// entries differ only in case, the first in name order is taken.
// On Windows only the separators change.
QString resolvePath(const QString& composed);

// Whether a name taken from data names one file inside its folder: not
// empty, no separator, no drive or stream colon, no NUL, no "..", and not
// only dots and blanks.
bool isPlainFileName(const QString& name);

// The composed ("\"-separated) form of a native path: the inverse direction,
// used to feed native locations (the executable's path) to the rules that
// compose paths.
QString toComposedPath(const QString& native);

// Full native path of the running executable (native). Valid once a
// QCoreApplication exists.
QString executablePath();

// The program folder: the executable's directory, or for an installed program
// (an executable in <prefix>/bin) the folder of its files, <prefix>/share/talveran,
// when that exists. Native, no trailing separator.
QString programDirectory();

// The rule of programDirectory() for an executable's directory (native):
// exeDir joined with installedRelative (the path from the installed programs'
// folder to the installed program folder) when that is a folder, else exeDir.
// An empty installedRelative leaves exeDir.
QString programFolderFor(const QString& exeDir, const QString& installedRelative);

// The executable's path as seen from its program folder: programDirectory()
// with the executable's file name. The locations are worked out from it, so an
// installed program's folder is its ProgramDir. Native.
QString programFilePath();

// Per-user configuration directory of this program:
// Windows: %APPDATA%\talveran; elsewhere $XDG_CONFIG_HOME/talveran when that
// variable holds an absolute path, else ~/.config/talveran. Created when
// missing. Native, no trailing separator.
QString configDirectory();

// The "Windows directory": the real one on Windows; elsewhere
// configDirectory()/windows, created when missing. Native, no trailing separator.
QString windowsDirectory();

} // namespace platform
