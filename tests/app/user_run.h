#pragma once
// A user's run through every window of the program on a disc: each window
// opened through its command, its main paths driven by keys and clicks on
// the active window, closed again. Every step is bounded in time; a step
// that does not come back ends the process (exit code kHungExit) instead of
// hanging it.
//
// Checked: the run expects a sound disc and records every outcome a user
// would miss. Tolerant: the disc may be damaged; the steps are driven the
// same, only their coming back counts.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace userrun {

inline constexpr int kHungExit = 124;

struct Outcome {
    QStringList steps;          // the steps that came back, in order
    QStringList failures;       // checked runs: what did not happen
    QList<QByteArray> reports;  // the error dialog's messages
};

// The windows exist (app::createWindows) and the error dialog's reports are
// answered by the caller's closer, whose messages are passed in.
Outcome run(bool checked, const QList<QByteArray>* reports);

// The steps of the run by name, in order.
QStringList stepNames();

// Every file below dir, relative path to its SHA-256.
QMap<QString, QByteArray> checksums(const QString& dir);

} // namespace userrun
