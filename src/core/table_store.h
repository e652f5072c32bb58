#pragma once
// A read-only handle on one table, set by directory and table name, with the
// operations every window relies on: filter, count, find, move, bookmarks,
// locate, field reads and notifications. One SQLite database file per table,
// holding one table whose rowid order is the table's order; it is opened
// read-only and immutable, so nothing ever writes it and no journal, lock or
// shared-memory file appears beside it.
#include "core/filter.h"
#include "core/record_layouts.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

namespace core {

using Bookmark = qint64; // 0 is no bookmark

class TableHandle : public QObject {
    Q_OBJECT
public:
    explicit TableHandle(const RecordLayout& layout, QObject* parent = nullptr);
    ~TableHandle() override;

    const RecordLayout& layout() const;

    // Directory (composed path, normally DataRoot + a directory) and file name.
    // Allowed only while closed: throws TableError on an open handle.
    void setDirectory(const QString& dir);
    void setTableName(const QString& name);
    QString directory() const;
    QString tableName() const;

    // Opening a missing file, a missing directory, a file that is not a table
    // or a table lacking a field of the layout throws TableError and leaves
    // the handle closed; so does a name that is not one file of the directory
    // (a separator, "..", a drive, a NUL). Nothing is ever created. The file is found at
    // platform::resolvePath(directory + tableName). Opening an open handle
    // does nothing. A successful open goes to the first record and emits
    // afterOpen, then afterScroll.
    void open();
    void close();
    bool isOpen() const;

    // Filter expression and filtering flag. With filtering on, every other
    // operation sees only the matching records. A malformed expression throws
    // FilterError when filtering is (or is switched) on; the view is unchanged.
    // A change of the view on an open handle goes to its first record (none
    // when it is empty) and emits afterScroll.
    void setFilter(const QByteArray& expression);
    QByteArray filter() const;
    void setFiltered(bool on);
    bool filtered() const;

    // Number of records in the current view.
    int recordCount();

    // Move to the first/next/previous record of the current view that
    // satisfies the filter expression, also while filtering is off (then the
    // view is the whole table and the expression only picks the records to
    // stop at); false when there is none, and the position is kept.
    bool findFirst();
    bool findNext();
    bool findPrior();

    // Move by one record in the current view; false at either end.
    bool next();
    bool prior();
    // First record of the current view; false when the view is empty.
    bool first();
    bool eof() const; // last move went past the end or the view is empty
    bool bof() const; // on the first record after first(), a prior() found none, or the view is empty

    // 1-based position of the current record in the current view; 0 when none.
    // Counted once after a jump (bookmark, locate), then followed while moving.
    int recordNumber();
    // Goes to the record at a 1-based position of the current view (a grid
    // reads its rows this way); false, the position kept, outside the view.
    bool moveToRecord(qint64 number);

    // Bookmarks stay valid across filter changes. gotoBookmark throws
    // TableError when the record is not in the current view. bookmark() is 0
    // when there is no current record.
    Bookmark bookmark() const;
    void gotoBookmark(Bookmark mark);
    void freeBookmark(Bookmark mark);

    // First record of the current view whose field equals value; options:
    // case-insensitive (ASCII letters) and partial (value is a prefix).
    // Not found: false and the position is kept. A number field compares with
    // the value read as a decimal number.
    bool locate(const char* field, const QByteArray& value, bool caseInsensitive, bool partial);

    // Field reads on the current record; throw TableError on a closed handle,
    // an empty view or a field outside the layout. Field names compare
    // without regard to ASCII case. A NULL reads as empty or 0.
    QByteArray asText(const char* field);  // numbers as decimal text; compressed fields unpacked
    qint64 asInteger(const char* field);   // numbers rounded; text parsed as decimal, else 0
    QByteArray memo(const char* field);    // also returns compressed memos decompressed
    QList<QByteArray> memoLines(const char* field); // split at CR LF, LF or CR
    QImage picture(const char* field);     // null image when the blob is no picture
    bool isNull(const char* field); // NULL, or a text or memo of no bytes

    // While disabled, moves emit no afterScroll (bound views do not follow);
    // enabling again emits one afterScroll for the record reached. Pairs
    // nest; only the enable that ends the outermost pair emits.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace core
