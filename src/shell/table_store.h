#pragma once
// A read-only handle on one table, set by directory and table name, with the
// operations every window relies on: filter, count, find, move, bookmarks,
// locate, field reads and notifications. One SQLite database file per table,
// opened read-only; nothing ever writes it.
#include "shell/filter.h"
#include "shell/record_layouts.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

namespace shell {

// Every failure of a handle: open, move, read, filter. The text is for the
// developer; windows report their own fixed messages.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    // the handle closed. Nothing is ever created.
    void open();
    void close();
    bool isOpen() const;

    // Filter expression and filtering flag. With filtering on, every other
    // operation sees only the matching records. A malformed expression throws
    // FilterError when filtering is (or is switched) on; the view is unchanged.
    void setFilter(const QByteArray& expression);
    QByteArray filter() const;
    void setFiltered(bool on);
    bool filtered() const;

    // Number of records in the current view.
    int recordCount();

    // Move to the first/next/previous record of the current view that
    // satisfies the filter expression; false when there is none (position kept
    // for next/prior, undefined after a failed findFirst).
    bool findFirst();
    bool findNext();
    bool findPrior();

    // Move by one record in the current view; false at either end.
    bool next();
    bool prior();
    // First record of the current view; false when the view is empty.
    bool first();
    bool eof() const; // last move went past the end or the view is empty
    bool bof() const;

    // 1-based position of the current record in the current view; 0 when none.
    int recordNumber();

    // Bookmarks stay valid across filter changes. gotoBookmark throws
    // TableError when the record is not in the current view.
    Bookmark bookmark() const;
    void gotoBookmark(Bookmark mark);
    void freeBookmark(Bookmark mark);

    // First record of the current view whose field equals value; options:
    // case-insensitive (ASCII letters) and partial (value is a prefix).
    bool locate(const char* field, const QByteArray& value, bool caseInsensitive, bool partial);

    // Field reads on the current record; throw TableError on a closed handle,
    // an empty view or a field outside the layout.
    QByteArray asText(const char* field);
    qint64 asInteger(const char* field);   // numbers rounded; text parsed as decimal, else 0
    QByteArray memo(const char* field);    // also returns compressed memos decompressed
    QList<QByteArray> memoLines(const char* field); // split at CR LF, LF or CR
    QImage picture(const char* field);     // null image when the blob is no picture
    bool isNull(const char* field);

    // While disabled, moves emit no afterScroll (bound views do not follow);
    // enabling again emits one afterScroll for the record reached.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace shell
