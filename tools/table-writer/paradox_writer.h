#pragma once
// Writes Paradox tables: a ".DB" file of fixed-size records in a chain of
// data blocks, and beside it a ".MB" file holding every memo, blob and
// graphic that does not fit its field's leading bytes in the record. Written
// from the published description of the format, independently of the
// library that reads them, so that a test of the reader does not check the
// library against itself.
//
//   tablewriter::ParadoxWriter w({{"U", PxType::Number, 8}, {"DATA", PxType::Memo, 30}});
//   w.addRecord({12.0, QByteArray("...")});
//   const auto files = w.build("VELMDATA");   // .db and .mb bytes
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace tablewriter {

// Field types of the format, by their codes in the file header.
enum class PxType : unsigned char {
    Alpha = 0x01,
    Short = 0x03,
    Long = 0x04,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    Graphic = 0x10,
};

struct PxField {
    QByteArray name;
    PxType type;
    int size; // bytes in the record; for memo, blob and graphic the leading bytes + 10
};

struct ParadoxFiles {
    QByteArray db;
    QByteArray mb; // empty when no field is a memo, blob or graphic
};

class ParadoxWriter {
public:
    // blockKb: size of a data block of the .DB file in KiB (1 to 32).
    explicit ParadoxWriter(std::vector<PxField> fields, int blockKb = 4);

    // One value per field; a null QVariant is NULL. Alpha: bytes; a longer
    // value than the field's size widens the field (to 255 at most); numbers: any numeric value (Short and Long in range);
    // Logical: a bool; Memo, Blob, Graphic: bytes.
    void addRecord(const QVariantList& values);
    qint64 recordCount() const { return records; }
    int recordSize() const { return recSize; }

    // Both files as bytes; tableName goes into the header.
    ParadoxFiles build(const QByteArray& tableName) const;
    // Writes dbPath and, when there is memo data, the ".MB" beside it (same
    // base name, extension in the case of the ".DB" one).
    void write(const QString& dbPath, const QByteArray& tableName) const;
    static QString memoPath(const QString& dbPath);

    // Where each record lies in the .DB bytes build() returns; for tests
    // that damage one.
    qint64 recordOffset(qint64 index) const;
    int headerSize() const;
    int blockSize() const { return blockBytes; }

private:
    std::vector<PxField> fields;
    int blockBytes;
    int recSize = 0;
    qint64 records = 0;
    QByteArray data;           // the records back to back
    std::vector<QByteArray> mbBlocks; // 4 KiB chunks after the header chunk
    // The suballocated chunk being filled: its index, entries used, bytes used.
    int subChunk = -1;
    int subEntries = 0;
    int subUsed = 0;
    quint16 modNumber = 0;

    void widenFor(const QVariantList& values);
    void putBlob(char* at, const PxField& f, const QByteArray& bytes);
    quint32 storeInMb(const QByteArray& bytes, quint16 mod, bool single);
    int recordsPerBlock() const;
};

} // namespace tablewriter
