#pragma once
// The registry key VELMKTR under HKEY_CURRENT_USER. On Windows the real key;
// elsewhere the ini file registryFilePath() (one [VELMKTR] section).
#include <QString>
#include <stdexcept>

namespace platform {

struct RegistryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one text value of the key. Creates the key when it is missing.
// A missing value gives empty text; a value of another type throws RegistryError.
QString readRegistryText(const QString& valueName);

// Same, but any failure reads as empty text (the start-up and intro rule).
QString readRegistryTextOrEmpty(const QString& valueName);

// Where the key lives off Windows (configDirectory()/VELMKTR.ini).
QString registryFilePath();

} // namespace platform
