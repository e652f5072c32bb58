#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// The directory of test fixtures kept in the repository (tests/data).
QString fixtureDir();

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Writes a whole file, creating its directory; false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

// Bytes from a list of codes, and codes shown as decimal numbers (for
// failure messages about display-font text).
QByteArray bytes(std::initializer_list<int> codes);
QByteArray bytes(const std::vector<int>& codes);
std::string show(const QByteArray& b);

// Ctrl+C on a body given the focus (its window active), and what the
// clipboard then holds; the clipboard is emptied first.
QString copyWithCtrlC(QWidget* body);

} // namespace testsupport
