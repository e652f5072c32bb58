/*
 * A right-to-left tree whose items carry display-font bytes and up to two pictures as item data,
 * painted by its own delegate. The tree writes that data through appendItem and setItemPictures,
 * and the delegate reads it back to measure and paint each row. Branch lines and the plus or minus
 * boxes are drawn separately in drawBranches, from the item's place among its siblings. Walking
 * with firstItem and nextItem visits the items in reading order, whether or not their parents are
 * expanded.
 */
#include "widgets/tree_view.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace widgets {

namespace {

// The text is kept under this role and not the display role, so base class features that read the
// display role, such as keyboard search, find nothing there.
constexpr int kTextRole = Qt::UserRole + 40;   // the item's display-font bytes
constexpr int kPictureRole = Qt::UserRole + 41;
constexpr int kStateRole = Qt::UserRole + 42;
constexpr int kPictureSize = 16;
constexpr int kBoxSize = 9;

// An item: its state picture and picture at the right, then its text
// right-aligned; the selection as a filled bar behind the text.
class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(TreeView* tree)
        : QStyledItemDelegate(tree), m_tree(tree)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = display::toScreen(index.data(kTextRole).toByteArray(), option.font);
        const int pictures = pictureWidth(index);
        // A text 60 wide with both pictures gives 60 + 36 + 8 = 104. The height is the tree's
        // setting, the same for every row.
        return QSize(option.fontMetrics.horizontalAdvance(text) + pictures + 8, m_tree->itemHeight());
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        QRect r = option.rect;
        // The state picture comes first and so stands rightmost. With the row's right() at 199,
        // its box starts at 183, the remaining row then ends at 181, and the second picture starts
        // at 165. A missing picture takes no room.
        for (int role : {kStateRole, kPictureRole}) {
            const QIcon icon = index.data(role).value<QIcon>();
            if (icon.isNull())
                continue;
            const QRect box(r.right() - kPictureSize, r.top() + (r.height() - kPictureSize) / 2, kPictureSize,
                            kPictureSize);
            icon.paint(p, box);
            r.setRight(box.left() - 2);
        }
        const QString text = display::toScreen(index.data(kTextRole).toByteArray(), option.font);
        display::setupDisplayPainter(*p, option.font.family(), option.font.pointSizeF());
        // Measured with the painter's font, so after the painter is set up. The 6 extra pixels
        // leave 3 on each side of the text, and a text too long for the row is limited to the room
        // left.
        const int width = std::min(r.width(), p->fontMetrics().horizontalAdvance(text) + 6);
        const QRect textRect(r.right() - width + 1, r.top() + 1, width, r.height() - 2);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            p->fillRect(textRect, option.palette.color(QPalette::Highlight));
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            // drawRect with a one pixel pen reaches one pixel past the rectangle, so it is made
            // smaller to keep the focus frame inside the bar.
            p->drawRect(textRect.adjusted(0, 0, -1, -1));
        }
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(textRect.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        p->restore();
    }

private:
    // Must count the same 18 pixels per picture that paint uses up, or the column comes out too
    // narrow or too wide.
    static int pictureWidth(const QModelIndex& index)
    {
        int w = 0;
        for (int role : {kStateRole, kPictureRole})
            if (!index.data(role).value<QIcon>().isNull())
                w += kPictureSize + 2;
        return w;
    }

    TreeView* m_tree;
};

int depthOf(const QTreeWidgetItem* item)
{
    int d = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++d;
    return d;
}

// Whether the item at the given depth on the way to `item` has a sibling after it.
bool hasLaterSibling(const QTreeWidget* tree, const QTreeWidgetItem* item)
{
    // The casts are there because Qt's index lookups take a non-const pointer; the item is not
    // changed.
    if (const QTreeWidgetItem* parent = item->parent())
        return parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)) < parent->childCount() - 1;
    return tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) < tree->topLevelItemCount() - 1;
}

} // namespace

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setLayoutDirection(Qt::RightToLeft);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setExpandsOnDoubleClick(true);
    setRootIsDecorated(true);
    // Holds because sizeHint gives each item the same height; the view may then measure one row
    // for all.
    setUniformRowHeights(true);
    setIndentation(19);
    setItemDelegate(new ItemDelegate(this));
    // The column is as wide as its widest measured item and is not stretched to the view, so long
    // texts can be scrolled to.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    QPalette p = palette();
    theme::paintPanel(p);
    p.setColor(QPalette::Text, QColor(128, 0, 128));
    setPalette(p);
}

void TreeView::setLineColour(const QColor& colour)
{
    m_lineColour = colour;
    viewport()->update();
}

void TreeView::setTextColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

void TreeView::setItemHeight(int height)
{
    m_itemHeight = height;
    // Laid out when next needed: a hidden tree need not lay out at start-up.
    scheduleDelayedItemsLayout();
}

// Without a parent the item becomes a top-level one. Either way the tree owns it from here on.
QTreeWidgetItem* TreeView::appendItem(QTreeWidgetItem* parent, const QByteArray& text)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kTextRole, text);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QByteArray TreeView::itemText(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kTextRole).toByteArray() : QByteArray();
}

// The item must not be null here, unlike in the getters, which return an empty value for null.
void TreeView::setItemPictures(QTreeWidgetItem* item, const QIcon& picture, const QIcon& state)
{
    item->setData(0, kPictureRole, picture);
    item->setData(0, kStateRole, state);
}

QIcon TreeView::itemPicture(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPictureRole).value<QIcon>() : QIcon();
}

QIcon TreeView::itemStatePicture(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kStateRole).value<QIcon>() : QIcon();
}

QTreeWidgetItem* TreeView::firstItem() const
{
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

// Follows last children downwards, so this is the item where a walk with nextItem ends, not the
// last top-level one.
QTreeWidgetItem* TreeView::lastItem() const
{
    QTreeWidgetItem* item = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
    while (item && item->childCount() > 0)
        item = item->child(item->childCount() - 1);
    return item;
}

QTreeWidgetItem* TreeView::nextItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    if (item->childCount() > 0)
        return item->child(0);
    // Without children, climbs until some level has a later sibling. In A(B, C(D)), E the step
    // from D passes C and A, which is followed by E. After the last item the climb runs out and
    // gives null.
    for (QTreeWidgetItem* at = item; at; at = at->parent()) {
        QTreeWidgetItem* parent = at->parent();
        const int index = parent ? parent->indexOfChild(at) : indexOfTopLevelItem(at);
        const int count = parent ? parent->childCount() : topLevelItemCount();
        if (index + 1 < count)
            return parent ? parent->child(index + 1) : topLevelItem(index + 1);
    }
    return nullptr;
}

int TreeView::itemCountInOrder() const
{
    // Walks the whole tree on each call; nothing is cached.
    int n = 0;
    for (QTreeWidgetItem* item = firstItem(); item; item = nextItem(item))
        ++n;
    return n;
}

void TreeView::expandAncestors(QTreeWidgetItem* item)
{
    // Expands the parents only; the item's own state stays as it is.
    for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        p->setExpanded(true);
}

void TreeView::selectAndFocus(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Replaces any earlier selection and makes the item current. Keyboard focus is not moved to
    // the tree.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item);
}

void TreeView::suspendPainting()
{
    // Calls are not counted: one resumePainting ends any number of suspensions.
    m_suspended = true;
    setUpdatesEnabled(false);
}

void TreeView::resumePainting()
{
    m_suspended = false;
    setUpdatesEnabled(true);
    viewport()->update();
}

// Lines from the right edge: through each ancestor's column while that
// ancestor has a later sibling, a connector to the item, and a box with a
// plus or minus sign on items that have children.
void TreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (!item)
        return;
    painter->save();
    painter->setPen(QPen(m_lineColour, 1, Qt::DotLine));
    const int indent = indentation();
    const int depth = depthOf(item);
    const int midY = rect.center().y();
    // Column c, counted from the right edge of the rect.
    const auto columnCentre = [&](int c) { return rect.right() - c * indent - indent / 2; };
    const QTreeWidgetItem* at = item;
    // The column and the item move up together, so at column 0 the item is its top-level ancestor.
    for (int c = depth; c >= 0; --c, at = at->parent()) {
        const int x = columnCentre(c);
        const bool later = hasLaterSibling(this, at);
        if (c == depth) {
            // Only the first top-level item has nothing above it, so its line starts at mid row. A
            // last sibling's line ends at mid row, which closes the branch.
            const bool earlier = at->parent() || indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(at)) > 0;
            painter->drawLine(x, earlier ? rect.top() : midY, x, later ? rect.bottom() : midY);
            painter->drawLine(x, midY, x - indent / 2, midY);
        } else if (later) {
            // Spans the full row height, so the pieces in neighbouring rows join into one line.
            painter->drawLine(x, rect.top(), x, rect.bottom());
        }
    }
    // Comes after the lines because the white fill has to cover them where they cross the box.
    if (item->childCount() > 0) {
        const int x = columnCentre(depth);
        const QRect box(x - kBoxSize / 2, midY - kBoxSize / 2, kBoxSize, kBoxSize);
        painter->setPen(QPen(m_lineColour, 1));
        painter->fillRect(box, Qt::white);
        painter->drawRect(box);
        painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
        // The upright stroke turns the minus into a plus, for an item that is collapsed.
        if (!item->isExpanded())
            painter->drawLine(x, box.top() + 2, x, box.bottom() - 2);
    }
    painter->restore();
}

} // namespace widgets
