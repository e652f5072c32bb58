#pragma once
// The dictionary's grid over a table of any size: it holds no rows, only
// their number, the top row and the current row, and asks its owner to
// draw each visible cell. Columns are laid out from the right edge, the
// first column rightmost. Also the thin progress strip under the search
// strip.
#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <functional>
#include <vector>

namespace commentary {

class DictionaryGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Column {
        QByteArray title; // display-font text
        int width = 64;
    };
    // Draws one cell of a row (0-based); selected: the row is the current one.
    using DrawCell = std::function<void(QPainter&, const QRect& cell, qint64 row, int column, bool selected)>;

    explicit DictionaryGrid(QWidget* parent = nullptr);

    void setColumns(const std::vector<Column>& columns);
    int columnCount() const { return int(m_columns.size()); }
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setTitleFont(const QFont& font) { m_titleFont = font; viewport()->update(); }
    void setDrawCell(DrawCell draw) { m_draw = std::move(draw); }

    // The rows: their number, the current one (-1: none) and the first shown.
    void setRowCount(qint64 rows);
    qint64 rowCount() const { return m_rows; }
    void setCurrentRow(qint64 row); // scrolls it into view
    qint64 currentRow() const { return m_current; }
    qint64 topRow() const;
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    int titleHeight() const { return 24; }
    int visibleRows() const;

    // Geometry in viewport coordinates: a cell of a row, and the row at a point (-1: none).
    QRect cellRect(qint64 row, int column) const;
    qint64 rowAt(const QPoint& viewportPoint) const;

signals:
    // The user moved the current row (keys, click).
    void currentRowChanged(qint64 row);
    // Double click on a row, or Enter.
    void activated();
    // After every change of size, the viewport's included.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollRange();
    void moveCurrent(qint64 row);
    int columnLeft(int column) const;
    void paintTitles(QPainter& p);

    std::vector<Column> m_columns;
    QFont m_titleFont;
    DrawCell m_draw;
    qint64 m_rows = 0;
    qint64 m_current = -1;
    int m_rowHeight = 34; // the cell font with its marks above and below
};

// A thin progress strip: a green bar on the panel colour, repainted only
// when the bar's width changes, so a walk can step it per record.
class DictionaryGauge : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryGauge(QWidget* parent = nullptr);
    void setMaximum(qint64 maximum);
    qint64 maximum() const { return m_max; }
    void setValue(qint64 value);
    void step() { setValue(m_value + 1); }
    qint64 value() const { return m_value; }
    void reset() { setValue(0); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int barWidth() const;
    qint64 m_max = 100;
    qint64 m_value = 0;
    int m_shownWidth = 0;
};

} // namespace commentary
