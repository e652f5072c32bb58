// What each stand-in font draws, code by code: letters with ink and width, the marker
// letters of marked text with neither (they stay in the text, unseen).
#include "display/display_text.h"
#include "display/layout_tables.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>

#include <cstring>

namespace {

using namespace display::layout;

class FontInk : public testing::Test {
protected:
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }

    static QString screen(const QByteArray& codes) { return display::toScreen(codes); }
    // A plain char also ends up here by promotion to int, which is how the tests pass a single
    // marker or capital letter.
    static QString screen(int code) { return screen(QByteArray(1, char(code))); }

    static quint32 glyphOf(const QRawFont& font, int code)
    {
        const QList<quint32> g = font.glyphIndexesForString(screen(code));
        return g.isEmpty() ? 0 : g.first();
    }
};

const char kMarkers[] = "IJWGYQRVAEMF";

TEST_F(FontInk, MarkerLettersTakeNoWidthAndDrawNothing)
{
    ASSERT_EQ(std::strlen(kMarkers), 12u);
    for (const QString& family : display::displayFamilies()) {
        const QFontMetricsF fm(display::displayFont(family, 20));
        const QRawFont raw = QRawFont::fromFont(display::displayFont(family, 40));
        for (const char* m = kMarkers; *m; ++m) {
            ASSERT_EQ(kCodes[std::uint8_t(*m)].role, Role::Marker) << *m;
            // Width and ink are checked separately because either alone could disturb the text: an
            // advance would push the words apart, and an outline would show up between them.
            EXPECT_EQ(fm.horizontalAdvance(screen(*m)), 0.0) << family.toStdString() << " " << *m;
            const quint32 g = glyphOf(raw, *m);
            EXPECT_NE(g, 0u) << family.toStdString() << " " << *m << " must not fall back to the missing glyph";
            EXPECT_TRUE(raw.pathForGlyph(g).isEmpty()) << family.toStdString() << " " << *m << " draws ink";
        }
    }
}

TEST_F(FontInk, MarkedWordsAreAsWideAsUnmarkedOnes)
{
    // Display-font texts with marker letters around words, and the same without them.
    const char* const kTexts[] = {
        "کتاب روی میز است",
        "سلام بر دوستان خوب",
        "ذَهَبَ الوَلَدُ إِلَى المَدْرَسَةِ",
        "شب آرام بود و ماه در آسمان",
    };
    for (const QString& family : display::displayFamilies()) {
        const QFontMetricsF fm(display::displayFont(family, 20));
        for (const char* t : kTexts) {
            const QByteArray plain = display::encode(QString::fromUtf8(t));
            // Each pair of markers around one word, every word marked.
            QByteArray marked;
            int pair = 0;
            // The text is split after encoding, so the words are already in visual order, the
            // leftmost first.
            for (const QByteArray& word : plain.split(' ')) {
                if (!marked.isEmpty())
                    marked += ' ';
                const char begin = kMarkers[(2 * pair) % 12], end = kMarkers[(2 * pair + 1) % 12];
                // The end marker goes to the left of the word and the beginning marker to the
                // right, because the word is read from right to left while its codes run from left
                // to right.
                marked += QByteArray(1, end) + word + QByteArray(1, begin);
                ++pair;
            }
            // Each word gains two codes and the blanks are put back, so a text of four words must
            // grow by exactly 8.
            ASSERT_EQ(marked.size(), plain.size() + 2 * pair);
            EXPECT_GT(fm.horizontalAdvance(screen(plain)), 0.0);
            // The small tolerance allows for rounding when the advances are added up.
            EXPECT_NEAR(fm.horizontalAdvance(screen(marked)), fm.horizontalAdvance(screen(plain)), 0.01)
                << family.toStdString() << ": " << t;
        }
    }
}

TEST_F(FontInk, OtherLatinCapitalsKeepTheirWidth)
{
    for (const QString& family : display::displayFamilies()) {
        const QFontMetricsF fm(display::displayFont(family, 20));
        for (char c = 'A'; c <= 'Z'; ++c) {
            // These are the 14 capitals that are not markers. They must stay visible as ordinary
            // Latin letters, so a font that emptied all capitals would pass the marker test but
            // fail here.
            if (std::strchr(kMarkers, c))
                continue;
            ASSERT_EQ(kCodes[std::uint8_t(c)].role, Role::Ascii) << c;
            EXPECT_GT(fm.horizontalAdvance(screen(c)), 2.0) << family.toStdString() << " " << c;
        }
    }
}

TEST_F(FontInk, EveryLetterCodeHasInkAndWidth)
{
    int letters = 0;
    for (const QString& family : display::displayFamilies()) {
        const QRawFont raw = QRawFont::fromFont(display::displayFont(family, 40));
        ASSERT_TRUE(raw.isValid()) << family.toStdString();
        for (int code = 0; code < 256; ++code) {
            const Role role = kCodes[code].role;
            // These roles need both ink and an advance. Marks are let through as well, but they
            // need ink and no advance; any other role is skipped.
            const bool drawnWithWidth = role == Role::Letter || role == Role::Ligature || role == Role::Tatweel
                                        || role == Role::Digit || role == Role::Punct || role == Role::Substitute;
            if (!drawnWithWidth && role != Role::Mark)
                continue;
            const quint32 g = glyphOf(raw, code);
            ASSERT_NE(g, 0u) << family.toStdString() << " code " << code;
            const qreal advance = raw.advancesForGlyphIndexes(QList<quint32>{g}).first().x();
            const QRectF ink = raw.pathForGlyph(g).boundingRect();
            // The area is that of the box around the outline, so an empty glyph gives 0, and so
            // does a line without thickness.
            EXPECT_GT(ink.width() * ink.height(), 1.0) << family.toStdString() << " code " << code << " has no ink";
            if (role == Role::Mark) {
                EXPECT_EQ(advance, 0.0) << family.toStdString() << " mark " << code;
            } else {
                EXPECT_GT(advance, 2.0) << family.toStdString() << " code " << code << " has no width";
                // The comparison adds 1 for a letter and 0 for any other role.
                letters += role == Role::Letter;
            }
        }
    }
    // The sum runs over all families. It makes the test fail if the family list or the code table
    // came back nearly empty and the loops had checked next to nothing.
    EXPECT_GT(letters, 10 * 80);
}

TEST_F(FontInk, TatweelDrawsABarOnTheLine)
{
    for (const QString& family : display::displayFamilies()) {
        const QRawFont raw = QRawFont::fromFont(display::displayFont(family, 40));
        // Code 131 is the tatweel, the bar that lengthens the join between two letters.
        const quint32 g = glyphOf(raw, 131);
        const QRectF ink = raw.pathForGlyph(g).boundingRect();
        const qreal advance = raw.advancesForGlyphIndexes(QList<quint32>{g}).first().x();
        // Wider than tall, about as wide as it advances, and near the baseline (y grows down).
        EXPECT_GT(ink.width(), ink.height()) << family.toStdString();
        // A bar much shorter than its advance would leave visible gaps in a lengthened word.
        EXPECT_GE(ink.width(), advance * 0.9) << family.toStdString();
        // The baseline is at y = 0, so these two limits keep the bar within one x-height below and
        // above it.
        EXPECT_LT(ink.bottom(), raw.xHeight()) << family.toStdString();
        EXPECT_GT(ink.top(), -raw.xHeight()) << family.toStdString();
    }
}

} // namespace
