#pragma once
// What a test expects of one display family after the fonts are loaded: where its font
// came from, its screen form, and the vendor id of the font Qt really draws it with.
#include "display/display_text.h"
#include "display/font_sources.h"

#include <gtest/gtest.h>

#include <QRawFont>

struct FamilyCase {
    QString family;
    display::FontOrigin origin;
    display::ScreenForm form;
    QByteArray vendor;
};

inline void expectFamily(const FamilyCase& c)
{
    SCOPED_TRACE(c.family.toStdString());
    const display::FamilyFont f = display::familyFont(c.family);
    EXPECT_EQ(f.origin, c.origin);
    EXPECT_EQ(f.form, c.form);
    const QRawFont used = QRawFont::fromFont(display::displayFont(c.family, 12));
    ASSERT_TRUE(used.isValid());
    EXPECT_EQ(used.familyName(), c.family);
    EXPECT_EQ(used.fontTable("OS/2").mid(58, 4), c.vendor);
}
