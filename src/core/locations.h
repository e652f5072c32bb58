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

// reader --disc DIR, DIR composed: the drive root is DIR ending in "\", the data root the
// drive root + "OTHERDATA\", the program folder the one found on the disc (composed,
// ending in "\"), else the executable's. The registry values play no part.
Locations discLocations(const QString& exePath, const QString& discDir, const QString& programDirOnDisc);

// The program folder of a disc: the executable's own folder when it holds the book table,
// else DIR itself, else the first folder directly below DIR (in name order) that holds it.
// Composed, ending in "\"; empty when none does.
QString findProgramFolder(const QString& exePath, const QString& discDir);

// Locations chosen before any window (reader --disc); the main window's creation handler
// takes them instead of working them out. Null when none were chosen.
void chooseLocations(const Locations& locations);
const Locations* chosenLocations();

} // namespace core
