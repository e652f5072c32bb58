#pragma once
// Owner-drawn menus: the three item draw styles (A, B, C), the fixed item
// sizes of each window's menus, the caption rule and the main menu bar skin.
//
// Every item of a styled menu has a fixed size (MenuLook::itemSize); the
// drawing takes no cue from Qt's own menu chrome: no icon or check column, no
// margins, no submenu arrow. Captions are display-font text as toScreen gives
// it; what is drawn is visibleCaption() of the action's text, right-aligned,
// with a left-to-right direction.
//
// Usage, in a window:
//
//   widgets::MenuLook look = widgets::MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4);
//   look.widthByParent = widgets::mainMenuWidthsByParent();
//   look.exitCaption = exit2->text();                  // maroon and white when selected
//   widgets::applyMenuStyle(itaPopupMenu1, look);      // a menu and its submenus
//   widgets::applyMenuStyle(menuBar(), look);          // every drop-down of a bar
//   ENGLISHTRANS1->setFont(QFont("MS Sans Serif", 8)); // a per-item font (style A)
//
//   widgets::MenuBarLook bar;
//   bar.items["darbareh1"].text = QColor(128, 0, 128);
//   bar.items["show1"] = {Qt::black, QColor(192, 192, 192)};
//   show1->menuAction()->setIcon(smallPicture);        // drawn left of the caption
//   widgets::applyMenuBarSkin(menuBar(), bar);
//
// Keys are handled by the windows themselves: a shortcut set on a styled
// action would widen the menu by its text, so styled actions carry none.
#include "widgets/theme.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QProxyStyle>
#include <QSize>
#include <QString>

class QMenu;
class QMenuBar;

namespace widgets {

// What an item's caption shows: everything after the first "}", or the whole
// caption when it has none ("}" alone shows nothing).
QString visibleCaption(const QString& caption);
QByteArray visibleCaption(const QByteArray& caption);

// A caption that is exactly "-" is a separator.
bool isSeparatorCaption(const QString& caption);

enum class MenuDrawStyle {
    A, // bevelled items; the main window, the article reader, the print preview
    B, // dotted frame on the selected item; the reading windows and small windows
    C, // dark inner box; the topic index
};

struct MenuLook {
    MenuDrawStyle style = MenuDrawStyle::A;
    // Style A: bevel colour (black in the main window, green elsewhere) and
    // the colour of unselected item texts (likewise).
    QColor bevel = Qt::black;
    QColor text = Qt::black;
    // Style B: a checked item shows the character "0" as its check mark.
    bool checkMarks = false;
    // Width and height of every item.
    QSize itemSize{100, 20};
    // Height of a separator; 0 gives separators the item height.
    int separatorHeight = 0;
    // Items of a menu whose parent item is named here get this width instead
    // of itemSize's. A key matches the submenu's object name, the object name
    // of its menu action, the parent item's caption or its visible caption.
    QHash<QString, int> widthByParent;
    // Style A: an item with exactly this caption is the exit item. Ignored by
    // styles B and C.
    QString exitCaption;
    // Item font. Style A uses pointSize (8); B and C keep the menu's point
    // size (pointSize 0). Only style A honours a font set on an action.
    QString fontFamily = theme::menuFont();
    qreal pointSize = theme::menuPointSize;
    // Width of the raised frame around the menu (0: none).
    int frameWidth = 2;
    // A band along the right side of the menu, a vertical gradient
    // (0: none).
    int bandWidth = 0;
    QColor bandTop;
    QColor bandBottom;

    static MenuLook styleA(const QColor& bevel, const QColor& text, QSize itemSize, int separatorHeight = 0);
    static MenuLook styleB(QSize itemSize, int separatorHeight = 0, bool checkMarks = false);
    static MenuLook styleC(QSize itemSize);
};

// The widths by parent item of the main window's menus (and of the article
// reader's menu that carries the same submenus), keyed by object name.
QHash<QString, int> mainMenuWidthsByParent();

// Gives a menu and all its submenus (also those added later) the look; items
// whose caption is "-" become separators, and separators never collapse.
// The style object belongs to the menu. Calling again replaces the look.
void applyMenuStyle(QMenu* menu, const MenuLook& look);
// The same for every drop-down menu of a menu bar.
void applyMenuStyle(QMenuBar* bar, const MenuLook& look);

// The look of one top-level item of the menu bar.
struct MenuBarItemLook {
    QColor text;   // invalid: the bar's text colour
    QColor shadow; // invalid: no shadow; else the caption again, 1 pixel down and right
};

struct MenuBarLook {
    QColor background = theme::panelColour();
    QColor text = QColor(0, 0, 128);
    QString fontFamily = theme::menuFont();
    qreal pointSize = theme::menuPointSize;
    // Keyed by the object name of the item's action or of its menu. An
    // item's picture is its action's icon, drawn left of the caption.
    QHash<QString, MenuBarItemLook> items;
};

// Paints the bar and its items with raised bevels (sunken while an item's
// menu is open) in the look's colours and font.
void applyMenuBarSkin(QMenuBar* bar, const MenuBarLook& look);

// The styles themselves, for windows that draw an item somewhere else.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuStyle(const MenuLook& look);
    const MenuLook& look() const { return m_look; }
    void setLook(const MenuLook& look) { m_look = look; }

    // The width of the items of this menu (the parent item rule).
    int itemWidth(const QMenu* menu) const;
    // Styles the menu and its submenus with this style (applyMenuStyle's work).
    void adopt(QMenu* menu);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuLook m_look;
};

class MenuBarSkin : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuBarSkin(const MenuBarLook& look);
    const MenuBarLook& look() const { return m_look; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // The look of the bar item drawn in `itemRect`.
    MenuBarItemLook itemLook(const QWidget* widget, const QRect& itemRect) const;

    MenuBarLook m_look;
};

} // namespace widgets
