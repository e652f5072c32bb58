#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>

namespace testsupport {

// The directory of test fixtures kept in the repository (tests/data).
QString fixtureDir();

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Writes a whole file, creating its directory; false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace testsupport
