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
    // normally. False when it could not be started (missing, not executable).
    virtual bool startProgram(const QString& program, const QStringList& args = {});
    // Opens a folder in the desktop's file browser. False when nothing could be started.
    virtual bool openFolder(const QString& folder);
};

// The program-wide starter; tests install a fake and restore nullptr (the real one).
ProcessStarter& processStarter();
void setProcessStarter(ProcessStarter* starter);

} // namespace platform
