#pragma once
// Starting programs and opening folders, behind one replaceable interface so
// that callers can be tested without starting anything.
#include <QString>
#include <QStringList>

namespace platform {

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts a program in a new process without waiting, its window shown
    // normally. `program` is a native or composed path, found through
    // resolvePath(); a relative one is taken from the current directory
    // first and, when it names no directory and is not there, from PATH.
    // False when it could not be started (missing, not a file, not executable).
    virtual bool startProgram(const QString& program, const QStringList& args = {});
    // Opens a folder (native or composed) in the desktop's file browser:
    // on Windows "explorer.exe" of the Windows directory with the folder as
    // its argument, elsewhere xdg-open. False when nothing could be started.
    virtual bool openFolder(const QString& folder);
};

// The program-wide starter; tests install a fake and restore nullptr (the real one).
ProcessStarter& processStarter();
void setProcessStarter(ProcessStarter* starter);

} // namespace platform
