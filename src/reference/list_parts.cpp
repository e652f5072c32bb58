/*
 * Keeps a one-column grid and a table handle in step, and draws the pieces around it. When the
 * table opens, the model copies one field and a bookmark for each record, and painting then works
 * from that copy without touching the table. A table move selects the row computed from the record
 * number, while a row picked in the grid moves the table through the stored bookmark; a flag stops
 * the first from triggering the second. The remaining helpers paint the frame and header, centre a
 * window, and make and fill the memo.
 */
#include "reference/list_parts.h"

#include "display/display_text.h"
#include "platform/ignored.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/status_bar.h"
#include "widgets/theme.h"

#include <qdrawutil.h>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace reference {

namespace {
// Carries the field's unconverted bytes, which the delegate needs to measure, shorten and convert
// the text with its own font; DisplayRole gives text already converted.
constexpr int kFieldRole = Qt::UserRole;
const QColor kGrey(128, 128, 128);

// Lines as the drawing rule gives them: right and bottom one past the cell.
void hline(QPainter& p, int x0, int x1, int y, const QColor& c)
{
    p.fillRect(QRect(x0, y, x1 - x0, 1), c);
}
void vline(QPainter& p, int x, int y0, int y1, const QColor& c)
{
    p.fillRect(QRect(x, y0, 1, y1 - y0), c);
}
} // namespace

// Edges are computed as left + width because QRect::right() is one less. For a cell at x 0, 100
// wide, right is 100: the raised look puts its black line in column 99 and the grey one in 98. The
// text may take 90 pixels and ends at x 94, so it starts no further left than 4. Raised and sunken
// cells draw it at the same point, so choosing a row does not shift its text.
void paintRecordCell(QPainter& p, const QRect& rect, const QByteArray& text, const CellLook& look, bool chosen)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    p.save();
    p.setFont(look.font);
    p.setLayoutDirection(Qt::LeftToRight);
    const QFontMetricsF fm(look.font);
    // Measures the converted text, since that is what gets drawn; the stored bytes could have
    // other widths.
    const auto width = [&fm, &look](const QByteArray& t) { return fm.horizontalAdvance(display::toScreen(t, look.font)); };
    const QByteArray shown = widgets::shortenKeepingEnd(text, rect.width() - 10, width);
    // drawText takes a baseline position, hence the ascent added to the top offset.
    const QPointF at(right - 6 - width(shown), top + 2 + fm.ascent());
    const QString screen = display::toScreen(shown, look.font);
    if (!chosen) {
        p.fillRect(rect, look.background);
        hline(p, left, right, top, Qt::white);
        vline(p, left + 1, top, bottom, Qt::white);
        hline(p, left, right, bottom - 2, Qt::black);
        vline(p, right - 2, top, bottom, kGrey);
        vline(p, right - 1, top, bottom, Qt::black);
        p.setPen(look.text);
        p.drawText(at, screen);
    } else {
        p.fillRect(rect, look.chosenBackground);
        hline(p, left, right, top, Qt::black);
        hline(p, left, right, top + 1, kGrey);
        vline(p, left + 1, top, bottom, Qt::black);
        vline(p, left + 2, top, bottom, kGrey);
        hline(p, left, right, bottom - 2, Qt::white);
        vline(p, right - 2, top, bottom, Qt::white);
        p.setPen(look.chosenText);
        p.drawText(at, screen);
    }
    p.restore();
}

EdgeFrame::EdgeFrame(int edge, QWidget* parent)
    : QWidget(parent)
{
    // The margins serve twice: they keep the inner layout off the border, and paintEvent reads
    // them back as the frame's thickness.
    setContentsMargins(edge, edge, edge, edge);
}

void EdgeFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    widgets::FrameStrip::paintEdges(p, rect(), contentsMargins(), widgets::FrameStrip::tile());
}

void centreOnScreen(QWidget* window)
{
    // Without a screen the window stays where it is. A 635 x 155 window on an available area of
    // 1920 x 1040 at the origin goes to (959 - 317, 519 - 77) = (642, 442).
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QPlainTextEdit* makeListMemo(QWidget* parent, const QFont& font)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFrameShape(QFrame::NoFrame);
    // No scroll bars: the memo is wider than its pane; keys and the wheel scroll it.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widgets::setupDisplayWidget(memo, font.family(), widgets::theme::menuPointSize);
    // The setup call above gets only family and size, so the complete font is applied after it.
    memo->setFont(font);
    QPalette p = memo->palette();
    widgets::theme::paintPanel(p);
    memo->setPalette(p);
    return memo;
}

void showMemoField(QPlainTextEdit* memo, core::TableHandle& table, const char* field)
{
    // Stays empty for a closed table, a table without records or a TableError, so the memo is then
    // blanked instead of keeping the previous record's text.
    QByteArray text;
    try {
        if (table.isOpen() && table.recordCount() > 0)
            text = table.memoLines(field).join('\n');
    } catch (const core::TableError& e) {
        platform::ignoreFailure("showMemoField", e);
    }
    // Conversion depends on the memo's font, which must therefore be set before this is called.
    memo->setPlainText(display::toScreen(text, memo->font()));
}

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    CellLook look;
    int narrowest = 0;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The limit itself is left undrawn: with 20, a column 20 wide is skipped and one 21 wide
        // is painted. The default 0 skips only columns without width.
        if (option.rect.width() <= narrowest)
            return;
        // Focus alone is enough for the chosen look, even when the row is not selected.
        const bool chosen = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        paintRecordCell(*p, option.rect, index.data(kFieldRole).toByteArray(), look, chosen);
    }
};

int RecordGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const QByteArray& t = m_rows[std::size_t(index.row())].text;
    if (role == kFieldRole)
        return t;
    if (role == Qt::DisplayRole)
        return display::toScreen(t);
    return {};
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0)
        return {};
    if (role == Qt::DisplayRole)
        return display::toScreen(m_title);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Walks the whole table and then returns it to the record it stood on; a zero bookmark means there
// is none to return to. Rows are stored in walking order, which tableMoved relies on when it turns
// a record number into a row. An exception ends the walk, keeps the rows read so far and still
// reaches enableControls and endResetModel.
void RecordGridModel::load(core::TableHandle& table, const char* field)
{
    beginResetModel();
    m_rows.clear();
    const core::Bookmark here = table.bookmark();
    table.disableControls();
    try {
        if (table.first()) {
            // first() already stands on a record, so that one is stored before next() is asked; an
            // empty table adds no row.
            do
                m_rows.push_back({table.asText(field), table.bookmark()});
            while (table.next());
        }
        if (here)
            table.gotoBookmark(here);
    } catch (const std::exception& e) {
        platform::ignoreFailure("RecordGridModel::load", e);
    }
    table.enableControls();
    endResetModel();
}

void RecordGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

core::Bookmark RecordGridModel::bookmark(int row) const
{
    // Zero stands for no bookmark; rowChosen depends on getting it for row -1, when no row is
    // current.
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].mark : 0;
}

QByteArray RecordGridModel::text(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].text : QByteArray();
}

ColouredHeader::ColouredHeader(const QColor& ground, const QColor& ink, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_ground(ground), m_ink(ink)
{
}

void ColouredHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    painter->save();
    QPalette edge = palette();
    // The shade panel takes its two edge tones from Light and Dark, so a copy of the palette gets
    // both derived from the ground colour.
    edge.setColor(QPalette::Light, m_ground.lighter(150));
    edge.setColor(QPalette::Dark, m_ground.darker(150));
    qDrawShadePanel(painter, rect, edge, false, 1, nullptr);
    painter->fillRect(rect.adjusted(1, 1, -1, -1), m_ground);
    painter->setPen(m_ink);
    painter->setFont(font());
    const QVariant align = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const int flags = align.isValid() ? align.toInt() : int(defaultAlignment());
    // Under a right-to-left direction Qt mirrors AlignRight to the left; fixing the direction
    // keeps the model's alignment literal.
    painter->setLayoutDirection(Qt::LeftToRight);
    painter->drawText(rect.adjusted(3, 0, -3, 0), flags | Qt::TextSingleLine,
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

// Only the pointer to the field name is kept, so the string must outlive the grid, as a literal
// does.
RecordGrid::RecordGrid(core::TableHandle& table, const char* field, QWidget* parent)
    : QTableView(parent)
    , m_table(table)
    , m_tableAlive(&table)
    , m_field(field)
    , m_model(new RecordGridModel(this))
    , m_delegate(new CellDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0); // the width rules may ask for less than the style would
    setLayoutDirection(Qt::RightToLeft); // the column stands at the right edge
    connect(&m_table, &core::TableHandle::afterOpen, this, &RecordGrid::tableOpened);
    connect(&m_table, &core::TableHandle::afterScroll, this, &RecordGrid::tableMoved);
    connect(&m_table, &core::TableHandle::afterClose, m_model, &RecordGridModel::clear);
    // setModel installs a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
}

RecordGrid::~RecordGrid()
{
    // With the table gone, m_table refers to a destroyed object and must not be touched. Otherwise
    // both receivers are detached, since afterClose is connected straight to the model.
    if (!m_tableAlive)
        return;
    m_table.disconnect(this);
    m_table.disconnect(m_model);
}

void RecordGrid::setCellLook(const CellLook& look)
{
    m_delegate->look = look;
    viewport()->update();
}

const CellLook& RecordGrid::cellLook() const
{
    return m_delegate->look;
}

void RecordGrid::setNarrowestDrawn(int width)
{
    m_delegate->narrowest = width;
}

int RecordGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void RecordGrid::tableOpened()
{
    m_model->load(m_table, m_field);
}

void RecordGrid::tableMoved()
{
    if (!m_table.isOpen())
        return;
    // Record numbers count from 1 and rows from 0: record 5 is row 4. A number of 0 gives -1 and
    // leaves the grid as it is.
    const int row = m_table.recordNumber() - 1;
    if (row < 0 || row == currentRow())
        return;
    // setCurrentIndex reports the new row before it returns, so the flag makes rowChosen ignore a
    // change that came from the table.
    m_following = true;
    setCurrentIndex(m_model->index(row, 0));
    m_following = false;
}

void RecordGrid::rowChosen(int row)
{
    const core::Bookmark mark = m_model->bookmark(row);
    // A user's click on row 3 moves the table to that row's bookmark; if tableMoved is then
    // called, it finds row 3 already current and stops, which ends the round trip. A mark equal to
    // the table's own needs no move.
    if (m_following || !m_table.isOpen() || !mark || mark == m_table.bookmark())
        return;
    try {
        m_table.gotoBookmark(mark);
    } catch (const core::TableError& e) {
        platform::ignoreFailure("RecordGrid row", e);
    }
}

} // namespace reference
