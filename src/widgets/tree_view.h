#pragma once
// A tree of display-font texts drawn from the right edge: lines between the
// items in a colour of its own, its own plus and minus boxes, an optional
// picture and state picture per item, fixed item height. Items are walked in
// tree order (an item, then its children, then its next sibling), as the
// windows that search a tree expect.
#include <QColor>
#include <QIcon>
#include <QTreeWidget>

namespace widgets {

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    void setLineColour(const QColor& colour);
    void setTextColour(const QColor& colour);
    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }

    // A new item holding display-font text, appended as the last top-level
    // item (parent null) or as the last child of parent.
    QTreeWidgetItem* appendItem(QTreeWidgetItem* parent, const QByteArray& text);
    static QByteArray itemText(const QTreeWidgetItem* item);
    // The picture drawn before an item's text, and the state picture before it.
    static void setItemPictures(QTreeWidgetItem* item, const QIcon& picture, const QIcon& state);
    static QIcon itemPicture(const QTreeWidgetItem* item);
    static QIcon itemStatePicture(const QTreeWidgetItem* item);

    // Tree order.
    QTreeWidgetItem* firstItem() const;
    QTreeWidgetItem* lastItem() const;
    QTreeWidgetItem* nextItem(QTreeWidgetItem* item) const;
    int itemCountInOrder() const;
    // Expands every ancestor, so the item can be seen.
    static void expandAncestors(QTreeWidgetItem* item);
    // Selects the item alone and makes it the current (focused) one.
    void selectAndFocus(QTreeWidgetItem* item);

    // While suspended, the tree neither lays out nor paints.
    void suspendPainting();
    void resumePainting();
    bool paintingSuspended() const { return m_suspended; }

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    QColor m_lineColour = QColor(128, 0, 0);
    int m_itemHeight = 22;
    bool m_suspended = false;
};

} // namespace widgets
