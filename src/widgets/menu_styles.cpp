/*
 * Draws popup menus and menu bars through two proxy styles, MenuStyle and MenuBarSkin.
 * applyMenuStyle() finds or makes the style its menu or bar owns, and adopt() spreads it over the
 * submenus; the style's event filter then catches actions added or changed later. When Qt measures
 * and paints, the style answers with the look's fixed sizes, and drawControl() sends an item to
 * the drawing for style A and B or to the one for style C. MenuBarSkin sizes and paints the bar's
 * own items, separately from the menus below them. Both strip a caption's prefix with
 * visibleCaption() before showing it.
 */
#include "widgets/menu_styles.h"

#include "display/display_text.h"
#include "widgets/theme.h"

#include <QAction>
#include <QActionEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace widgets {

// Cuts through the first '}': "ab}cd" shows as "cd", a caption ending at its first brace shows as
// nothing, and one without a brace is unchanged.
QString visibleCaption(const QString& caption)
{
    const qsizetype brace = caption.indexOf(QLatin1Char('}'));
    return brace < 0 ? caption : caption.mid(brace + 1);
}

QByteArray visibleCaption(const QByteArray& caption)
{
    const qsizetype brace = caption.indexOf('}');
    return brace < 0 ? caption : caption.mid(brace + 1);
}

// The match is exact, so "--" or " -" stays an ordinary item.
bool isSeparatorCaption(const QString& caption)
{
    return caption == QLatin1String("-");
}

MenuLook MenuLook::styleA(const QColor& bevel, const QColor& text, QSize itemSize, int separatorHeight)
{
    MenuLook l;
    l.style = MenuDrawStyle::A;
    l.bevel = bevel;
    l.text = text;
    l.itemSize = itemSize;
    l.separatorHeight = separatorHeight;
    return l;
}

MenuLook MenuLook::styleB(QSize itemSize, int separatorHeight, bool checkMarks)
{
    MenuLook l;
    l.style = MenuDrawStyle::B;
    l.itemSize = itemSize;
    l.separatorHeight = separatorHeight;
    l.checkMarks = checkMarks;
    // Zero makes adopt() keep the menu's own point size instead of setting one.
    l.pointSize = 0;
    return l;
}

// Takes no separator height, because sizeFromContents() gives this style's separators the full
// item height.
MenuLook MenuLook::styleC(QSize itemSize)
{
    MenuLook l;
    l.style = MenuDrawStyle::C;
    l.itemSize = itemSize;
    l.pointSize = 0;
    return l;
}

// Item widths in pixels, under the names itemWidth() tries for a menu. A menu that matches none of
// a look's names gets the width from the look's itemSize.
QHash<QString, int> mainMenuWidthsByParent()
{
    return {
        {QStringLiteral("emkan1"), 150},      {QStringLiteral("N23"), 150},
        {QStringLiteral("moghadameh1"), 190}, {QStringLiteral("darbareh1"), 225},
        {QStringLiteral("maghal1"), 300},     {QStringLiteral("moghadameh2"), 300},
        {QStringLiteral("maghal2"), 260},     {QStringLiteral("maghal3"), 270},
        {QStringLiteral("N10"), 110},
    };
}

namespace {

// These are read once when the program loads, so a theme colour changed later would not reach the
// menus through them.
const QColor kGreen = theme::captionGreen();
const QColor kMaroon = theme::alertMaroon();
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kSelected = theme::panelColour();
const QColor kTopicSelected(208, 232, 74);
const QColor kTopicInner(10, 60, 25);
const QColor kTopicText(114, 233, 162);

// Coordinates as the drawing rules give them: right and bottom are one past
// the last pixel, a line ends before its end point, and a rectangle's pen
// lies inside the rectangle.
struct Box {
    int left, top, right, bottom;
};

// Adds the width instead of using QRect::right(), which names the last pixel: x 10 and width 5
// give 15 here, not 14.
Box boxOf(const QRect& r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Draws rightward or downward lines; a slanted, reversed or zero-length one draws nothing. From x
// 0 to x 10 it fills pixels 0 to 9. Filling rectangles leaves the painter's pen out of it.
void line(QPainter* p, int x1, int y1, int x2, int y2, const QColor& c)
{
    if (y1 == y2 && x2 > x1)
        p->fillRect(x1, y1, x2 - x1, 1, c);
    else if (x1 == x2 && y2 > y1)
        p->fillRect(x1, y1, 1, y2 - y1, c);
}

void rectangle(QPainter* p, const Box& b, const QColor& brush, const QColor& pen, int penWidth,
               bool dotted = false)
{
    const int w = b.right - b.left, h = b.bottom - b.top;
    if (w <= 0 || h <= 0)
        return;
    // An invalid brush leaves the inside as it was.
    if (brush.isValid())
        p->fillRect(b.left, b.top, w, h, brush);
    // The frame is never thicker than the box: a pen of 2 in a box 1 pixel high draws 1. The
    // dotted branch divides by this width, so its pen must be at least 1.
    const int pw = std::min({penWidth, w, h});
    if (!dotted) {
        p->fillRect(b.left, b.top, w, pw, pen);
        p->fillRect(b.left, b.bottom - pw, w, pw, pen);
        p->fillRect(b.left, b.top, pw, h, pen);
        p->fillRect(b.right - pw, b.top, pw, h, pen);
        return;
    }
    // Dots as long as the pen is wide, with gaps of the same length.
    for (int y = b.top; y < b.bottom; ++y) {
        for (int x = b.left; x < b.right; ++x) {
            const bool onFrame =
                y < b.top + pw || y >= b.bottom - pw || x < b.left + pw || x >= b.right - pw;
            // With a pen of 2, the top edge has pixels 0 and 1 drawn, 2 and 3 left as the brush
            // filled them, 4 and 5 drawn again. Adding the row's cell number makes the pattern run
            // on around the corners.
            if (onFrame && ((x - b.left) / pw + (y - b.top) / pw) % 2 == 0)
                p->fillRect(x, y, 1, 1, pen);
        }
    }
}

// Text drawn transparently, its right end at `right`, its top at `top`.
void textRightAt(QPainter* p, const QString& text, int right, int top, int left, int bottom)
{
    const QRect r(left, top, std::max(0, right - left), std::max(0, bottom - top));
    // TextDontClip lets a long caption run past this rectangle; the clip set in drawControl() cuts
    // it at the item's edge.
    p->drawText(r, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                display::captionInFamily(text, p->font().family()));
}

void textAt(QPainter* p, const QString& text, int x, int y)
{
    // The large rectangle merely gives room, so x and y are the text's top left corner.
    p->drawText(QRect(x, y, 1000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QString itemText(const QStyleOptionMenuItem* mi)
{
    // A tab would start Qt's shortcut column; styled actions carry none.
    QString t = mi->text;
    const qsizetype tab = t.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        t.truncate(tab);
    return t;
}

bool isSeparatorItem(const QStyleOptionMenuItem* mi)
{
    // The caption test also catches a "-" item that has not been turned into a real separator by
    // adopt() or the event filter.
    return mi->menuItemType == QStyleOptionMenuItem::Separator || isSeparatorCaption(mi->text);
}

QFont displayFontOf(const QString& family, qreal pointSize)
{
    // A font sized in pixels reports a point size of -1, which ends up at the theme's size here,
    // as 0 does.
    return display::displayFont(family, pointSize > 0 ? pointSize : theme::menuPointSize);
}

// The size of the menu's own font; an item's font does not change it.
qreal menuPointSize(const QStyleOptionMenuItem* item, const QWidget* widget)
{
    return widget ? widget->font().pointSizeF() : item->font.pointSizeF();
}

} // namespace

// ---------------------------------------------------------------------------
// MenuStyle

MenuStyle::MenuStyle(const MenuLook& look) : m_look(look) {}

// Tries the menu's object name, then its action's object name, full text and visible caption; the
// first name found in the table wins. An unnamed menu whose action is called "N10" gets 110 from
// the table above.
int MenuStyle::itemWidth(const QMenu* menu) const
{
    if (menu && !m_look.widthByParent.isEmpty()) {
        const QAction* parent = menu->menuAction();
        const QString keys[] = {menu->objectName(), parent ? parent->objectName() : QString(),
                                parent ? parent->text() : QString(),
                                parent ? visibleCaption(parent->text()) : QString()};
        for (const QString& key : keys) {
            // Unnamed menus and actions are common, and an empty key must not pick up a width.
            if (key.isEmpty())
                continue;
            const auto it = m_look.widthByParent.constFind(key);
            if (it != m_look.widthByParent.constEnd())
                return it.value();
        }
    }
    return m_look.itemSize.width();
}

// With the margins at zero, a menu's size is its items plus the frame and the contents margin
// adopt() sets for the band.
int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return m_look.frameWidth;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuDesktopFrameWidth:
    case PM_MenuTearoffHeight:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    // Without section support Qt treats titled sections as plain separators, and without a mask
    // the menu stays rectangular. The other two hints turn off the flash and the fade after a
    // choice.
    switch (hint) {
    case SH_Menu_SupportsSections:
    case SH_Menu_Mask:
    case SH_Menu_FlashTriggeredItem:
    case SH_Menu_FadeOutOnHide:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// The size Qt worked out from the caption is ignored for items. With items of 150 by 20 and a
// separator height of 6, a separator is 150 by 6 in styles A and B but 150 by 20 in style C; a
// separator height of 0 also gives 20.
QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    if (type == CT_Menu)
        return size;
    if (type != CT_MenuItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    int height = m_look.itemSize.height();
    if (mi && m_look.style != MenuDrawStyle::C && m_look.separatorHeight > 0 && isSeparatorItem(mi))
        height = m_look.separatorHeight;
    return {itemWidth(qobject_cast<const QMenu*>(widget)), height};
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        painter->fillRect(option->rect, option->palette.color(QPalette::Button));
        return;
    case PE_FrameMenu: {
        const int fw = m_look.frameWidth;
        // qDrawWinPanel always draws a frame two pixels wide, so other widths go to
        // qDrawShadePanel, and a width of 0 draws none.
        if (fw == 2)
            qDrawWinPanel(painter, option->rect, option->palette, false);
        else if (fw > 0)
            qDrawShadePanel(painter, option->rect, option->palette, false, fw);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

namespace {

// The painter state an owner-drawn item starts from, put back when it is done.
class ItemPainter {
public:
    explicit ItemPainter(QPainter* p)
        : m_p(p)
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        // Qt mirrors AlignLeft and AlignRight for a right-to-left painter, which would put
        // captions and marks on the wrong sides.
        p->setLayoutDirection(Qt::LeftToRight);
    }
    ~ItemPainter() { m_p->restore(); }
    // A copy would restore the painter a second time for a single save.
    ItemPainter(const ItemPainter&) = delete;
    ItemPainter& operator=(const ItemPainter&) = delete;

private:
    QPainter* m_p;
};

// The menu's face, and the band along its right side when the look has one.
void drawEmptyArea(QPainter* painter, const QStyleOption* option, const MenuLook& look)
{
    painter->fillRect(option->rect, option->palette.color(QPalette::Button));
    if (look.bandWidth <= 0)
        return;
    const int fw = look.frameWidth;
    // QRect::right() is the last pixel, hence the + 1. In a menu 200 wide with a frame of 2 and a
    // band of 20, the band starts at 199 - 2 - 20 + 1 = 178 and ends at 197, just inside the
    // frame.
    const QRect band(option->rect.right() - fw - look.bandWidth + 1, option->rect.top() + fw, look.bandWidth,
                     option->rect.height() - 2 * fw);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0, look.bandTop);
    g.setColorAt(1, look.bandBottom);
    painter->fillRect(band, g);
}

// Style A starts from the item's own font, where styles B and C use the look's display family. A
// point size of 0 or less keeps the item's size.
QFont styleAFont(const QStyleOptionMenuItem* mi, qreal pointSize)
{
    // The option's font carries no resolve mask when the action has no font
    // of its own; without one the painter would fall back to its device's font.
    QFont font = mi->font;
    // A font of the item's own draws as the system draws it, not unhinted
    // like the display font of the menu it came from.
    if (!display::displayFamilies().contains(font.family()))
        font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setResolveMask(QFont::AllPropertiesResolved);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

// Style A's raised edges around a selected item.
void drawSelectedBevel(QPainter* painter, const Box& b, const QColor& bevel)
{
    // Later lines take the shared corner pixels: the bevel colour replaces white at the lower left
    // and upper right.
    line(painter, b.left, b.top, b.right, b.top, kWhite);
    line(painter, b.left, b.top + 1, b.left, b.bottom - 1, kWhite);
    line(painter, b.left + 1, b.bottom - 2, b.right, b.bottom - 2, kGrey);
    line(painter, b.left, b.bottom - 2, b.right, b.bottom - 2, bevel);
    line(painter, b.right - 2, b.top + 1, b.right - 2, b.bottom - 4, kGrey);
    line(painter, b.right - 1, b.top, b.right - 1, b.bottom - 4, bevel);
}

// Styles A and B.
void drawFramedItem(QPainter* painter, const MenuLook& look, const QStyleOptionMenuItem* mi, const QWidget* widget)
{
    const Box b = boxOf(mi->rect);
    const QColor face = mi->palette.color(QPalette::Button);
    if (isSeparatorItem(mi)) {
        // In a separator 6 high this box is 4 high, so the two edges of 2 meet and it is solid
        // green; a taller one shows the menu's face in the middle. Returning here keeps the "-"
        // from being drawn.
        rectangle(painter, {b.left, b.top + 1, b.right, b.bottom - 1}, face, kGreen, 2);
        return;
    }
    const bool a = look.style == MenuDrawStyle::A;
    const QString raw = itemText(mi);
    painter->setFont(a ? styleAFont(mi, look.pointSize) : displayFontOf(look.fontFamily, menuPointSize(mi, widget)));
    QColor ink;
    int textRight;
    if (mi->state & QStyle::State_Selected) {
        // Compares the raw caption, so exitCaption must include any prefix up to '}' that the
        // action's text has.
        const bool exitItem = a && !look.exitCaption.isEmpty() && raw == look.exitCaption;
        rectangle(painter, {b.left + 1, b.top + 2, b.right - 1, b.bottom - 2}, exitItem ? kMaroon : kSelected, kGreen,
                  2, /*dotted=*/!a);
        // Comes after the frame, because the bevel must lie over the item's outer pixels.
        if (a)
            drawSelectedBevel(painter, b, look.bevel);
        ink = exitItem ? kWhite : kGreen;
        // Style A's caption moves one pixel left when selected, from 14 to 15 pixels off the right
        // edge; style B's stays put.
        textRight = a ? b.right - 15 : b.right - 14;
    } else {
        // The frame stops one pixel above the bottom, so a row of the menu's face separates
        // neighbouring items.
        rectangle(painter, {b.left, b.top, b.right, b.bottom - 1}, face, mi->palette.color(QPalette::Dark), 1);
        ink = a ? look.text : kGreen;
        textRight = b.right - 14;
    }
    painter->setPen(ink);
    textRightAt(painter, visibleCaption(raw), textRight, b.top + 2, b.left, b.bottom);
    // Uses the font and ink already set for the caption, as the check mark below does. Style B
    // draws no submenu mark.
    if (a && mi->menuItemType == QStyleOptionMenuItem::SubMenu)
        textAt(painter, QStringLiteral("..."), b.left, b.top);
    if (!a && look.checkMarks && mi->checkType != QStyleOptionMenuItem::NotCheckable && mi->checked)
        textAt(painter, QStringLiteral("0"), b.left + 1, b.top + 2);
}

// Style C.
void drawTopicItem(QPainter* painter, const MenuLook& look, const QStyleOptionMenuItem* mi, const QWidget* widget)
{
    const Box b = boxOf(mi->rect);
    const QString raw = itemText(mi);
    // Separators draw as items whose caption is "-".
    const QString text = isSeparatorItem(mi) && raw.isEmpty() ? QStringLiteral("-") : visibleCaption(raw);
    const QColor face = (mi->state & QStyle::State_Selected) ? kTopicSelected : mi->palette.color(QPalette::Button);
    // In an item 30 high the outer box covers rows 0 to 24 and the inner one rows 3 to 21, leaving
    // 5 rows of the menu's face before the next item. Selection changes the outer colour alone.
    rectangle(painter, {b.left, b.top, b.right, b.bottom - 5}, face, mi->palette.color(QPalette::Dark), 1);
    const Box inner{b.left + 3, b.top + 3, b.right - 3, b.bottom - 8};
    rectangle(painter, inner, kTopicInner, kWhite, 1);
    painter->setFont(displayFontOf(look.fontFamily, menuPointSize(mi, widget)));
    painter->setPen(kTopicText);
    textRightAt(painter, text, inner.right - 14, inner.top + 2, inner.left, inner.bottom);
}

} // namespace

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element == CE_MenuEmptyArea) {
        drawEmptyArea(painter, option, m_look);
        return;
    }
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !mi) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Has to be a named object: it holds the saved painter state until the function ends, so the
    // clip below does not leak into the next item.
    const ItemPainter state(painter);
    // A caption wider than its item is cut at the item's edge.
    painter->setClipRect(mi->rect, Qt::IntersectClip);
    // The item drawings leave some edge rows bare, and this fill is what shows there.
    painter->fillRect(mi->rect, mi->palette.color(QPalette::Button));
    if (m_look.style == MenuDrawStyle::C)
        drawTopicItem(painter, m_look, mi, widget);
    else
        drawFramedItem(painter, m_look, mi, widget);
}

// May run again on the same menu, which is how a changed look reaches menus already adopted. It
// goes down through submenus, and the sub != menu test stops a menu that lists itself.
void MenuStyle::adopt(QMenu* menu)
{
    if (menu->style() != this)
        menu->setStyle(this);
    // Otherwise Qt hides separators at either end of the menu and merges neighbouring ones.
    menu->setSeparatorsCollapsible(false);
    menu->setLayoutDirection(Qt::LeftToRight);
    const qreal size = m_look.pointSize > 0 ? m_look.pointSize : menu->font().pointSizeF();
    menu->setFont(displayFontOf(m_look.fontFamily, size));
    // Keeps the items clear of the band that drawEmptyArea() paints along the right side.
    menu->setContentsMargins(0, 0, std::max(0, m_look.bandWidth), 0);
    menu->removeEventFilter(this);
    menu->installEventFilter(this);
    const auto actions = menu->actions();
    for (QAction* a : actions) {
        if (isSeparatorCaption(a->text()))
            a->setSeparator(true);
        if (QMenu* sub = a->menu(); sub && sub != menu)
            adopt(sub);
    }
}

bool MenuStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Setting the separator flag sends ActionChanged again; the isSeparator() test ends that
    // round. The style test likewise skips submenus already adopted, while a submenu given another
    // style is taken back when its action next changes.
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
        QAction* a = static_cast<QActionEvent*>(event)->action();
        if (a && isSeparatorCaption(a->text()) && !a->isSeparator())
            a->setSeparator(true);
        if (QMenu* sub = a ? a->menu() : nullptr; sub && sub != watched && sub->style() != this)
            adopt(sub);
    }
    return QProxyStyle::eventFilter(watched, event);
}

namespace {

// The menu style a menu or bar owns, made once and reused when applied again.
MenuStyle* ownedStyle(QWidget* owner, const MenuLook& look)
{
    // Reusing the object matters, because submenus adopted earlier still point to it and get the
    // new look through it.
    for (QObject* child : owner->children()) {
        if (auto* s = qobject_cast<MenuStyle*>(child)) {
            s->setLook(look);
            return s;
        }
    }
    auto* s = new MenuStyle(look);
    // QWidget::setStyle() takes no ownership, so the owner deletes the style as its child.
    s->setParent(owner);
    return s;
}

} // namespace

void applyMenuStyle(QMenu* menu, const MenuLook& look)
{
    if (!menu)
        return;
    MenuStyle* style = ownedStyle(menu, look);
    style->adopt(menu);
    // A reused style is not set again in adopt(), so the repaint for the new look is asked for
    // here.
    menu->update();
}

// The bar owns the style and is watched by it but is not drawn with it; its look comes from
// applyMenuBarSkin(). The filter lets menus added to the bar later be adopted.
void applyMenuStyle(QMenuBar* bar, const MenuLook& look)
{
    if (!bar)
        return;
    MenuStyle* style = ownedStyle(bar, look);
    bar->removeEventFilter(style);
    bar->installEventFilter(style);
    const auto actions = bar->actions();
    for (QAction* a : actions)
        if (QMenu* m = a->menu())
            style->adopt(m);
}

// ---------------------------------------------------------------------------
// MenuBarSkin

namespace {

constexpr int kBarPad = 8;      // left and right of an item's content
constexpr int kPictureGap = 4;  // between an item's picture and its caption
const QSize kPictureSize(16, 16);

void bevel(QPainter* p, const QRect& r, bool raised)
{
    const Box b = boxOf(r);
    const QColor lightSide = raised ? kWhite : kGrey;
    const QColor darkSide = raised ? kGrey : kWhite;
    // The light sides go first, so the dark ones take the lower left and upper right corner
    // pixels.
    line(p, b.left, b.top, b.right, b.top, lightSide);
    line(p, b.left, b.top, b.left, b.bottom, lightSide);
    line(p, b.left, b.bottom - 1, b.right, b.bottom - 1, darkSide);
    line(p, b.right - 1, b.top, b.right - 1, b.bottom, darkSide);
}

} // namespace

MenuBarSkin::MenuBarSkin(const MenuBarLook& look) : m_look(look) {}

// The style option does not name its action, so the action is found by position. Its object name
// is tried first, then that of its menu; an item without a match gets a default look.
MenuBarItemLook MenuBarSkin::itemLook(const QWidget* widget, const QRect& itemRect) const
{
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    const QAction* a = bar ? bar->actionAt(itemRect.center()) : nullptr;
    if (!a)
        return {};
    auto it = m_look.items.constFind(a->objectName());
    if ((it == m_look.items.constEnd() || a->objectName().isEmpty()) && a->menu())
        it = m_look.items.constFind(a->menu()->objectName());
    return it != m_look.items.constEnd() ? it.value() : MenuBarItemLook{};
}

int MenuBarSkin::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuBarPanelWidth:
        return 0;
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarItemSpacing:
        return 2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize MenuBarSkin::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuBarItem || !mi)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Must be the font and caption form drawControl() uses, or the measured width would not fit
    // the text.
    const QFontMetrics fm(displayFontOf(m_look.fontFamily, m_look.pointSize));
    // One more pixel each way for a shadow.
    int w = fm.horizontalAdvance(display::captionInFamily(visibleCaption(mi->text), m_look.fontFamily)) + 2 * kBarPad + 1;
    // A caption 40 wide gives 40 + 16 + 1 = 57, or 77 with a picture. A font 14 high gives 21,
    // which a picture raises to 16 + 6 = 22.
    int h = fm.height() + 6 + 1;
    if (!mi->icon.isNull()) {
        w += kPictureSize.width() + kPictureGap;
        h = std::max(h, kPictureSize.height() + 6);
    }
    return {w, h};
}

void MenuBarSkin::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == PE_PanelMenuBar)
        return; // the empty area draws the bar's bevel
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MenuBarSkin::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_MenuBarEmptyArea) {
        painter->save();
        painter->fillRect(option->rect, m_look.background);
        bevel(painter, option->rect, true);
        painter->restore();
        return;
    }
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || !mi) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const MenuBarItemLook item = itemLook(widget, mi->rect);
    const ItemPainter state(painter);
    painter->fillRect(mi->rect, m_look.background);
    const bool sunken = mi->state & State_Sunken;
    bevel(painter, mi->rect, !sunken);

    QRect content = mi->rect.adjusted(kBarPad, 1, -kBarPad, -1);
    // A pressed item's picture and caption both shift one pixel right and down, along with the
    // sunken bevel.
    if (sunken)
        content.translate(1, 1);
    if (!mi->icon.isNull()) {
        const QPixmap pm = mi->icon.pixmap(kPictureSize);
        const QPoint at(content.left(), content.top() + (content.height() - kPictureSize.height()) / 2);
        painter->drawPixmap(at, pm);
        // Moves the left edge and keeps the right one, so the caption is centred in the space
        // beside the picture, not in the whole item.
        content.setLeft(content.left() + kPictureSize.width() + kPictureGap);
    }
    painter->setFont(displayFontOf(m_look.fontFamily, m_look.pointSize));
    const QString text = display::captionInFamily(visibleCaption(mi->text), m_look.fontFamily);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // The shadow is drawn first so that the caption covers it where they overlap.
    if (item.shadow.isValid()) {
        painter->setPen(item.shadow);
        painter->drawText(content.translated(1, 1), flags, text);
    }
    painter->setPen(item.text.isValid() ? item.text : m_look.text);
    painter->drawText(content, flags, text);
}

void applyMenuBarSkin(QMenuBar* bar, const MenuBarLook& look)
{
    if (!bar)
        return;
    // The old skins are listed before the new one becomes a child, or it would be deleted with
    // them. They are deleted after setStyle(), since the bar uses its old skin until then.
    QList<MenuBarSkin*> old;
    for (QObject* child : bar->children())
        if (auto* s = qobject_cast<MenuBarSkin*>(child))
            old.append(s);
    auto* skin = new MenuBarSkin(look);
    skin->setParent(bar);
    bar->setStyle(skin);
    qDeleteAll(old);
    bar->setFont(displayFontOf(look.fontFamily, look.pointSize));
    bar->update();
}

} // namespace widgets
