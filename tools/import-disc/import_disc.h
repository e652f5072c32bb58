#pragma once
// Copies a disc whose tables are Paradox tables (the original disc, or the
// sample disc in that form) into the store's SQLite layout: every Paradox
// ".DB" becomes one SQLite table file at the same path with every field of
// the table, its memo file is left out, and every other file is copied as
// it is. The source is only read. What cannot be read (a table, or one
// field of one record) is listed in the report, and the copy goes on: an
// unreadable field is left empty in the copy.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace importdisc {

struct ImportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Report {
    int tables = 0;      // Paradox tables copied
    qint64 records = 0;  // their records
    int files = 0;       // other files copied as they are
    QStringList problems; // one line for each table, field or record not read
};

// Called as the copy goes on: done and total in bytes of the source, and
// the file being copied.
using Progress = std::function<void(qint64 done, qint64 total, const QString& file)>;

// from: the disc or a copy of it; to: a new or empty folder outside it.
// Throws ImportError when the folders are not usable; everything else goes
// into the report.
Report importDisc(const QString& from, const QString& to, const Progress& progress = {});

} // namespace importdisc
