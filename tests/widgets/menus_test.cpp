/*
 * Checks the menus and items that makeMenu and addMenuItem build: parent, object name, caption,
 * font, direction and order. Captions go in as stored bytes and are held as screen text, so the
 * tests turn them back with fromScreen before comparing.
 */
#include "widgets/menus.h"

#include "display/display_text.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace {

// The program's layout direction for the scope, put back after it.
class ProgramDirection {
public:
    explicit ProgramDirection(Qt::LayoutDirection d)
        : m_old(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(d);
    }
    ~ProgramDirection() { QGuiApplication::setLayoutDirection(m_old); }

private:
    Qt::LayoutDirection m_old;
};

TEST(Menus, MenuIsNamedTitledAndInTheMenuFontLeftToRight)
{
    const struct {
        const char* name;
        const char* persian;
        qreal pointSize; // 0: the default
        qreal expectedSize;
    } cases[] = {
        {"darbareh1", "درباره کتاب", 0, 8},
        {"itaPopupMenu1", "", 9, 9},
        {"maghal1", "گفتارها", 11.5, 11.5},
    };
    // A right-to-left program must not turn its menus around.
    const ProgramDirection rightToLeft(Qt::RightToLeft);
    // Owns the menus made in the loop and deletes them with itself.
    QWidget window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray caption = *c.persian ? display::caption(c.persian) : QByteArray();
        // The call without a size tests the default, expected to be 8 points.
        QMenu* m = c.pointSize > 0 ? widgets::makeMenu(&window, c.name, caption, c.pointSize)
                                   : widgets::makeMenu(&window, c.name, caption);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->parent(), &window);
        EXPECT_EQ(m->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(display::fromScreen(m->title()), caption);
        // Equal bytes alone would not show that they still stand for the Persian text, so they are
        // decoded as well.
        EXPECT_EQ(display::decode(display::fromScreen(m->title())), QString::fromUtf8(c.persian));
        EXPECT_EQ(m->font().family(), widgets::theme::menuFont());
        EXPECT_DOUBLE_EQ(m->font().pointSizeF(), c.expectedSize);
        EXPECT_EQ(m->layoutDirection(), Qt::LeftToRight);
    }
}

TEST(Menus, ItemsAreNamedAndCaptionedInOrder)
{
    // Made without a parent, so the test has to delete it at the end; its items go with it.
    QMenu* m = widgets::makeMenu(nullptr, "N10", display::caption("نمایش"));
    const struct {
        const char* name;
        const char* persian;
    } items[] = {
        {"N1", "پنهان کردن نوار ابزار"},
        {"N2", "چاپ"},
        {"N3", "-"},
    };
    for (const auto& it : items)
        widgets::addMenuItem(m, it.name, display::caption(it.persian));
    const QList<QAction*> actions = m->actions();
    // Fatal, because the loop uses the number of actions to index items.
    ASSERT_EQ(actions.size(), std::size(items));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(items[i].name));
        EXPECT_EQ(display::fromScreen(actions[i]->text()), display::caption(items[i].persian));
        EXPECT_EQ(display::decode(display::fromScreen(actions[i]->text())), QString::fromUtf8(items[i].persian));
    }
    delete m;
}

} // namespace
