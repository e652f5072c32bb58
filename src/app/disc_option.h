#pragma once
// reader --disc DIR: the disc, or a copy of it, to read in this run.
#include <QStringList>

namespace app {

// Takes the command line (arguments() of the application). With --disc DIR, DIR must be
// a folder: its locations are chosen for the run (core::chooseLocations) and the
// registry is not read for them. Returns -1 to go on, else the exit code, after a
// message on stderr for a wrong command line.
int takeDiscOption(const QStringList& arguments);

} // namespace app
