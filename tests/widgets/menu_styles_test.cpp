/*
 * Paints single menu items, whole menus and a menu bar into images and compares sizes and pixels
 * with the drawing rules of looks A, B and C. A typical test fills a ProbeMenu with actions,
 * applies a look to it and passes each action to drawItem, which draws through the menu's own
 * style and returns the item's pixels. The look has to be applied first, since both the item's
 * size and its drawing come from the style it installs. Captions are made by screen(), and text is
 * looked for by colour predicates, because its exact pixels depend on the font.
 */
#include "widgets/menu_styles.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionMenuItem>

#include <functional>

using widgets::MenuDrawStyle;
using widgets::MenuLook;

namespace {

// kFace and kShadow are the values ProbeMenu puts into its palette, so whatever a style draws from
// Button or Dark can be compared exactly, whatever the desktop's theme.
const QColor kFace(200, 200, 200);
const QColor kShadow(96, 96, 96);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);
const QColor kSelected(192, 220, 192);
// The ground of drawItem's image. It must differ from every colour a style may draw, or paint
// outside an item would go unnoticed.
const QColor kUntouched(255, 0, 255);

// Colours are compared as text so that a failed check prints its components. Alpha and the
// colour's internal format are left out, which QColor's own comparison would take into account.
std::string str(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// A menu whose style options can be made outside its paint event, with a
// fixed palette so that the system colours are known.
class ProbeMenu : public QMenu {
public:
    ProbeMenu()
    {
        // Starts from the menu's current palette, so that the roles not set here keep their
        // values.
        QPalette p = palette();
        p.setColor(QPalette::Button, kFace);
        p.setColor(QPalette::Dark, kShadow);
        setPalette(p);
    }
    using QMenu::initStyleOption;
};

// Takes the caption through its stored bytes to the screen form that the menus hold, so that test
// captions compare equal to those the widgets keep.
QString screen(const char* persian)
{
    return display::toScreen(display::caption(persian));
}

// Whether some pixel of the area satisfies the test.
bool anyPixel(const QImage& img, const QRect& area, const std::function<bool(QColor)>& test)
{
    // Clipping keeps pixelColor within the image. If nothing is left of the area the loops do not
    // run and the answer is false, so a check that something is absent needs an area that really
    // lies in the image.
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(img.pixelColor(x, y)))
                return true;
    return false;
}

// Smoothed text blends into its ground, so the inks are tested by margins and not by equality.
// Pure kGreen leads by 128 and passes; the kSelected ground leads by only 220 - 192 = 28 and does
// not.
bool greenInk(QColor c) { return c.green() - c.red() > 60 && c.green() - c.blue() > 60; }
// The bounds are strict: kFace, at exactly 200, is not white, and kSelected fails by its red of
// 192.
bool whiteInk(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }
// kShadow, at 96, also counts as dark, so an area searched for dark text must leave out the item's
// frame.
bool darkInk(QColor c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

class MenuStyles : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The fonts are looked for beside the
    // executable, and applicationDirPath() needs an application object, so one must exist before
    // the tests run.
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }

    // Draws one item through the menu's style into a rectangle placed away
    // from the image's origin, and returns that rectangle's pixels; anything
    // drawn outside the item's rectangle fails the test.
    static QImage drawItem(ProbeMenu& menu, QAction* action, bool selected)
    {
        QStyleOptionMenuItem opt;
        menu.initStyleOption(&opt, action);
        // The offset catches a style that paints from (0, 0) and not from the option's rectangle.
        // The size is the one the applied look gives the action.
        const QRect rect(QPoint(3, 5), menu.actionGeometry(action).size());
        opt.rect = rect;
        // Sets or clears the flag whatever initStyleOption put there, so the caller's choice
        // decides and no active action is needed.
        opt.state.setFlag(QStyle::State_Selected, selected);
        // Ten pixels more each way leave margins of 3 on the left, 5 above, 7 on the right and 5
        // below the item.
        QImage img(rect.size() + QSize(10, 10), QImage::Format_RGB32);
        img.fill(kUntouched);
        QPainter p(&img);
        menu.style()->drawControl(QStyle::CE_MenuItem, &opt, &p, &menu);
        p.end();
        // Taking the item's rectangle out of the image leaves a frame, which the region hands out
        // as plain rectangles that anyPixel can search. The check is not fatal, so the caller
        // still gets its image.
        QRegion outside = QRegion(img.rect()) - QRegion(rect);
        for (const QRect& r : outside)
            EXPECT_FALSE(anyPixel(img, r, [](QColor c) { return c != kUntouched; }))
                << "drawn outside the item";
        // The copy moves the origin, so in the tests (0, 0) is the item's own top left corner.
        return img.copy(rect);
    }
};

TEST_F(MenuStyles, CaptionShowsWhatFollowsTheFirstBrace)
{
    const QString word = screen("خروج");
    // Only the first brace divides: "3-1}a}b" shows "a}b", and a brace at the very end leaves
    // nothing to show. A caption without a brace is shown whole.
    const struct {
        QString caption;
        QString shown;
    } cases[] = {
        {QStringLiteral("12}") + word, word},
        {word, word},
        {QStringLiteral("}"), QString()},
        {QString(), QString()},
        {QStringLiteral("}") + word, word},
        {word + QStringLiteral("}"), QString()},
        {QStringLiteral("3-1}a}b"), QStringLiteral("a}b")},
        {QStringLiteral("-"), QStringLiteral("-")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(widgets::visibleCaption(c.caption), c.shown) << c.caption.toStdString();
        // The same rule on the stored bytes.
        EXPECT_EQ(widgets::visibleCaption(display::fromScreen(c.caption)), display::fromScreen(c.shown))
            << c.caption.toStdString();
    }

    // The whole caption must be exactly "-". A prefix is not taken off first: "1}-" shows "-" but
    // is no separator.
    const struct {
        QString caption;
        bool separator;
    } separators[] = {{QStringLiteral("-"), true},   {QStringLiteral("--"), false},
                      {QStringLiteral("1}-"), false}, {QStringLiteral(" -"), false},
                      {QString(), false},             {QStringLiteral("}"), false}};
    for (const auto& c : separators)
        EXPECT_EQ(widgets::isSeparatorCaption(c.caption), c.separator) << c.caption.toStdString();
}

TEST_F(MenuStyles, ItemsHaveTheSizeOfTheirMenu)
{
    // Where no separator height is given, as for the preview menu, a separator is expected to be
    // as high as an item: 150 by 20. With a height of 4 the main window's separators are 100 by 4.
    const struct {
        const char* name;
        MenuLook look;
        QSize item, separator;
    } cases[] = {
        {"main window", MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4), {100, 20}, {100, 4}},
        {"preview menu", MenuLook::styleA(Qt::black, Qt::black, {150, 20}), {150, 20}, {150, 20}},
        {"translation 1", MenuLook::styleB({110, 20}, 4), {110, 20}, {110, 4}},
        {"personalities", MenuLook::styleB({50, 20}), {50, 20}, {50, 20}},
        {"main text", MenuLook::styleB({110, 20}, 4, true), {110, 20}, {110, 4}},
        // Style C takes no notice of separators.
        {"topic history", [] { auto l = MenuLook::styleC({300, 30}); l.separatorHeight = 4; return l; }(),
         {300, 30}, {300, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMenu menu;
        // A leading separator is kept, as the main text window's menus have one.
        QAction* lead = menu.addSeparator();
        QAction* item = menu.addAction(screen("چاپ متن"));
        // Qt makes an ordinary action of this text, so the separator flag checked below has to
        // come from applying the style.
        QAction* dash = menu.addAction(QStringLiteral("-"));
        QAction* last = menu.addAction(QStringLiteral("7}") + screen("قلم"));
        widgets::applyMenuStyle(&menu, c.look);

        EXPECT_TRUE(dash->isSeparator()) << "a \"-\" caption is a separator";
        const int fw = c.look.frameWidth;
        // Items are stacked from the top with no gaps, inside a frame of fw pixels: the leading
        // separator begins at (fw, fw), and the next item begins one separator height lower.
        EXPECT_EQ(menu.actionGeometry(lead), QRect(QPoint(fw, fw), c.separator));
        EXPECT_EQ(menu.actionGeometry(item), QRect(QPoint(fw, fw + c.separator.height()), c.item));
        EXPECT_EQ(menu.actionGeometry(dash).size(), c.separator);
        EXPECT_EQ(menu.actionGeometry(last).size(), c.item);
        // Two items and two separators inside the frame. For the main window that is 100 + 2 * fw
        // wide and 2 * 20 + 2 * 4 + 2 * fw = 48 + 2 * fw high.
        EXPECT_EQ(menu.sizeHint(),
                  QSize(c.item.width() + 2 * fw, 2 * c.item.height() + 2 * c.separator.height() + 2 * fw));
    }
}

TEST_F(MenuStyles, SubmenuItemsTakeTheWidthOfTheirParentItem)
{
    // The main window's options menu, its windows submenu and an about menu
    // whose submenus are known by name or, as in the article reader, by caption.
    const QString articlesCaption = screen("مقالات");
    MenuLook look = MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4);
    // The widths expected for emkan1, N23 and darbareh1 come from this table; the entry for the
    // caption is added by the test.
    look.widthByParent = widgets::mainMenuWidthsByParent();
    look.widthByParent.insert(articlesCaption, 300);

    ProbeMenu root;
    QMenu* emkan1 = root.addMenu(screen("امکانات"));
    emkan1->setObjectName(QStringLiteral("emkan1"));
    QMenu* N23 = emkan1->addMenu(screen("پنجره‌ها"));
    N23->menuAction()->setObjectName(QStringLiteral("N23")); // named by its action
    // The width is stored under the bare caption, so the "5}" prefix must be dropped before the
    // lookup for the 300 to be found.
    QMenu* byCaption = root.addMenu(QStringLiteral("5}") + articlesCaption);
    QMenu* plain = root.addMenu(screen("امثال"));
    plain->setObjectName(QStringLiteral("amsal1"));
    QMenu* const menus[] = {emkan1, N23, byCaption, plain};
    QAction* items[4];
    QAction* separators[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = menus[i]->addAction(screen("چاپ"));
        separators[i] = menus[i]->addSeparator();
    }
    // Only the root is given the look. N23 lies two levels down, so its style shows that the whole
    // tree of submenus is reached.
    widgets::applyMenuStyle(&root, look);
    // A submenu added later is styled too.
    QMenu* later = root.addMenu(screen("درباره"));
    // The name is set after addMenu has returned, so the expected 225 cannot be reached if the
    // width is fixed at the moment the submenu is added.
    later->setObjectName(QStringLiteral("darbareh1"));
    QAction* laterItem = later->addAction(screen("مقدمه"));

    // In the order of menus: two widths found by name, one found by caption, and the look's own
    // 100 for amsal1. A separator takes the same width as the items, with its height still 4.
    const int expected[] = {150, 150, 300, 100};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QMenu* m = menus[i];
        // The style has to be set on the submenu itself; a submenu left with the application's
        // style would give a null cast here.
        EXPECT_NE(qobject_cast<const widgets::MenuStyle*>(m->style()), nullptr);
        EXPECT_EQ(m->actionGeometry(items[i]).size(), QSize(expected[i], 20));
        EXPECT_EQ(m->actionGeometry(separators[i]).size(), QSize(expected[i], 4));
    }
    EXPECT_EQ(root.actionGeometry(emkan1->menuAction()).size(), QSize(100, 20))
        << "the parent menu's own items keep the default width";
    ASSERT_NE(qobject_cast<const widgets::MenuStyle*>(later->style()), nullptr);
    EXPECT_EQ(later->actionGeometry(laterItem).size(), QSize(225, 20));
}

TEST_F(MenuStyles, MenuBarDropDownsAreStyledWithTheirWidths)
{
    QMenuBar bar;
    QMenu* emkan1 = bar.addMenu(screen("امکانات"));
    emkan1->setObjectName(QStringLiteral("emkan1"));
    QAction* windows = emkan1->addAction(screen("پنجره‌ها"));
    QMenu* amsal1 = bar.addMenu(screen("امثال"));
    QAction* proverbs = amsal1->addAction(screen("امثال"));
    MenuLook look = MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4);
    look.widthByParent = widgets::mainMenuWidthsByParent();
    look.bandWidth = 6;
    look.bandTop = QColor(0, 128, 128);
    look.bandBottom = QColor(14, 86, 84);
    // The bar takes the look for its drop-downs, both those already there and the one added next.
    widgets::applyMenuStyle(&bar, look);
    QMenu* later = bar.addMenu(screen("نمایش"));
    QAction* laterItem = later->addAction(screen("خروج"));

    EXPECT_EQ(emkan1->actionGeometry(windows).size(), QSize(150, 20));
    EXPECT_EQ(amsal1->actionGeometry(proverbs).size(), QSize(100, 20));
    EXPECT_EQ(later->actionGeometry(laterItem).size(), QSize(100, 20));
    // The band lies right of the items.
    EXPECT_EQ(amsal1->sizeHint().width(), 100 + 6 + 2 * look.frameWidth);
    // The menu is never shown, so it is given its full size by hand before it is grabbed;
    // otherwise the band would not be where bandX expects it.
    amsal1->resize(amsal1->sizeHint());
    const QImage img = amsal1->grab().toImage();
    // The middle of the 6-pixel band, which begins after the frame and the 100-pixel items.
    const int bandX = look.frameWidth + 100 + 3;
    const QColor top = img.pixelColor(bandX, look.frameWidth);
    const QColor bottom = img.pixelColor(bandX, img.height() - look.frameWidth - 1);
    // The sum of the three channel differences may reach 29, which leaves room for the steps of
    // the gradient. The two end colours are 14 + 42 + 44 = 100 apart, so the ends cannot be taken
    // for each other.
    EXPECT_LT(std::abs(top.red() - 0) + std::abs(top.green() - 128) + std::abs(top.blue() - 128), 30) << str(top);
    EXPECT_LT(std::abs(bottom.red() - 14) + std::abs(bottom.green() - 86) + std::abs(bottom.blue() - 84), 30)
        << str(bottom);
}

// Style A, selected: the frame, the bevel lines and the brush at the points
// the drawing rule names, with a 100 by 20 item (right 100, bottom 20).
TEST_F(MenuStyles, StyleASelectedItemFrameAndBevel)
{
    const QString exitCaption = screen("خروج");
    // A selected item whose caption equals the look's exitCaption is expected on maroon with white
    // text; other items have the kSelected brush.
    const struct {
        const char* name;
        QColor bevel;
        bool exitItem;
    } cases[] = {{"main window", Qt::black, false},
                 {"main window exit", Qt::black, true},
                 {"article reader", kGreen, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMenu menu;
        QAction* a = menu.addAction(c.exitItem ? exitCaption : screen("چاپ"));
        MenuLook look = MenuLook::styleA(c.bevel, c.bevel, {100, 20}, 4);
        // Set in all three cases, so the ordinary items also show that the exit colours depend on
        // the caption matching.
        look.exitCaption = exitCaption;
        widgets::applyMenuStyle(&menu, look);
        const QImage img = drawItem(menu, a, true);
        const QColor brush = c.exitItem ? kMaroon : kSelected;
        // Columns run from 0 to 99 and rows from 0 to 19. The bottom bevel lies in row 18, not in
        // the last row, so row 19 keeps the menu's face colour.
        const struct {
            int x, y;
            QColor colour;
        } points[] = {
            {50, 0, kWhite},    {0, 10, kWhite},     // top and left bevel
            {50, 18, c.bevel},  {99, 2, c.bevel},    // bottom and right bevel in the bevel colour
            {98, 10, kGrey},                         // the grey line inside the right bevel
            {1, 10, kGreen},    {2, 10, kGreen},     // the 2-pixel frame: left
            {30, 2, kGreen},    {30, 3, kGreen},     // top
            {30, 16, kGreen},   {30, 17, kGreen},    // bottom
            {97, 10, kGreen},                        // right, left of the grey line
            {30, 10, brush},    {3, 4, brush},       // inside the frame
            {30, 1, kFace},     {30, 19, kFace},     // outside it
        };
        for (const auto& p : points)
            EXPECT_EQ(str(img.pixelColor(p.x, p.y)), str(p.colour)) << p.x << "," << p.y;
        // Columns 40 to 85 and rows 2 to 16: it stops where the text should end, at 100 - 15, and
        // leaves out the white bevel in row 0, which would otherwise pass for white text.
        const QRect textArea(40, 2, 46, 15);
        if (c.exitItem) {
            EXPECT_TRUE(anyPixel(img, textArea, whiteInk)) << "white text";
        } else {
            EXPECT_TRUE(anyPixel(img, textArea, greenInk)) << "green text";
            EXPECT_FALSE(anyPixel(img, textArea, whiteInk));
        }
        // The text ends 15 pixels from the right edge.
        EXPECT_FALSE(anyPixel(img, QRect(86, 4, 10, 12), [&](QColor px) { return px != brush && px != kGreen; }));
    }
}

TEST_F(MenuStyles, StyleAUnselectedItemSeparatorAndSubmenuMark)
{
    const struct {
        const char* name;
        QColor text;
    } cases[] = {{"main window", Qt::black}, {"print preview", kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMenu menu;
        QAction* item = menu.addAction(screen("چاپ"));
        QAction* sep = menu.addSeparator();
        QMenu* sub = menu.addMenu(screen("پنجره‌ها"));
        sub->addAction(screen("چاپ"));
        // Only the second colour changes between the cases, and the text is expected to follow it.
        // The frame stays in the palette's Dark colour in both.
        widgets::applyMenuStyle(&menu, MenuLook::styleA(Qt::black, c.text, {100, 20}, 4));

        const QImage img = drawItem(menu, item, false);
        const struct {
            int x, y;
            QColor colour;
        } points[] = {{0, 10, kShadow}, {99, 10, kShadow}, {50, 0, kShadow}, {50, 18, kShadow},
                      {50, 19, kFace},  {1, 10, kFace},    {98, 1, kFace}};
        for (const auto& p : points)
            EXPECT_EQ(str(img.pixelColor(p.x, p.y)), str(p.colour)) << p.x << "," << p.y;
        // Unselected text ends one pixel further right than selected text, 14 from the edge and
        // not 15, so this area runs to column 86. It stays clear of the frame, whose colour
        // darkInk would accept.
        const QRect textArea(40, 2, 47, 15);
        const auto ink = c.text == kGreen ? greenInk : darkInk;
        EXPECT_TRUE(anyPixel(img, textArea, ink));
        EXPECT_FALSE(anyPixel(img, QRect(87, 1, 12, 17), [](QColor px) { return px != kFace; }))
            << "text ends 14 pixels from the right edge";
        EXPECT_FALSE(anyPixel(img, QRect(1, 1, 15, 17), [](QColor px) { return px != kFace; }))
            << "no submenu mark on a plain item";

        // The same corner that had to be empty on the plain item, so the ink found here can only
        // be the submenu mark.
        const QImage withSub = drawItem(menu, sub->menuAction(), false);
        EXPECT_TRUE(anyPixel(withSub, QRect(1, 1, 15, 17), ink)) << "\"...\" at the item's top left";

        // A caption wider than the item stays inside it (drawItem checks).
        QAction* wide = menu.addAction(QString(80, QLatin1Char('x')));
        // Eighty letters are far wider than 100 pixels. The returned image is not needed, as the
        // check is the one made inside drawItem.
        drawItem(menu, wide, true);
        drawItem(menu, wide, false);

        const QImage line = drawItem(menu, sep, false);
        // Fatal, because the loop below reads row 3 and column 99, which a smaller image would not
        // have.
        ASSERT_EQ(line.size(), QSize(100, 4));
        // Both ends and the middle, to show that the two green rows run across the full width,
        // with a face-coloured row above and below them.
        for (int x : {0, 50, 99}) {
            EXPECT_EQ(str(line.pixelColor(x, 0)), str(kFace)) << x;
            EXPECT_EQ(str(line.pixelColor(x, 1)), str(kGreen)) << x;
            EXPECT_EQ(str(line.pixelColor(x, 2)), str(kGreen)) << x;
            EXPECT_EQ(str(line.pixelColor(x, 3)), str(kFace)) << x;
        }
    }
}

TEST_F(MenuStyles, StyleBSelectedItemHasADottedFrameAndNoExitColours)
{
    const QString exitCaption = screen("خروج");
    ProbeMenu menu;
    // The item carries the exit caption itself, so under style A it would turn maroon.
    QAction* a = menu.addAction(exitCaption);
    MenuLook look = MenuLook::styleB({110, 20}, 4);
    look.exitCaption = exitCaption; // style B has no exit item
    widgets::applyMenuStyle(&menu, look);
    const QImage img = drawItem(menu, a, true);

    // The dots repeat every 4 pixels, starting at (1, 2). Along the top, columns 1 and 2 are
    // green, 3 is brush and 5 is green again; down the side, row 2 starts a dot, row 4 is in a gap
    // and row 6 is in the next dot.
    const struct {
        int x, y;
        QColor colour;
    } points[] = {
        {1, 2, kGreen},   {2, 3, kGreen},  {3, 2, kSelected}, {5, 2, kGreen}, // dots 2 long, gaps 2
        {1, 4, kSelected}, {1, 6, kGreen},                                  // down the left side
        {30, 10, kSelected},                                                // the brush, never maroon
        {50, 0, kFace},   {0, 10, kFace},  {109, 2, kFace},  {50, 18, kFace}, // no bevel
    };
    for (const auto& p : points)
        EXPECT_EQ(str(img.pixelColor(p.x, p.y)), str(p.colour)) << p.x << "," << p.y;
    // Starts in row 4, below the dots in rows 2 and 3, so that the top of the green frame is not
    // taken for text.
    const QRect textArea(40, 4, 56, 12);
    EXPECT_TRUE(anyPixel(img, textArea, greenInk));
    EXPECT_FALSE(anyPixel(img, textArea, whiteInk));
}

TEST_F(MenuStyles, StyleBCheckMarkOnlyWhereAsked)
{
    // The mark needs all three: a look that asks for marks, a checkable action and a checked one.
    // Each of the other rows has at least one of them missing.
    const struct {
        bool checkMarks, checkable, checked, mark;
    } cases[] = {
        {true, true, true, true},
        {true, true, false, false},
        {true, false, false, false},
        {false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkMarks << c.checkable << c.checked);
        ProbeMenu menu;
        QAction* a = menu.addAction(screen("فقط"));
        a->setCheckable(c.checkable);
        a->setChecked(c.checked);
        widgets::applyMenuStyle(&menu, MenuLook::styleB({110, 20}, 4, c.checkMarks));
        for (bool selected : {false, true}) {
            const QImage img = drawItem(menu, a, selected);
            const QColor ground = selected ? kSelected : kFace;
            // Inside the frames, where the "0" is drawn at (left + 1, top + 2).
            const QRect markArea(3, 4, 14, 12);
            // Any pixel unlike the ground counts as the mark, so the test does not depend on the
            // mark's colour. The short caption is drawn at the right, well away from columns 3 to
            // 16.
            EXPECT_EQ(anyPixel(img, markArea, [&](QColor px) { return px != ground; }), c.mark)
                << "selected " << selected;
        }
    }
}

TEST_F(MenuStyles, StyleCDarkInnerBox)
{
    ProbeMenu menu;
    QAction* a = menu.addAction(QStringLiteral("12-3}") + screen("توحید"));
    QAction* sep = menu.addSeparator();
    widgets::applyMenuStyle(&menu, MenuLook::styleC({300, 30}));
    // The inner colour is expected in both states; selecting the item changes only the ring
    // between the two frames, from the face colour to lime.
    const QColor inner(10, 60, 25), lime(208, 232, 74);
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        const QImage img = drawItem(menu, a, selected);
        const QColor outer = selected ? lime : kFace;
        // The outer frame is 25 rows high in a 30-row item, so the rows from 25 down are gap. The
        // inner frame runs from column 3 to 296 and from row 3 to 21, and the dark box fills what
        // lies within.
        const struct {
            int x, y;
            QColor colour;
        } points[] = {
            {0, 10, kShadow}, {299, 10, kShadow}, {150, 0, kShadow}, {150, 24, kShadow}, // outer frame
            {1, 10, outer},   {2, 2, outer},      {298, 23, outer},                        // its brush
            {150, 27, kFace}, {150, 29, kFace},                                            // below it
            {3, 10, kWhite},  {296, 10, kWhite},  {150, 3, kWhite},  {150, 21, kWhite},   // inner frame
            {4, 4, inner},    {10, 12, inner},    {295, 20, inner},                        // dark inside
        };
        for (const auto& p : points)
            EXPECT_EQ(str(img.pixelColor(p.x, p.y)), str(p.colour)) << p.x << "," << p.y;
        // The dark box has a green of only 60, and the white frame has no lead of green over red,
        // so neither passes for text.
        const auto topicInk = [](QColor c) { return c.green() > 140 && c.green() - c.red() > 60; };
        EXPECT_TRUE(anyPixel(img, QRect(200, 5, 84, 16), topicInk));
        // Columns 284 to 295 are the last ones of the dark box before its white frame at 296.
        EXPECT_FALSE(anyPixel(img, QRect(284, 4, 12, 17), [&](QColor c) { return c != inner; }))
            << "text ends 14 pixels from the inner box's right edge";
    }
    // A separator is an item like the others, showing "-".
    const QImage line = drawItem(menu, sep, false);
    // The full item size, where styles A and B would give a low line.
    ASSERT_EQ(line.size(), QSize(300, 30));
    EXPECT_EQ(str(line.pixelColor(10, 12)), str(inner));
    EXPECT_TRUE(anyPixel(line, QRect(200, 5, 84, 16), [](QColor c) { return c.green() > 140; }));
}

// The caption in the item's font and colour, its right end and top where the
// drawing rule puts them: the item must equal the same item with nothing to
// show plus that text.
TEST_F(MenuStyles, CaptionFontColourAndPlace)
{
    const QString word = screen("چاپ متن");
    // The item's own font is given at 10 points; style A draws every item at 8.
    const QFont english(QStringLiteral("DejaVu Sans"), 10);
    // right and top say where the text's top right corner belongs. For style C both count from the
    // inner box, 3 pixels in: 300 - 3 - 14 = 283 and 3 + 2 = 5.
    const struct {
        const char* name;
        MenuLook look;
        bool selected;
        bool actionFont; // the item has a font of its own
        QString text;
        QFont font;
        QColor ink;
        int right, top;
    } cases[] = {
        {"A", MenuLook::styleA(Qt::black, Qt::black, {100, 20}), false, false, word,
         display::displayFont(QStringLiteral("sarv_nur_mnu1"), 8), Qt::black, 100 - 14, 2},
        {"A selected", MenuLook::styleA(Qt::black, Qt::black, {100, 20}), true, false, word,
         display::displayFont(QStringLiteral("sarv_nur_mnu1"), 8), kGreen, 100 - 15, 2},
        {"A, English item", MenuLook::styleA(kGreen, kGreen, {100, 20}), false, true, QStringLiteral("ENGLISH"),
         QFont(QStringLiteral("DejaVu Sans"), 8), kGreen, 100 - 14, 2},
        {"B keeps the menu's size", MenuLook::styleB({110, 20}, 4), false, false, word,
         display::displayFont(QStringLiteral("sarv_nur_mnu1"), 11), kGreen, 110 - 14, 2},
        {"B ignores an item font", MenuLook::styleB({110, 20}, 4), true, true, word,
         display::displayFont(QStringLiteral("sarv_nur_mnu1"), 11), kGreen, 110 - 14, 2},
        {"C", MenuLook::styleC({300, 30}), true, false, word,
         display::displayFont(QStringLiteral("sarv_nur_mnu1"), 11), QColor(114, 233, 162), 300 - 3 - 14, 3 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMenu menu;
        // A different family name from the one the cases expect, at 11 points. Styles B and C
        // should keep the 11 but use their own family, while style A sets 8 as well.
        menu.setFont(display::displayFont(QStringLiteral("VELMTRAFIC"), 11));
        QAction* shown = menu.addAction(QStringLiteral("41}") + c.text);
        // Has the prefix and nothing after it, so it is drawn with brush and frames but no text.
        QAction* blank = menu.addAction(QStringLiteral("41}"));
        // Both items get the font, so that the caption stays the only difference between them.
        if (c.actionFont) {
            shown->setFont(english);
            blank->setFont(english);
        }
        widgets::applyMenuStyle(&menu, c.look);
        const QImage item = drawItem(menu, shown, c.selected);
        QImage expected = drawItem(menu, blank, c.selected);
        QPainter p(&expected);
        p.setFont(c.font);
        p.setPen(c.ink);
        // The rectangle starts at column 0 and is c.right wide, so right alignment ends the text
        // there. TextDontClip lets a tall font go below the rectangle without being cut.
        p.drawText(QRect(0, c.top, c.right, expected.height() - c.top), Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, c.text);
        p.end();
        // Counting shows in a failure how far apart the images are, where comparing them whole
        // would only say that they differ.
        int differing = 0;
        for (int y = 0; y < item.height(); ++y)
            for (int x = 0; x < item.width(); ++x)
                differing += item.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // Without this, a caption that drew nothing in both images would pass the comparison
        // above.
        EXPECT_NE(item, drawItem(menu, blank, c.selected)) << "the caption shows";
    }
}

// The menu's own painting uses the styles: the selected exit item in the
// main window's menu and in a style-B menu.
TEST_F(MenuStyles, PaintedMenuShowsTheSelectedExitItem)
{
    const QString exitCaption = screen("خروج");
    const struct {
        const char* name;
        MenuLook look;
        QColor brush;
    } cases[] = {{"style A", MenuLook::styleA(Qt::black, Qt::black, {100, 20}, 4), kMaroon},
                 {"style B", MenuLook::styleB({100, 20}, 4), kSelected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeMenu menu;
        menu.addAction(screen("چاپ"));
        menu.addSeparator();
        QAction* exit2 = menu.addAction(exitCaption);
        MenuLook look = c.look;
        look.exitCaption = exitCaption;
        widgets::applyMenuStyle(&menu, look);
        // Here the menu paints itself through grab(), not through drawItem, so it needs its real
        // size first, and the active action stands in for the mouse.
        menu.resize(menu.sizeHint());
        menu.setActiveAction(exit2);
        const QImage img = menu.grab().toImage();
        const QRect r = menu.actionGeometry(exit2);
        // Twenty pixels from the left is inside the frame and clear of the caption, which is set
        // at the right.
        EXPECT_EQ(str(img.pixelColor(r.left() + 20, r.top() + 10)), str(c.brush));
        // The separator is 4 rows high and ends just above the item, so two rows up is its row 2,
        // one of the two green ones.
        EXPECT_EQ(str(img.pixelColor(r.left() + 20, r.top() - 2)), str(kGreen)) << "the separator above";
    }
}

TEST_F(MenuStyles, MenuBarSkinColoursEachItem)
{
    // Stops the test if the menu font did not load, since the ink checks below would then be made
    // on text in a substitute font.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("sarv_nur_mnu1")));
    QMenuBar bar;
    QAction* N22 = bar.addAction(QStringLiteral("?"));
    N22->setObjectName(QStringLiteral("N22"));
    QMenu* darbareh1 = bar.addMenu(screen("درباره"));
    darbareh1->setObjectName(QStringLiteral("darbareh1"));
    // Has no object name and so no entry in the look, which makes it the item that shows the
    // default colours. It shares its caption with show1 so that their widths can be compared.
    QMenu* amsal1 = bar.addMenu(screen("نمایش"));
    QMenu* show1 = bar.addMenu(screen("نمایش"));
    show1->setObjectName(QStringLiteral("show1"));
    QPixmap picture(16, 16);
    picture.fill(QColor(255, 0, 0));
    show1->menuAction()->setIcon(QIcon(picture));

    widgets::MenuBarLook look;
    // Entries are found by object name: the menu's name for a drop-down, the action's own for N22.
    // Fields left unset keep their defaults, so N22 gets a shadow but stays navy.
    look.items[QStringLiteral("darbareh1")].text = QColor(128, 0, 128);
    look.items[QStringLiteral("show1")] = {Qt::black, QColor(192, 192, 192)};
    look.items[QStringLiteral("N22")].shadow = QColor(0, 0, 0);
    widgets::applyMenuBarSkin(&bar, look);
    // Much wider than the four items need, so that column 590 lies on the empty part of the bar.
    bar.resize(600, bar.sizeHint().height());
    const QImage img = bar.grab().toImage();

    const QColor ground(192, 220, 192);
    EXPECT_EQ(str(img.pixelColor(590, img.height() / 2)), str(ground)) << "empty part of the bar";
    EXPECT_EQ(str(img.pixelColor(590, 0)), str(kWhite)) << "raised: light top edge";
    EXPECT_EQ(str(img.pixelColor(590, img.height() - 1)), str(kGrey)) << "raised: dark bottom edge";

    // Navy and purple are told apart by red: in purple it is level with blue, in navy it is level
    // with green. So each can serve as the colour that must be absent from the other's item.
    const auto navy = [](QColor c) { return c.blue() - c.red() > 60 && c.blue() - c.green() > 60; };
    const auto purple = [](QColor c) { return c.red() - c.green() > 50 && c.blue() - c.green() > 50; };
    const auto black = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    // Near-equal red and green keep out the bar's ground, where they are 28 apart, and the upper
    // bound keeps out the white edges.
    const auto silver = [](QColor c) { return c.red() > 150 && std::abs(c.red() - c.green()) < 12 && c.red() < 240; };
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 50 && c.blue() < 50; };
    const struct {
        const char* name;
        QAction* action;
        std::function<bool(QColor)> ink;
        std::function<bool(QColor)> absent;
    } items[] = {
        {"N22 with a shadow", N22, navy, purple},
        {"about, purple", darbareh1->menuAction(), purple, navy},
        {"plain, navy", amsal1->menuAction(), navy, purple},
        {"show, black with a silver shadow", show1->menuAction(), black, navy},
    };
    for (const auto& it : items) {
        SCOPED_TRACE(it.name);
        const QRect r = bar.actionGeometry(it.action);
        // An empty rectangle would let the check for an absent colour pass without looking at a
        // single pixel.
        ASSERT_FALSE(r.isEmpty());
        // Leaves out the raised edges, so that only the item's ground, text and shadow are
        // searched.
        const QRect inside = r.adjusted(2, 2, -2, -2);
        EXPECT_TRUE(anyPixel(img, inside, it.ink));
        EXPECT_FALSE(anyPixel(img, inside, it.absent));
        EXPECT_EQ(str(img.pixelColor(r.left() + 1, r.top())), str(kWhite)) << "raised item";
    }
    EXPECT_TRUE(anyPixel(img, bar.actionGeometry(N22).adjusted(2, 2, -2, -2), black)) << "N22's shadow";
    // The plain item has no black at all, so the black found in N22, whose text is navy too, must
    // be its shadow.
    EXPECT_FALSE(anyPixel(img, bar.actionGeometry(amsal1->menuAction()), black));
    const QRect showRect = bar.actionGeometry(show1->menuAction());
    EXPECT_TRUE(anyPixel(img, showRect, silver)) << "show1's shadow";
    EXPECT_TRUE(anyPixel(img, showRect, red)) << "show1's picture";
    EXPECT_FALSE(anyPixel(img, bar.actionGeometry(amsal1->menuAction()), red));
    // Same caption; the picture widens the item.
    EXPECT_EQ(showRect.width() - bar.actionGeometry(amsal1->menuAction()).width(), 16 + 4);
}

} // namespace
