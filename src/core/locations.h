#pragma once
// Where the program and its data live, worked out once at start-up from the
// executable's own path and two optional registry values.
#include <QString>

namespace core {

struct Locations {
    QString driveRoot;  // root of the program's drive, or "VELMCDROM" verbatim
    QString dataRoot;   // driveRoot + "OTHERDATA\", or "MASIREDATA" verbatim
    QString programDir; // the executable's directory, ending in "\"
};

// The drive part of a composed path: "C:" for "C:\x", "\\server\share" for a
// network path, empty when the path has neither.
QString extractDrive(const QString& composedPath);

// exePath is the composed ("\"-separated) full path of the executable; the
// registry values are as read (a failed read is empty text).
Locations computeLocations(const QString& exePath, const QString& velmCdrom, const QString& masireData);

} // namespace core
