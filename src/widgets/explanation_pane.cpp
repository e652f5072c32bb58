/*
 * Shows a memo or a topics list in one pane; the memo exists from the start, the list from the
 * first call of list(). setTopics stores the raw address and title bytes under kBytesRole beside
 * the screen text, and topics, sortTopics and selectedTopic read those bytes back, so nothing has
 * to be converted from screen codes. showMemo, showList and resizeEvent pass through anchor, which
 * sets the geometry. Header clicks and double clicks leave as signals; the order of the rows
 * changes when sortTopics is called.
 */
#include "widgets/explanation_pane.h"

#include "display/display_text.h"
#include "widgets/colour_memo.h"
#include "widgets/display_widget.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

namespace widgets {

namespace {

constexpr int kTitleColumn = 1;
constexpr int kBytesRole = Qt::UserRole;
constexpr int kScrollBarRoom = 16;

// The grid lines of a report-style list.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(160, 160, 160));
        // Just the bottom and right edges are drawn: the cell above and the cell to the left
        // supply the other two, so no line is doubled.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

QByteArray bytesOf(const QTreeWidgetItem* item, int column)
{
    return item->data(column, kBytesRole).toByteArray();
}

} // namespace

void anchorRight(QWidget* body, int width)
{
    const QWidget* pane = body->parentWidget();
    // The body must have a parent. In a pane 600 wide a body of 1500 gets x = -900: the right
    // edges meet and the parent clips the left part.
    body->setGeometry(pane->width() - width, 0, width, pane->height());
}

ExplanationPane::ExplanationPane(QWidget* parent)
    : QWidget(parent)
    , m_memo(new TExtColorMemo(this))
{
    m_memo->setBackground(theme::panelColour());
    m_memo->resize(kWideBodyWidth, m_memo->height());
    m_memo->hide();
    // Mouse events of a scrolling widget arrive at its viewport, so the filter must sit there and
    // not on the memo itself.
    m_memo->viewport()->installEventFilter(this);
}

// The list is made when first wanted: most panes never show one, and a list
// in its display font is a good part of a reading window's start-up.
QTreeWidget* ExplanationPane::list() const
{
    if (!m_list)
        const_cast<ExplanationPane*>(this)->buildList();
    return m_list;
}

void ExplanationPane::buildList()
{
    m_list = new QTreeWidget(this);
    // Next after the memo, where it would stand had it been made with it.
    setTabOrder(m_memo, m_list);
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setIndentation(0);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setItemDelegate(new GridDelegate(m_list));
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    setupDisplayWidget(m_list, theme::menuFont(), 12);
    QPalette p = m_list->palette();
    theme::paintPanel(p);
    p.setColor(QPalette::Text, theme::captionGreen());
    m_list->setPalette(p);

    QHeaderView* header = m_list->header();
    // Stretching or user resizing would undo the zero width that hides the address column and the
    // title width that anchor works out.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list->setColumnWidth(0, 0);
    connect(header, &QHeaderView::sectionClicked, this, &ExplanationPane::topicsHeaderClicked);
    m_list->viewport()->installEventFilter(this);
    m_list->hide();
    // Sent last so that a receiver finds the list fully set up. m_list is already set, so a slot
    // that calls list() does not start a second build.
    emit listBuilt(m_list);
}

void ExplanationPane::hideList()
{
    if (m_list)
        m_list->hide();
}

void ExplanationPane::showMemo()
{
    hideList();
    m_memo->show();
    anchor();
}

void ExplanationPane::showList()
{
    m_memo->hide();
    list()->show();
    anchor();
}

void ExplanationPane::anchor()
{
    // isVisibleTo ignores whether the pane itself is on screen, so a list shown in a still hidden
    // pane gets its geometry too.
    if (m_list && m_list->isVisibleTo(this)) {
        m_list->setGeometry(0, 0, width(), height());
        m_list->setColumnWidth(0, 0);
        // A pane 400 wide gives a title column of 384; the max keeps a pane narrower than 16 from
        // asking for a negative width.
        m_list->setColumnWidth(kTitleColumn, std::max(0, width() - kScrollBarRoom));
    }
    anchorRight(m_memo);
}

void ExplanationPane::setTopics(const QByteArray& header, const QList<Topic>& topics)
{
    // list() makes the list if needed, which is why m_list can be used directly from here on.
    list()->clear();
    m_header = header;
    m_list->setHeaderLabels({QString(), display::toScreen(header)});
    m_list->headerItem()->setTextAlignment(kTitleColumn, Qt::AlignRight | Qt::AlignVCenter);
    QList<QTreeWidgetItem*> items;
    for (const Topic& t : topics) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromLatin1(t.address));
        item->setData(0, kBytesRole, t.address);
        item->setText(kTitleColumn, display::toScreen(t.title));
        item->setData(kTitleColumn, kBytesRole, t.title);
        item->setTextAlignment(kTitleColumn, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // No column has index -1, so the next sortTopics starts ascending whichever column it gets.
    m_sortedBy = -1;
    m_ascending = true;
}

QList<Topic> ExplanationPane::topics() const
{
    QList<Topic> out;
    // Without a list the loop ends at once and the result is empty; asking for the topics does not
    // build one.
    for (int i = 0; m_list && i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        out.append({bytesOf(item, 0), bytesOf(item, kTitleColumn)});
    }
    return out;
}

QByteArray ExplanationPane::topicsHeader() const
{
    return m_header;
}

void ExplanationPane::sortTopics(int column)
{
    // Must run before m_sortedBy changes. The first click on column 1 compares it with -1 and
    // gives ascending, the second finds the same column and turns to descending, the third turns
    // back.
    m_ascending = m_sortedBy != column || !m_ascending;
    m_sortedBy = column;
    // By the stored bytes, so the order does not hang on the screen codes;
    // equal titles keep their order.
    QList<QTreeWidgetItem*> items;
    // Taking the items out, where clear() would delete them, passes their ownership to this
    // function until addTopLevelItems gives it back.
    while (list()->topLevelItemCount() > 0)
        items.append(m_list->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const QByteArray x = bytesOf(a, kTitleColumn);
        const QByteArray y = bytesOf(b, kTitleColumn);
        // Descending swaps the operands. Negating x < y would answer true for equal titles and
        // break the strict ordering that stable_sort requires.
        return m_ascending ? x < y : y < x;
    });
    m_list->addTopLevelItems(items);
}

std::optional<Topic> ExplanationPane::selectedTopic() const
{
    if (!m_list)
        return std::nullopt;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return Topic{bytesOf(selected.first(), 0), bytesOf(selected.first(), kTitleColumn)};
}

void ExplanationPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anchor();
}

bool ExplanationPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_memo->viewport())
            emit memoDoubleClicked();
        else if (m_list && watched == m_list->viewport())
            emit topicDoubleClicked();
    }
    // Double clicks are only observed: the base returns false, so the memo or list still handles
    // the event itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace widgets
