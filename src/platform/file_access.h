#pragma once
// The one door through which the program opens a file. The reader only
// reads its disc: a write mode on a path inside a read-only folder (the
// disc's, named once the locations are known) is refused before the file
// system sees it. Every open, granted or refused, is shown to an observer,
// so a test can prove that nothing was ever opened for writing on the disc.
#include <QIODevice>
#include <QString>

#include <functional>

class QFile;

namespace platform {

// Opens the file in the mode; false, without touching the file system, for
// a write mode inside a read-only folder.
bool openFile(QFile& file, QIODevice::OpenMode mode);

// openFile(file, ReadOnly): what every reader of the disc calls.
bool openForReading(QFile& file);

// For openers that take a path rather than a QFile (the SQLite tables): the
// same rule and the same observer; true when the open may go ahead.
bool mayOpen(const QString& path, QIODevice::OpenMode mode);

// A folder (native or composed path) in which nothing is opened for
// writing. Empty paths and the file system's root are ignored.
void addReadOnlyFolder(const QString& folder);
void clearReadOnlyFolders();
bool insideReadOnlyFolder(const QString& path);

// Whether a mode would change or create the file.
bool isWriteMode(QIODevice::OpenMode mode);

// Sees every open: the absolute path, the mode asked for, whether it was
// refused. One observer for the process; an empty function removes it.
using OpenObserver = std::function<void(const QString& absolutePath, QIODevice::OpenMode mode, bool refused)>;
void setOpenObserver(OpenObserver observer);

} // namespace platform
