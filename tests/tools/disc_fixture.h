#pragma once
// One sample disc per test binary, generated on first use, and small helpers to read it through the project's table store.
#include "disc.h"

#include "core/record_layouts.h"
#include "core/table_store.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace disctest {

// Root of the shared disc (DIR of --out), and its two halves with a trailing "/".
const QString& discRoot();
QString programDir();
QString dataDir();

// The built stand-in fonts the generator copies.
QString fontsDir();

// A fresh temporary folder path (not created) for discs of a test's own.
QString scratchPath(const QString& name);

// An open handle on dir + name (dir relative to the data root unless it
// starts with "/"). Fails the test (throws) when the table does not open.
std::unique_ptr<core::TableHandle> openTable(const QString& dir, const QString& name,
                                              const core::RecordLayout& layout);

// Every record of a table, each field read as text (memos unpacked).
using Record = std::map<QByteArray, QByteArray>;
std::vector<Record> readAll(core::TableHandle& table);
std::vector<Record> readAll(const QString& dir, const QString& name, const core::RecordLayout& layout);

// Display-font text without its mark codes (the diacritics).
QByteArray withoutMarks(const QByteArray& text);

} // namespace disctest
