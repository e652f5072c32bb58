// The stand-in fonts in the program folder: every code of the layout has a real glyph in
// every family, marks have no advance and sit over the glyph that follows them.
#include "display/display_text.h"
#include "display/layout_tables.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>

namespace {

using namespace display::layout;

class StandInFonts : public testing::Test {
protected:
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }

    // Gives the font Qt really chose for the family, which is why its family name has to be
    // checked before its glyphs say anything about that family.
    static QRawFont raw(const QString& family)
    {
        return QRawFont::fromFont(display::displayFont(family, 40));
    }

    // The code goes through toScreen first, since the font knows the screen characters and not the
    // display codes. The result 0 stands for the missing glyph.
    static quint32 glyphOf(const QRawFont& font, int code)
    {
        const QString s = display::toScreen(QByteArray(1, char(code)));
        const QList<quint32> g = font.glyphIndexesForString(s);
        return g.isEmpty() ? 0 : g.first();
    }
};

TEST_F(StandInFonts, EachFamilyIsItself)
{
    for (const QString& family : display::displayFamilies()) {
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
        // hasFamily only tells that the name is known, whereas QFontInfo tells which family a
        // request for it ends up with.
        EXPECT_EQ(QFontInfo(display::displayFont(family, 12)).family(), family) << family.toStdString();
    }
}

TEST_F(StandInFonts, EveryCodeHasARealGlyphInEveryFamily)
{
    for (const QString& family : display::displayFamilies()) {
        const QRawFont font = raw(family);
        ASSERT_TRUE(font.isValid()) << family.toStdString();
        ASSERT_EQ(font.familyName(), family);
        for (int code = 0; code < 256; ++code) {
            const Role role = kCodes[code].role;
            // Codes with these two roles have nothing to draw, so the fonts need no character for
            // them.
            if (role == Role::None || role == Role::Control)
                continue;
            const QChar ch = display::toScreen(QByteArray(1, char(code)))[0];
            EXPECT_TRUE(font.supportsCharacter(ch)) << family.toStdString() << " code " << code;
            if (role == Role::Space || role == Role::Marker)   // markers draw nothing: font_ink_test.cpp
                continue;
            const quint32 g = glyphOf(font, code);
            // Two different gaps are caught: a character that leads to the missing glyph, and a
            // glyph of its own that has no outline.
            EXPECT_NE(g, 0u) << family.toStdString() << " code " << code;
            EXPECT_FALSE(font.pathForGlyph(g).isEmpty()) << family.toStdString() << " code " << code << " draws nothing";
        }
    }
}

TEST_F(StandInFonts, MarksHaveNoAdvanceAndSitOverTheNextGlyph)
{
    for (const QString& family : display::displayFamilies()) {
        const QRawFont font = raw(family);
        // The narrowest letter a mark can sit on.
        qreal narrowest = 1e9;
        for (int code = 0x80; code < 256; ++code) {
            if (kCodes[code].role != Role::Letter)
                continue;
            const quint32 g = glyphOf(font, code);
            narrowest = std::min(narrowest, font.advancesForGlyphIndexes(QList<quint32>{g}).first().x());
        }
        // A mark's code stands before that of its letter. With an advance of 0 the pen does not
        // move, and the letter is drawn from the same origin. Ink centred between 0 and the
        // narrowest letter's advance therefore lies within the width of every letter that can
        // follow.
        for (int code = 'a'; code <= 'r'; ++code) {
            const quint32 g = glyphOf(font, code);
            EXPECT_EQ(font.advancesForGlyphIndexes(QList<quint32>{g}).first().x(), 0.0)
                << family.toStdString() << " mark " << char(code);
            const QRectF ink = font.pathForGlyph(g).boundingRect();
            const qreal centre = ink.center().x();
            EXPECT_GT(centre, 0.0) << family.toStdString() << " mark " << char(code);
            EXPECT_LT(centre, narrowest) << family.toStdString() << " mark " << char(code);
        }
        // Letters do advance.
        for (int code : {146, 144, 242, 222})
            EXPECT_GT(font.advancesForGlyphIndexes(QList<quint32>{glyphOf(font, code)}).first().x(), 0.0)
                << family.toStdString() << " code " << code;
    }
}

// Latin digits are about equally tall, so a font that drew them for these codes would fail the
// comparison of heights.
TEST_F(StandInFonts, AsciiDigitsDrawAsPersianDigits)
{
    const QRawFont font = raw("VELMTRAFIC");
    const QRectF persianFour = font.pathForGlyph(glyphOf(font, '4')).boundingRect();
    const QRectF persianZero = font.pathForGlyph(glyphOf(font, '0')).boundingRect();
    // The Persian zero is a small dot, far smaller than the digit four.
    EXPECT_LT(persianZero.height() * 2, persianFour.height());
}

} // namespace
