/*
 * Builds the shared widgets and keeps a QListWidget usable as a list of byte arrays. A caption is
 * turned into display-font codes by display::caption and then into screen text, on a widget first
 * given the menu font. A list entry is held twice, as the text shown and as its bytes in
 * Qt::UserRole; listEntries reads the bytes, so an item not made by makeEntryItem must set that
 * role itself. A row counts as chosen when it is both current and selected, and the row functions
 * keep the two in step.
 */
#include "widgets/window_parts.h"

#include "display/display_text.h"
#include "widgets/display_widget.h"
#include "widgets/panels.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

void setDisplayTitle(QWidget* window, const char* caption, const char* captionProperty)
{
    const QByteArray title = display::caption(caption);
    window->setWindowTitle(display::decode(title));
    window->setProperty(captionProperty, title);
}

QVBoxLayout* flatColumn(QWidget* w)
{
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

GradientPanel* makeBand(QWidget* parent, const char* name, int height)
{
    auto* band = new GradientPanel(theme::bandStart(), theme::bandEnd(), parent);
    band->setObjectName(QString::fromLatin1(name));
    band->setFixedHeight(height);
    return band;
}

QSplitter* makeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name)
{
    auto* s = new QSplitter(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setChildrenCollapsible(false);
    return s;
}

void setMenuCaption(QAbstractButton* b, const char* caption)
{
    setupDisplayWidget(b, theme::menuFont(), theme::menuPointSize);
    b->setText(display::toScreen(display::caption(caption)));
}

QRadioButton* makeBandRadio(QWidget* parent, const char* name, const char* caption)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QString::fromLatin1(name));
    setMenuCaption(r, caption);
    setPaletteColour(r, QPalette::WindowText, Qt::white);
    return r;
}

void setMenuCaption(QLabel* l, const char* caption)
{
    setupDisplayWidget(l, theme::menuFont(), theme::menuPointSize);
    l->setText(display::toScreen(display::caption(caption)));
}

QToolButton* makeCaptionButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    setMenuCaption(b, caption);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void setPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    // The palette is copied, changed and set back, so the widget's other roles keep their colours.
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

bool inside(const QWidget* w, const QWidget* container)
{
    // A widget counts as inside itself. isAncestorOf stops at window borders, so a dialog owned by
    // the container is not inside it.
    return w && container && (w == container || container->isAncestorOf(w));
}

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QListWidgetItem* makeEntryItem(const QByteArray& entry, int height)
{
    auto* item = new QListWidgetItem(display::toScreen(entry));
    item->setData(Qt::UserRole, entry);
    item->setSizeHint(QSize(0, height));
    return item;
}

QList<QByteArray> listEntries(const QListWidget* list)
{
    QList<QByteArray> entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->item(i)->data(Qt::UserRole).toByteArray());
    return entries;
}

int chosenRow(const QListWidget* list)
{
    // A list can have a current row that is not selected, so the row number alone does not say
    // that anything is chosen.
    const int row = list->currentRow();
    if (row < 0 || !list->item(row)->isSelected())
        return -1;
    return row;
}

void chooseRow(QListWidget* list, int row)
{
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

bool swapRows(QListWidget* list, int a, int b)
{
    const int n = list->count();
    if (a < 0 || b < 0 || a >= n || b >= n || a == b)
        return false;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    // The higher row is taken first, so the lower index still holds, and put back last. Swapping 1
    // and 3 in A B C D leaves A C, then A D C, then A D C B.
    QListWidgetItem* highItem = list->takeItem(high);
    QListWidgetItem* lowItem = list->takeItem(low);
    list->insertItem(low, highItem);
    list->insertItem(high, lowItem);
    return true;
}

void removeRow(QListWidget* list, int row)
{
    if (row < 0 || row >= list->count())
        return;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete list->takeItem(row);
    // Of three rows, removing row 1 chooses the old row 2, now at 1; removing row 2 clears the
    // choice.
    chooseRow(list, row < list->count() ? row : -1);
}

} // namespace widgets
