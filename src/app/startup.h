#pragma once
// Start-up of the reader: the windows are created once, in a fixed order.
#include <QStringList>

namespace app {

// Creates every window in the start-up order (the main window first, whose
// creation handler works out the locations, then the error dialog, then the
// rest) and shows the main window. The caller has made the QApplication and
// passed the single-instance check.
void createWindows();

// The start as the program makes it: when the data root does not exist, the
// dialog that says where the program looked (modal), then createWindows(),
// whose windows report their missing tables as usual.
void startWindows();

// Writes every window's settings record (the program's end, and tests).
void saveWindowSettings();

// Names of the windows in the order they were created, for diagnosis and tests.
const QStringList& creationOrder();

// Destroys the windows again (the program's end, and tests).
void destroyWindows();

// The whole program: single-instance check, fonts, windows, message loop.
int runReader(int argc, char** argv);

} // namespace app
