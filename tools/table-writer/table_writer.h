#pragma once
// Writes one table file the way the table store reads it: one SQLite
// database holding one table "records" with the layout's fields as columns,
// rows in the order they are added. The file appears only when finish()
// succeeds (written beside it under a temporary name, then renamed), so a
// failed run never leaves a half-written table behind.
//
//   tablewriter::TableWriter w(path, core::layouts::bookTable());
//   w.addRow({12, 5, QByteArray("K3"), QByteArray("...")});
//   w.createIndex("U");
//   w.finish();
#include "core/record_layouts.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>

namespace tablewriter {

struct WriterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file format of the tables written: the store's own SQLite layout, or
// Paradox tables with their memo files, as the original disc has them.
enum class Format { Sqlite, Paradox };
// The format new writers take: set by setDefaultFormat, else Paradox when
// TALVERAN_TABLE_FORMAT is "paradox" in the environment, else SQLite.
Format defaultFormat();
void setDefaultFormat(Format format);

enum class Existing {
    Refuse,  // an existing file at the path is an error
    Replace, // it is replaced when finish() succeeds
};

class TableWriter {
public:
    // path is a native path; missing parent directories are created.
    TableWriter(const QString& path, const core::RecordLayout& layout, Existing existing = Existing::Refuse);
    ~TableWriter(); // an unfinished table is abandoned and its temporary file removed
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // One value per layout field, in layout order. A null QVariant is NULL.
    // Number: any numeric value; Short: an integer in -32768..32767;
    // text and memo kinds: QByteArray (bytes as they are) or QString, taken as
    // Latin-1 so that each character is one display-font code. Compressed
    // kinds are packed with compressField unless compression is switched off.
    void addRow(const QVariantList& values);

    // Whether compressed kinds of the following rows are packed (default) or
    // stored plain; the store reads both.
    void setCompression(bool on);

    // An index on one field, built when the table is finished.
    void createIndex(const char* field);

    void finish();
    qint64 rowCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A whole table in one call.
void writeTable(const QString& path, const core::RecordLayout& layout, const std::vector<QVariantList>& rows,
                const std::vector<const char*>& indexes = {}, Existing existing = Existing::Refuse);

} // namespace tablewriter
