/*
 * Checks the paged printing widget from its text helpers up to the ink on a rendered page. The
 * helpers for header marks, tabs and line breaking run on plain strings, without a widget. The
 * fixture then fixes a font, sends lines through BeginDoc, NewLine, WriteLine and EndDoc, and the
 * tests read back recorded line tops and page counts, or an image replayed at a chosen dpi. Most
 * expected numbers are pixels at the default 300 dots per inch on a sheet of 210 by 297
 * millimetres, so other defaults would move them.
 */
#include "widgets/page_printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using widgets::HeaderSections;
using widgets::LineSpacing;
using widgets::PageAlignment;
using widgets::TPagePrinter;

TEST(PagePrinterFormats, HeaderAndFooterSections)
{
    // A mark sends the text after it to its section, in whatever order the marks come, and text
    // before any mark goes left. "&lText&r&p : Page" on page 7 gives "Text" on the left and "7 :
    // Page" on the right. An unknown mark and a lone ampersand at the end stay as text.
    const struct {
        const char* format;
        int page;
        HeaderSections expected;
    } cases[] = {
        {"&rTitle", 1, {"", "", "Title"}},
        {"&lText&r&p : Page", 7, {"Text", "", "7 : Page"}},
        {"&cMiddle&lLeft", 2, {"Left", "Middle", ""}},
        {"before any mark", 3, {"before any mark", "", ""}},
        {"&p", 12, {"12", "", ""}},
        {"&x stays&", 1, {"&x stays&", "", ""}},
        {"&R&C&L upper case too", 1, {" upper case too", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::headerSections(QString::fromLatin1(c.format), c.page), c.expected) << c.format;
}

TEST(PagePrinterFormats, TabsExpandToTheNextMultipleOfEight)
{
    // The blanks depend on the column the tab stands in: after "a" it adds 7, after eight letters
    // a full 8, since column 8 is already a multiple. Two tabs after "ab" add 6 and then 8.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"no tabs", "no tabs"},
        {"\t", "        "},
        {"a\tb", "a       b"},
        {"abcdefgh\tx", "abcdefgh        x"},
        {"ab\t\tc", "ab              c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::expandTabs(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(PagePrinterFormats, CutAndWrapByWhatFits)
{
    // Stands in for a font measurement: a string fits when it has at most n characters, so the
    // results don't depend on glyph widths.
    const auto upTo = [](int n) { return [n](const QString& s) { return s.size() <= n; }; };
    const struct {
        int room;
        const char* prefix;
        QStringList wrapped;
    } cases[] = {
        {4, "one ", {"one", "two", "three", "four"}},
        {9, "one two t", {"one two", "three", "four"}},
        {14, "one two three ", {"one two three", "four"}},
        {1, "o", {"one", "two", "three", "four"}}, // at least one character; a long word stands alone
        {100, "one two three four", {"one two three four"}},
    };
    const QString text = QStringLiteral("one two three four");
    for (const auto& c : cases) {
        // The prefix may end inside a word or on a blank, while wrapping breaks only at blanks and
        // drops them. With room for 9 the prefix is "one two t", but the first wrapped line is
        // "one two", and "three four" with its 10 characters no longer fits on one line.
        EXPECT_EQ(widgets::longestFittingPrefix(text, upTo(c.room)), QString::fromLatin1(c.prefix)) << c.room;
        EXPECT_EQ(widgets::wrapAtBlanks(text, upTo(c.room)), c.wrapped) << c.room;
    }
}

class PagePrinter : public ::testing::Test {
protected:
    PagePrinter()
    {
        // The size is set in points, so the pixel height follows from the resolution: 12 / 72 *
        // 300 = 50.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(12);
        prn.setPageFont(f);
    }

    // Writes the lines as the preview does: an advance before each line.
    void write(const QStringList& lines)
    {
        // BeginDoc discards the earlier pages, so a test can call this repeatedly on the same
        // printer, and each result stands for the last call alone.
        prn.BeginDoc();
        for (const QString& l : lines) {
            prn.NewLine();
            prn.WriteLine(l);
        }
        prn.EndDoc();
    }

    // The page at `dpi`, white with its ink.
    QImage render(int page, int dpi)
    {
        // Scales from printer pixels to the wanted dpi: at 75 the page of 2480 by 3508 becomes 620
        // by 877.
        const QSize size = prn.pagePixels() * (qreal(dpi) / prn.resolution());
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        prn.playPage(p, page, dpi);
        return img;
    }

    // The leftmost and rightmost inked columns between two rows.
    static std::pair<int, int> inkColumns(const QImage& img, int top, int bottom)
    {
        // With no ink these starting values remain, so right < left tells the caller that the rows
        // are blank. The bottom row is excluded, and both bounds are clamped to the image.
        int left = img.width(), right = -1;
        for (int y = std::max(0, top); y < std::min(img.height(), bottom); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }

    TPagePrinter prn;
};

TEST_F(PagePrinter, GeometryInMillimetresAtPrinterResolution)
{
    // Millimetres become pixels by / 25.4 * 300, rounded: 210 gives 2480.3, so 2480, and 297 gives
    // 3507.9, so 3508. The tolerance of 0.5 on the right and bottom edges allows for either the
    // rounded or the unrounded size.
    EXPECT_EQ(prn.resolution(), 300);
    EXPECT_EQ(prn.pagePixels(), QSize(2480, 3508)); // 210 by 297 millimetres
    const QRectF area = prn.textArea();
    EXPECT_DOUBLE_EQ(area.left(), 300);             // 25.4 millimetres
    EXPECT_DOUBLE_EQ(area.top(), 300);
    EXPECT_NEAR(area.right(), 2480 - 300, 0.5);
    EXPECT_NEAR(area.bottom(), 3508 - 300, 0.5);
    prn.setLandscape(true);
    EXPECT_EQ(prn.pagePixels(), QSize(3508, 2480));
    // The size is passed upright and the landscape setting made before it still holds: 279
    // millimetres at 600 dots per inch are 6590.6 pixels, now the width.
    prn.setDevice(600, QSizeF(216, 279));
    EXPECT_EQ(prn.pagePixels(), QSize(6591, 5102)); // 279 by 216 millimetres, landscape
}

TEST_F(PagePrinter, LineHeightIsTheFontHeightTimesTheSpacing)
{
    // 12 points at 300 dots per inch are 50 pixels.
    const struct {
        LineSpacing spacing;
        qreal height;
    } cases[] = {{LineSpacing::Half, 25}, {LineSpacing::Single, 50}, {LineSpacing::SingleAndAHalf, 75},
                 {LineSpacing::Double, 100}};
    for (const auto& c : cases) {
        prn.lineSpacing = c.spacing;
        EXPECT_DOUBLE_EQ(prn.lineHeight(), c.height) << int(c.spacing);
    }
}

TEST_F(PagePrinter, EachWrittenLineStandsOneEmptyLineBelowTheLast)
{
    write({QStringLiteral("heading"), QStringLiteral("text")});
    ASSERT_EQ(prn.PageCount(), 1);
    const qreal top = prn.textArea().top(), lh = prn.lineHeight();
    // NewLine and WriteLine each move down by one line. The first text therefore stands at 300 +
    // 50 = 350 and the second at 450, a pitch of two line heights that the page counts further
    // down rest on.
    const std::vector<qreal> expected = {top + lh, top + 3 * lh};
    EXPECT_EQ(prn.lineTops(1), expected);
    EXPECT_EQ(prn.CurrentPage(), 1);
}

TEST_F(PagePrinter, PagesBreakBeforeTheBottomOfTheTextArea)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    write(lines);
    const qreal bottom = prn.textArea().bottom(), lh = prn.lineHeight();
    int written = 0;
    for (int page = 1; page <= prn.PageCount(); ++page) {
        for (qreal t : prn.lineTops(page)) {
            // The comparison is strict: a line whose bottom would just touch the edge of the area
            // belongs on the next page.
            EXPECT_LT(t + lh, bottom) << page;
            EXPECT_GE(t, prn.textArea().top()) << page;
        }
        written += int(prn.lineTops(page).size());
    }
    EXPECT_EQ(written, 100);
    // Lines every 100 pixels from 350; the last whose bottom stays above 3208 is at 3150.
    EXPECT_EQ(prn.lineTops(1).size(), 29u);
    // Three pages of 29 lines take 87, and the remaining 13 go on a fourth.
    EXPECT_EQ(prn.PageCount(), 4);
}

TEST_F(PagePrinter, AFullLastPageLeavesNoBlankSheetBehind)
{
    // 29 lines fill a page; the advance after the last one starts no page of its own.
    const struct {
        int lines;
        int pages;
    } cases[] = {{28, 1}, {29, 1}, {30, 2}, {58, 2}, {59, 3}};
    // The counts straddle the page boundaries at 29 and 58. The last page must also hold a line,
    // which catches a break made too early even where the count alone might not explain it.
    for (const auto& c : cases) {
        write(QStringList(c.lines, QStringLiteral("x")));
        EXPECT_EQ(prn.PageCount(), c.pages) << c.lines;
        EXPECT_FALSE(prn.lineTops(prn.PageCount()).empty()) << c.lines;
    }
    // A page asked for explicitly stays, though nothing is written on it.
    prn.BeginDoc();
    prn.NewPage();
    prn.EndDoc();
    // One page is the document's first and the other is the requested one. Dropping every empty
    // last page in EndDoc would lose it.
    EXPECT_EQ(prn.PageCount(), 2);
}

TEST_F(PagePrinter, ALongLineIsCutWithoutWrappingAndBrokenAtBlanksWithIt)
{
    QString longLine;
    for (int i = 0; i < 60; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    // The same text of about 400 characters is far wider than the area, so the two settings must
    // differ: cut off, it leaves one recorded line top, and wrapped, it leaves one for each piece.
    for (bool wrap : {false, true}) {
        prn.WordWrap = wrap;
        write({longLine.trimmed()});
        const size_t lines = prn.lineTops(1).size();
        if (wrap)
            EXPECT_GT(lines, 2u);
        else
            EXPECT_EQ(lines, 1u);
    }
}

TEST_F(PagePrinter, AlignmentPlacesTheLineInTheTextArea)
{
    const int dpi = 75;
    const qreal scale = qreal(dpi) / prn.resolution();
    const QRectF area = prn.textArea();
    // The line starts one line height below the area's top because of the advance before it. At 75
    // dpi that makes rows 87 to 99 the ones to search.
    const qreal top = area.top() + prn.lineHeight();
    for (PageAlignment a : {PageAlignment::Right, PageAlignment::Left, PageAlignment::Centre}) {
        prn.Alignment = a;
        write({QStringLiteral("Short")});
        const QImage img = render(1, dpi);
        const auto [left, right] = inkColumns(img, int(top * scale), int((top + prn.lineHeight()) * scale));
        // Stops on a blank strip, whose placeholder columns would make the position checks below
        // meaningless.
        ASSERT_GE(right, left) << int(a);
        const qreal areaLeft = area.left() * scale, areaRight = area.right() * scale;
        if (a == PageAlignment::Right)
            EXPECT_NEAR(right, areaRight, 4) << "right";
        else if (a == PageAlignment::Left)
            EXPECT_NEAR(left, areaLeft, 4) << "left";
        else
            EXPECT_NEAR((left + right) / 2.0, (areaLeft + areaRight) / 2, 4) << "centre";
    }
}

TEST_F(PagePrinter, RulesAboveAndBelowTheTextAreaAndTheFormatsInTheMargins)
{
    prn.FriendlyHeader = QStringLiteral("&rHEAD");
    prn.FriendlyFooter = QStringLiteral("&lFOOT&r&p");
    // Gives the header and footer the fixture's font, so their side bearings don't depend on other
    // font defaults.
    prn.HeaderFont = prn.FooterFont = prn.pageFont();
    // With no lines written there is still one page, and its ink comes from the rules, header and
    // footer alone.
    write({});
    const int dpi = 300; // the rules are 2 pixels thick: at printer resolution
    const QImage img = render(1, dpi);
    const qreal scale = qreal(dpi) / prn.resolution();
    const QRectF area = prn.textArea();
    // 1.5875 millimetres are 18.75 pixels here. The upper rule is looked for around 300 - 18.75 -
    // 1 = 280.25, in rows 279 to 281, a band that leaves room for rounding.
    const qreal offset = 1.5875 / 25.4 * prn.resolution();
    // A rule across the area, extended by the offset, at the offset above and below it.
    for (qreal y : {area.top() - offset - 1, area.bottom() + offset + 1}) {
        const auto [left, right] = inkColumns(img, int(y * scale) - 1, int(y * scale) + 2);
        EXPECT_NEAR(left, (area.left() - offset) * scale, 2) << y;
        EXPECT_NEAR(right, (area.right() + offset) * scale, 2) << y;
    }
    // The header in the top margin at the right, the footer's two sections in the bottom margin.
    const auto [hl, hr] = inkColumns(img, 0, int((area.top() - offset) * scale) - 2);
    // Within a millimetre: glyphs keep a little side bearing.
    EXPECT_NEAR(hr, area.right() * scale, 12);
    // Even the leftmost ink lies right of the centre, so nothing was drawn in the left or middle
    // section.
    EXPECT_GT(hl, area.center().x() * scale);
    // Starts 3 rows further down to skip the lower rule, which spans the whole width and would
    // hide where the footer's sections begin and end.
    const auto [fl, fr] = inkColumns(img, int((area.bottom() + offset) * scale) + 3, img.height());
    EXPECT_NEAR(fl, area.left() * scale, 12);
    EXPECT_NEAR(fr, area.right() * scale, 12);
}

TEST_F(PagePrinter, GoToPageStaysWithinThePages)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("x");
    write(lines);
    ASSERT_EQ(prn.PageCount(), 3);
    const struct {
        int go;
        int current;
    } cases[] = {{2, 2}, {0, 2}, {4, 2}, {3, 3}, {-1, 3}, {1, 1}};
    // The cases run in order, each from the page the last one left. A number outside 1 to 3
    // changes nothing, so 0 and 4 stay on page 2 and -1 stays on page 3.
    for (const auto& c : cases) {
        prn.GoToPage(c.go);
        EXPECT_EQ(prn.CurrentPage(), c.current) << c.go;
    }
}

TEST_F(PagePrinter, BeginningADocumentDiscardsThePreviousPages)
{
    write({QStringLiteral("a"), QStringLiteral("b")});
    prn.BeginDoc();
    // No page exists yet at this point; EndDoc still leaves one empty page, so a finished document
    // is never without a page.
    EXPECT_EQ(prn.PageCount(), 0);
    prn.EndDoc();
    EXPECT_EQ(prn.PageCount(), 1);
    EXPECT_TRUE(prn.lineTops(1).empty());
}

TEST_F(PagePrinter, ZoomToTheAreaPicksTheTighterFit)
{
    // The area is wider than high and the page higher than wide, so the height is the tighter
    // limit and the page zoom must equal the height zoom.
    prn.resize(600, 400);
    prn.zoomTo(widgets::ZoomTo::Width);
    const int byWidth = prn.ZoomPercent();
    prn.zoomTo(widgets::ZoomTo::Height);
    const int byHeight = prn.ZoomPercent();
    prn.zoomTo(widgets::ZoomTo::Page);
    EXPECT_LT(byHeight, byWidth); // a portrait page in a wide area
    EXPECT_EQ(prn.ZoomPercent(), byHeight);
    // At the width zoom the page and its shadow fit across the area.
    const qreal shown = prn.pagePixels().width() * byWidth / 100.0 * prn.logicalDpiX() / prn.resolution();
    // Dividing by the printer resolution gives inches, and the logical dpi turns them into screen
    // pixels. At 96 dpi the full page is 793.6 pixels wide, so 64 to 75 percent pass; the lower
    // bound catches a zoom that fits but wastes the width.
    EXPECT_LE(shown, 600);
    EXPECT_GT(shown, 500);
}

} // namespace
