#pragma once
// The tables of the original disc: a Paradox ".DB" file of fixed-size
// records in a chain of data blocks, with its memos, blobs and graphics in
// the ".MB" file beside it. Both files are read whole at open and never
// written; every length, offset and block number taken from them is checked
// before it is used, so a damaged table fails to open, or a damaged memo
// fails to read, with a TableError, never worse.
//
// A ParadoxTable is the table handle's view and cursor over one such table:
// the same moves, finds, bookmarks, record numbers and locate as over a
// SQLite table, on records numbered 1..n in file order. The index of a
// field is built in memory the first time a filter or locate can use it.
#include "core/filter.h"
#include "core/record_layouts.h"
#include "core/row_set.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {

// The file begins like a Paradox table header: sizes, kind and block size
// that make sense together. Decides between the backends by content.
bool looksLikeParadoxTable(const QByteArray& head);

// A field value as stored: numbers as numbers, everything else as bytes.
struct StoredValue {
    enum Kind { Null, Integer, Real, Bytes } kind = Null;
    qint64 i = 0;
    double r = 0;
    QByteArray b;
};

class ParadoxTable {
public:
    // dbFile: native path of the ".DB"; label names the table in messages.
    // Throws TableError when the file is not a readable Paradox table, a
    // layout field is missing, or the ".MB" a blob field needs is missing.
    ParadoxTable(const QString& dbFile, const RecordLayout& layout, std::string label);
    // The same from the files' bytes; a null mb is a missing memo file.
    ParadoxTable(const QByteArray& db, const QByteArray& mb, const RecordLayout& layout, std::string label);
    ~ParadoxTable();

    // The fields of the file as its header lists them, for tools that copy
    // whole tables: name, type code and size in the record.
    struct FileField {
        QByteArray name;
        unsigned char type;
        int size;
    };
    std::vector<FileField> fileFields() const;
    // The layout kind a field of the file is read as.
    static FieldKind kindOf(const FileField& field);

    // The view: the whole table, or the records of a filter (checked by the
    // caller); goes to its first record.
    void setView(const Filter* filter);
    // The expression finds stop at while they do not run on the view.
    void setFindExpression(const QByteArray& expression);

    qint64 count() const;
    bool first();
    bool moveOne(bool forward);
    bool findFirst(bool onView);
    bool findOne(bool forward, bool onView);
    bool hasCurrent() const { return hasCur; }
    bool eof() const { return !hasCur || atEof; }
    bool bof() const { return !hasCur || atBof; }
    qint64 recordNumber() const;
    bool moveToRecord(qint64 number); // 1-based in the view
    qint64 bookmark() const { return hasCur ? cur : 0; }
    void gotoBookmark(qint64 mark);
    void clearPosition();
    bool locate(int field, const QByteArray& value, bool caseInsensitive, bool partial);

    // Field i of the layout on the current record. Memos and blobs come from
    // the ".MB"; compressed kinds are unpacked.
    StoredValue value(int field);

private:
    struct File;
    std::unique_ptr<File> f;
    const RecordLayout& layout;
    std::string label;

    bool whole = true;
    RowSet rows;
    QByteArray findText;
    std::unique_ptr<RowSet> findRows;

    bool hasCur = false;
    qint64 cur = 0; // record number, 1-based
    qint64 pos = 0; // index in rows when filtered
    bool atEof = true;
    bool atBof = true;

    [[noreturn]] void fail(const std::string& what) const;
    void load(const std::function<QByteArray()>& readMemo);
    void readBlocks(qint64 headerSize, int blockBytes);
    struct Index {
        std::vector<quint32> order; // record numbers in key order
        std::vector<double> numbers; // the keys of a number field, in the same order
    };
    RowSet collect(const Filter& filter);
    bool candidates(const Comparison& c, std::vector<quint32>* out);
    const Index& indexOf(int field);
    QByteArray alphaAt(qint64 rec, int offset, int size) const; // no copy
    // All comparisons but the one at known (already known to hold).
    bool matches(qint64 rec, const std::vector<Comparison>& all, std::size_t known);
    StoredValue valueAt(qint64 rec, int field);
    bool compare(qint64 rec, const Comparison& c);
    void jump(qint64 rec, qint64 index);
    const RowSet& findSet();
    QByteArray bytesOf(qint64 rec, int field);
};

} // namespace core
