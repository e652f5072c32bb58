#pragma once
// The parts the personalities and documents windows share. The one-column
// grid: one text field of every record of a table, the current row
// following the table's record and a row chosen by the user moving the
// table; cells drawn as raised buttons, the chosen one sunken and green, a
// text too wide for its column cut at its start with "..." in front. The
// framed client area and the memo bound to a memo field.
#include "core/table_store.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

class QPlainTextEdit;
#include <vector>

namespace reference {

struct CellLook {
    QFont font;
    QColor text = Qt::black;
    QColor background;
    QColor chosenBackground = QColor(0, 128, 0);
    QColor chosenText = Qt::yellow;
};

// Draws one cell in `rect` (display-font text).
void paintRecordCell(QPainter& p, const QRect& rect, const QByteArray& text, const CellLook& look, bool chosen);

class RecordGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Reads the field of every record, the table left on its record.
    void load(core::TableHandle& table, const char* field);
    void clear();
    void setTitle(const QByteArray& title) { m_title = title; }
    core::Bookmark bookmark(int row) const;
    QByteArray text(int row) const;

private:
    struct Row {
        QByteArray text;
        core::Bookmark mark;
    };
    std::vector<Row> m_rows;
    QByteArray m_title;
};

// A panel framed by the window edges' tiled strips; its layout goes inside.
class EdgeFrame : public QWidget {
public:
    explicit EdgeFrame(int edge, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A header drawn flat in one colour with a raised edge, its captions in another
// (what a style sheet would do, without a style sheet's cost at start-up).
class ColouredHeader : public QHeaderView {
public:
    ColouredHeader(const QColor& ground, const QColor& ink, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QColor m_ground;
    QColor m_ink;
};

// Puts a window in the middle of its screen.
void centreOnScreen(QWidget* window);

// A read-only memo of display-font text, no wrapping, no frame, right-aligned.
QPlainTextEdit* makeListMemo(QWidget* parent, const QFont& font);
// Shows the lines of a memo field of the current record (nothing when none).
void showMemoField(QPlainTextEdit* memo, core::TableHandle& table, const char* field);

class CellDelegate;

class RecordGrid : public QTableView {
    Q_OBJECT
public:
    // `field` of `table` is shown; the grid follows the table from now on.
    RecordGrid(core::TableHandle& table, const char* field, QWidget* parent = nullptr);
    ~RecordGrid() override;

    RecordGridModel* records() const { return m_model; }
    void setCellLook(const CellLook& look);
    const CellLook& cellLook() const;
    // Columns no wider than this are left undrawn.
    void setNarrowestDrawn(int width);
    // The row shown as current; -1 when none.
    int currentRow() const;

private:
    void tableOpened();
    void tableMoved();
    void rowChosen(int row);

    core::TableHandle& m_table;
    // Null once the table is gone: a window's members, its table among them,
    // are destroyed before its QWidget base deletes this grid.
    QPointer<core::TableHandle> m_tableAlive;
    const char* m_field;
    RecordGridModel* m_model;
    CellDelegate* m_delegate;
    bool m_following = false;
};

} // namespace reference
