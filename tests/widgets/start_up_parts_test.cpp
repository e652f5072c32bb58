// Parts that put off their costly work until they are first shown or used.
#include "widgets/app_style.h"
#include "widgets/font_family_box.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QSignalSpy>

#include <functional>

namespace {

// An empty list, seen as a count of 0, shows that the families have not been read yet. The second
// half checks that the late filling neither changes the box's font nor passes for a choice by the
// user.
TEST(FontFamilyBox, ListsTheFamiliesOnlyWhenFirstUsedAndReportsChoices)
{
    const QStringList families = QFontDatabase::families();
    // The first and last family must differ, or choosing the last one below would change nothing
    // and send no signal.
    ASSERT_GE(families.size(), 2);
    struct Case {
        const char* name;
        std::function<void(widgets::FontFamilyBox&)> firstUse;
    } cases[] = {
        {"popup", [](widgets::FontFamilyBox& b) { b.showPopup(); b.hidePopup(); }},
        {"shown", [](widgets::FontFamilyBox& b) { b.show(); }},
        {"asked for a font", [&](widgets::FontFamilyBox& b) { b.setCurrentFont(QFont(families.last())); }},
    };
    for (const Case& c : cases) {
        // A new box for each case, since a box can be used for the first time only once.
        widgets::FontFamilyBox box;
        EXPECT_EQ(box.count(), 0) << c.name << ": filled when made";
        c.firstUse(box);
        EXPECT_EQ(box.count(), families.size()) << c.name;
    }

    widgets::FontFamilyBox box;
    // The box's own font is set before its first use. The spy is in place before the list is
    // filled, so a signal sent by the filling itself would be counted.
    box.setFont(QFont(families.first()));
    QSignalSpy changes(&box, &widgets::FontFamilyBox::currentFontChanged);
    box.setCurrentFont(QFont(families.first()));
    EXPECT_EQ(box.currentFont().family(), families.first()) << "starts on its own font";
    EXPECT_EQ(changes.count(), 0) << "filling is no choice";
    box.setCurrentFont(QFont(families.last()));
    EXPECT_EQ(box.currentFont().family(), families.last());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().value<QFont>().family(), families.last());
    // A family that is not installed: the one the system would draw instead.
    box.setCurrentFont(QFont(QStringLiteral("No Such Family Anywhere")));
    EXPECT_TRUE(families.contains(box.currentFont().family())) << box.currentFont().family().toStdString();
}

// The style hands out the standard title bar pictures unread, and they draw
// as the desktop style's own.
TEST(AppStyle, StandardTitleBarPicturesDrawAsTheDesktopStyles)
{
    widgets::AppStyle style;
    // Two title bar pictures and two of other kinds, which must match the base style as well.
    for (QStyle::StandardPixmap sp : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarCloseButton,
                                      QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_DialogOkButton}) {
        const QIcon mine = style.standardIcon(sp);
        const QIcon base = style.baseStyle()->standardIcon(sp);
        // Two null icons would give equal empty images, so the comparison means something only
        // after this check.
        ASSERT_FALSE(mine.isNull()) << sp;
        EXPECT_EQ(mine.pixmap(16, 16).toImage(), base.pixmap(16, 16).toImage()) << sp;
        EXPECT_EQ(mine.pixmap(16, 16, QIcon::Disabled).toImage(), base.pixmap(16, 16, QIcon::Disabled).toImage()) << sp;
    }
}

} // namespace
