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

// Full native path of the running executable and its directory (native, no
// trailing separator). Valid once a QCoreApplication exists.
QString executablePath();
QString programDirectory();

// Per-user configuration directory of this program:
// Windows: %APPDATA%\talveran; elsewhere $XDG_CONFIG_HOME/talveran when that
// variable holds an absolute path, else ~/.config/talveran. Created when
// missing. Native, no trailing separator.
QString configDirectory();

// The "Windows directory": the real one on Windows; elsewhere
// configDirectory()/windows, created when missing. Native, no trailing separator.
QString windowsDirectory();

} // namespace platform
