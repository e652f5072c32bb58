// Marks drawn by Qt's shaper with the stand-in fonts sit at their letter's height: a
// mark comes before its letter in the codes, and the font moves it onto that letter.
#include "display/display_text.h"
#include "display/layout_tables.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

namespace {

using namespace display::layout;

constexpr qreal kPixels = 60;

struct Drawn {
    QRectF markInk;
    QPainterPath base;   // the letter's outline where it is drawn
};

// A mark code then a letter code, laid out as the program draws display-font text.
Drawn layOut(const QString& family, char mark, int letter)
{
    QFont font = display::displayFont(family, 0);
    font.setPixelSize(int(kPixels));
    QTextLayout layout(display::toScreen(QByteArray(1, mark) + char(letter)), font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawn d;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 2)
        return d;
    const QGlyphRun& run = runs[0];
    const QRawFont raw = run.rawFont();
    d.markInk = raw.pathForGlyph(run.glyphIndexes()[0]).boundingRect().translated(run.positions()[0]);
    d.base = raw.pathForGlyph(run.glyphIndexes()[1]).translated(run.positions()[1]);
    return d;
}

class MarkPosition : public testing::Test {
protected:
    static void SetUpTestSuite() { display::loadDisplayFonts(QCoreApplication::applicationDirPath()); }
};

TEST_F(MarkPosition, AVowelSitsLowerOverAShortLetterThanOverAlef)
{
    // Fatha, damma, sukun and shadda over short letters (beh, seen, meem joined) and
    // over the free-standing and the joined alef-tall letters.
    struct Case {
        char mark;
        int shortLetter, tallLetter;
    };
    const Case cases[] = {{'a', 147, 144}, {'b', 147, 144}, {'h', 147, 144}, {'g', 168, 144}, {'a', 245, 243}};
    for (const QString& family : display::displayFamilies()) {
        for (const Case& c : cases) {
            const Drawn overShort = layOut(family, c.mark, c.shortLetter);
            const Drawn overTall = layOut(family, c.mark, c.tallLetter);
            ASSERT_FALSE(overShort.markInk.isEmpty()) << family.toStdString();
            // y grows downwards: lower on the line is a larger top.
            EXPECT_GT(overShort.markInk.top() - overTall.markInk.top(), kPixels * 0.08)
                << family.toStdString() << " mark " << c.mark << " over " << c.shortLetter << " and "
                << c.tallLetter;
        }
    }
}

// Every letter code, with a mark above and one below: the mark clears its letter's ink
// under it and stays close to it, over the letter's own width.
TEST_F(MarkPosition, MarksClearTheirLetterAndStayNearIt)
{
    int checked = 0;
    for (const QString& family : display::displayFamilies()) {
        for (int code = 0x80; code < 256; ++code) {
            if (kCodes[code].role != Role::Letter && kCodes[code].role != Role::Ligature)
                continue;
            for (const char mark : {'a', 'c'}) {
                const Drawn d = layOut(family, mark, code);
                ASSERT_FALSE(d.markInk.isEmpty()) << family.toStdString() << " code " << code;
                const std::string what = family.toStdString() + " mark " + mark + " on code " + std::to_string(code);
                const QRectF letter = d.base.boundingRect();
                EXPECT_GT(d.markInk.center().x(), letter.left()) << what;
                EXPECT_LT(d.markInk.center().x(), letter.right()) << what;
                // The letter's ink in the strip under (or over) the mark.
                const QRectF strip(d.markInk.left(), letter.top() - 1, d.markInk.width(), letter.height() + 2);
                QPainterPath stripPath;
                stripPath.addRect(strip);
                const QRectF under = d.base.intersected(stripPath).boundingRect();
                if (under.isEmpty())
                    continue;
                ++checked;
                if (mark == 'a') {
                    EXPECT_LE(d.markInk.bottom(), under.top() + 1) << what << " touches its letter";
                    EXPECT_GT(d.markInk.bottom(), under.top() - kPixels * 0.3) << what << " floats";
                } else {
                    EXPECT_GE(d.markInk.top(), under.bottom() - 1) << what << " touches its letter";
                    EXPECT_LT(d.markInk.top(), under.bottom() + kPixels * 0.3) << what << " floats";
                }
            }
        }
    }
    EXPECT_GT(checked, 10 * 150);
}

} // namespace
