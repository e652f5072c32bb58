/*
 * Paints and drives a grid that keeps no row data: for each cell in view it calls the owner's draw
 * function. The vertical scroll bar's value is the top row, so scrolling, painting and hit tests
 * share that one number. Keys and clicks go through one path that clamps the row, scrolls it into
 * view and then signals, while a row set by the owner scrolls without a signal. A second small
 * widget draws a progress bar whose width follows value and maximum.
 */
#include "commentary/dictionary_grid.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace commentary {

namespace {
const QColor kFixedGreen(0, 128, 0);
const QColor kTitleYellow(255, 255, 0);
} // namespace

DictionaryGrid::DictionaryGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void DictionaryGrid::setColumns(const std::vector<Column>& columns)
{
    m_columns = columns;
    viewport()->update();
}

void DictionaryGrid::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < columnCount()) {
        m_columns[std::size_t(column)].width = std::max(0, width);
        viewport()->update();
    }
}

int DictionaryGrid::columnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? m_columns[std::size_t(column)].width : 0;
}

void DictionaryGrid::setRowCount(qint64 rows)
{
    m_rows = std::max<qint64>(0, rows);
    // With no rows this gives -1, which means no current row. The change is not signalled.
    if (m_current >= m_rows)
        m_current = m_rows - 1;
    updateScrollRange();
    viewport()->update();
}

void DictionaryGrid::setRowHeight(int height)
{
    m_rowHeight = std::max(1, height);
    updateScrollRange();
    viewport()->update();
}

int DictionaryGrid::visibleRows() const
{
    // Whole rows only: a viewport 300 high gives (300 - 24) / 34 = 8. At least 1, so a page key
    // still moves when the window is very low.
    return std::max(1, (viewport()->height() - titleHeight()) / m_rowHeight);
}

qint64 DictionaryGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void DictionaryGrid::updateScrollRange()
{
    // A table larger than a scroll bar's range is not expected (field sizes
    // keep the concordance far below it); clamp all the same.
    const qint64 top = std::clamp<qint64>(m_rows - visibleRows(), 0, std::numeric_limits<int>::max());
    // The last top row puts the last row at the bottom: 100 rows with 8 visible give a range of 0
    // to 92.
    verticalScrollBar()->setRange(0, int(top));
    verticalScrollBar()->setPageStep(visibleRows());
    verticalScrollBar()->setSingleStep(1);
}

void DictionaryGrid::setCurrentRow(qint64 row)
{
    m_current = m_rows == 0 ? -1 : std::clamp<qint64>(row, -1, m_rows - 1);
    // Scrolls no further than needed: a row above the view becomes the top one, a row below it the
    // bottom one. With 8 visible, row 20 sets the top to 13.
    if (m_current >= 0) {
        if (m_current < topRow())
            verticalScrollBar()->setValue(int(m_current));
        else if (m_current >= topRow() + visibleRows())
            verticalScrollBar()->setValue(int(m_current - visibleRows() + 1));
    }
    viewport()->update();
}

void DictionaryGrid::moveCurrent(qint64 row)
{
    if (m_rows == 0)
        return;
    // Callers may pass a row out of range. From no current row (-1), Up asks for -2 and lands on
    // row 0.
    row = std::clamp<qint64>(row, 0, m_rows - 1);
    if (row == m_current)
        return;
    // The row is set before the signal, so a handler that reads currentRow() gets the new one.
    setCurrentRow(row);
    emit currentRowChanged(row);
}

int DictionaryGrid::columnLeft(int column) const
{
    // Widths 130, 300 and 90 in a viewport of 520 give the left edges 390, 90 and 0.
    int right = viewport()->width();
    for (int c = 0; c < column; ++c)
        right -= columnWidth(c);
    return right - columnWidth(column);
}

QRect DictionaryGrid::cellRect(qint64 row, int column) const
{
    const int y = titleHeight() + int(row - topRow()) * m_rowHeight;
    return {columnLeft(column), y, columnWidth(column), m_rowHeight};
}

qint64 DictionaryGrid::rowAt(const QPoint& viewportPoint) const
{
    if (viewportPoint.y() < titleHeight())
        return -1;
    // May name the partly visible row at the bottom. Below the last row the answer is -1, as in
    // the title band.
    const qint64 row = topRow() + (viewportPoint.y() - titleHeight()) / m_rowHeight;
    return row < m_rows ? row : -1;
}

void DictionaryGrid::paintTitles(QPainter& p)
{
    p.setFont(m_titleFont);
    for (int c = 0; c < columnCount(); ++c) {
        const QRect r(columnLeft(c), 0, columnWidth(c), titleHeight());
        p.fillRect(r, kFixedGreen);
        p.setPen(Qt::black);
        // A pen of one pixel draws the right and bottom lines just outside the rectangle, hence
        // the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(kTitleYellow);
        p.drawText(r.adjusted(2, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
                   display::toScreen(m_columns[std::size_t(c)].title, m_titleFont));
    }
}

void DictionaryGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), widgets::theme::panelColour());
    paintTitles(p);
    // One row more than the whole ones, to fill the partial row at the bottom.
    const qint64 last = std::min(m_rows, topRow() + visibleRows() + 1);
    // Keeps what the draw function paints out of the title band.
    p.setClipRect(QRect(0, titleHeight(), viewport()->width(), viewport()->height() - titleHeight()));
    for (qint64 row = topRow(); row < last; ++row)
        for (int c = 0; c < columnCount(); ++c) {
            const QRect cell = cellRect(row, c);
            // Row and column lines around each cell.
            p.setPen(Qt::gray);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            if (m_draw) {
                // The draw function may change font, pen or clip; none of it may reach the next
                // cell.
                p.save();
                m_draw(p, cell.adjusted(0, 0, -1, -1), row, c, row == m_current);
                p.restore();
            }
        }
}

void DictionaryGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The number of visible rows depends on the height, so the range is renewed before resized()
    // goes out.
    updateScrollRange();
    emit resized();
}

void DictionaryGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const qint64 row = rowAt(event->position().toPoint());
    if (row >= 0)
        moveCurrent(row);
}

void DictionaryGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already made this row current.
    if (rowAt(event->position().toPoint()) >= 0)
        emit activated();
}

void DictionaryGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: moveCurrent(m_current - 1); break;
    case Qt::Key_Down: moveCurrent(m_current + 1); break;
    case Qt::Key_PageUp: moveCurrent(m_current - visibleRows()); break;
    case Qt::Key_PageDown: moveCurrent(m_current + visibleRows()); break;
    // Home and End act only with Ctrl; without it they are still accepted here.
    case Qt::Key_Home:
        if (ctrl)
            moveCurrent(0);
        break;
    case Qt::Key_End:
        if (ctrl)
            moveCurrent(m_rows - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0)
            emit activated();
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

DictionaryGauge::DictionaryGauge(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(2);
}

void DictionaryGauge::setMaximum(qint64 maximum)
{
    m_max = std::max<qint64>(0, maximum);
    // Computes the bar again, since its width depends on the new maximum.
    setValue(m_value);
}

int DictionaryGauge::barWidth() const
{
    if (m_max <= 0)
        return 0;
    return int(double(std::clamp<qint64>(m_value, 0, m_max)) / double(m_max) * width());
}

void DictionaryGauge::setValue(qint64 value)
{
    // Kept unclamped; only the bar's width is limited to the range.
    m_value = value;
    const int w = barWidth();
    if (w != m_shownWidth) {
        m_shownWidth = w;
        update();
    }
}

void DictionaryGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), widgets::theme::panelColour());
    p.fillRect(QRect(0, 0, barWidth(), height()), QColor(0, 160, 0));
}

} // namespace commentary
