#pragma once
// The registry key VELMKTR under HKEY_CURRENT_USER. On Windows the real key;
// elsewhere the ini file registryFilePath(), one [VELMKTR] section in the
// syntax of QSettings' IniFormat (as QSettings::setValue writes it):
//   [VELMKTR]
//   VELMCDROM="E:\\"
//   MASIREDATA="  /srv/disc data/  "
// gives VELMCDROM the text E:\ and MASIREDATA its blanks.
// - Key and value names are matched without regard to case, as the real
//   registry does; an exact spelling wins over one differing in case.
// - A backslash is written doubled; a single one at the end of a line would
//   join the next line to the value.
// - Unquoted values lose their leading and trailing blanks; quote a value
//   whose blanks matter. Inside quotes every character is kept.
// - An unquoted comma splits the value into a list; such a list reads as its
//   parts joined with ", ". Quote values with commas to keep them exact.
// - "@ByteArray(...)", "@Variant(...)" and the other "@" forms are values of
//   another type; a literal leading "@" is written "@@".
#include <QString>
#include <stdexcept>

namespace platform {

struct RegistryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one text value of the key. Creates the key when it is missing
// (off Windows: the file, or its [VELMKTR] section, with no values, unless
// a section of that name in any case exists).
// A missing value gives empty text; a value of another type, or a key that
// cannot be created or read, throws RegistryError.
QString readRegistryText(const QString& valueName);

// Same, but any failure reads as empty text (the start-up and intro rule).
QString readRegistryTextOrEmpty(const QString& valueName);

// Where the key lives off Windows (configDirectory()/VELMKTR.ini).
QString registryFilePath();

} // namespace platform
