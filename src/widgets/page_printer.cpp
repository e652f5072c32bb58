/*
 * Lays out lines of text as pages, records each page as a QPicture in printer pixels, and plays
 * the pictures back on the screen or a printer. BeginDoc fixes the text area, font and line
 * height; WriteLine fits and places text, breaking pages as it goes; EndDoc stores the last page
 * and shows page 1. A document is open while m_painter exists, and the writing calls do nothing
 * otherwise. Screen and print both go through playScaled, so line breaks are the same on each.
 */
#include "widgets/page_printer.h"

#include "widgets/theme.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPaintEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace widgets {

// Text goes to the left section until a code switches it; codes match in either case. With page 3,
// "Page &P&RTitle" gives left "Page 3" and right "Title".
HeaderSections headerSections(const QString& format, int page)
{
    HeaderSections out;
    QString* section = &out.left;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('&') && i + 1 < format.size()) {
            const QChar code = format[i + 1].toLower();
            QString* next = code == QLatin1Char('l')   ? &out.left
                            : code == QLatin1Char('c') ? &out.centre
                            : code == QLatin1Char('r') ? &out.right
                                                       : nullptr;
            if (next) {
                section = next;
                ++i;
                continue;
            }
            // An "&" before any other character, or at the very end, falls through and is kept as
            // text.
            if (code == QLatin1Char('p')) {
                *section += QString::number(page);
                ++i;
                continue;
            }
        }
        *section += c;
    }
    return out;
}

// Pads to the next multiple of tabSize, which must not be 0. With tabSize 4, "ab\tc" gets two
// blanks, so c lands at index 4.
QString expandTabs(const QString& text, int tabSize)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QString out;
    for (QChar c : text) {
        if (c != QLatin1Char('\t')) {
            out += c;
            continue;
        }
        // The do loop adds at least one blank, so a tab that already stands on a stop moves a full
        // tabSize on.
        do
            out += QLatin1Char(' ');
        while (out.size() % tabSize != 0);
    }
    return out;
}

// Binary search, so fits must hold for every prefix shorter than one that fits. With 10 characters
// of which 6 fit, it tries 6, 8 and 7, then returns 6. One character comes back even if it does
// not fit, so the result is empty only for empty text.
QString longestFittingPrefix(const QString& text, const std::function<bool(const QString&)>& fits)
{
    // The longest length known to fit, and the shortest known not to.
    qsizetype good = 1, bad = text.size() + 1;
    while (bad - good > 1) {
        const qsizetype mid = (good + bad) / 2;
        if (fits(text.left(mid)))
            good = mid;
        else
            bad = mid;
    }
    return text.left(good);
}

// Fills each piece with as many words as fit. Runs of blanks shrink to one and leading blanks
// vanish.
QStringList wrapAtBlanks(const QString& text, const std::function<bool(const QString&)>& fits)
{
    QStringList pieces;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A first word is taken without asking fits, so a word wider than the line gets a piece of
        // its own, unbroken.
        if (line.isEmpty() || fits(longer)) {
            line = longer;
            continue;
        }
        pieces << line;
        line = word;
    }
    // Text of blanks only still yields one empty piece, so the caller writes an empty line instead
    // of none.
    if (!line.isEmpty() || pieces.isEmpty())
        pieces << line;
    return pieces;
}

TPagePrinter::TPagePrinter(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Prn"));
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, theme::panelColour());
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    m_font = QFont(theme::textFont());
    m_font.setPointSizeF(24); // 32 pixels on the screen
}

TPagePrinter::~TPagePrinter()
{
    // The painter draws into m_open, so it must end while that picture still exists.
    if (m_painter)
        m_painter->end();
}

void TPagePrinter::setPageFont(const QFont& font)
{
    // A font sized in pixels reports no positive point size; it is converted at 96 pixels per
    // inch, so 32 pixels become 24 points. A font with neither size gets 12.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    m_font = font;
    m_font.setPointSizeF(points > 0 ? points : 12);
}

void TPagePrinter::setFontPointSize(qreal points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

// Call this before BeginDoc: an open document keeps the text area, font and line height worked out
// there, while the decorations are measured anew as each page finishes.
void TPagePrinter::setDevice(int dotsPerInch, const QSizeF& portraitMillimetres)
{
    m_dpi = dotsPerInch > 0 ? dotsPerInch : 300;
    m_portraitMm = portraitMillimetres;
    updateScrollBars();
}

void TPagePrinter::useDevice(const QPrinter& printer)
{
    QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The size is held as portrait because pagePixels turns it for landscape; a size already lying
    // on its side would be turned twice.
    if (size.width() > size.height())
        size.transpose();
    setDevice(printer.resolution(), size);
}

void TPagePrinter::setLandscape(bool on)
{
    m_landscape = on;
    updateScrollBars();
}

QSize TPagePrinter::pagePixels() const
{
    QSizeF mmSize = m_portraitMm;
    if (m_landscape)
        mmSize.transpose();
    return QSize(qRound(mm(mmSize.width())), qRound(mm(mmSize.height())));
}

QRectF TPagePrinter::textArea() const
{
    const QSize page = pagePixels();
    return QRectF(QPointF(mm(MarginLeft), mm(MarginTop)),
                  QPointF(page.width() - mm(MarginRight), page.height() - mm(MarginBottom)));
}

QFont TPagePrinter::deviceFont(const QFont& font) const
{
    QFont f = font;
    // A pixel size makes the font independent of the resolution of whatever the painter draws on.
    // 24 points at 300 dots per inch are 100 pixels.
    f.setPixelSize(std::max(1, qRound(fontPixels(font))));
    return f;
}

qreal TPagePrinter::fontPixels(const QFont& font) const
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    return points * m_dpi / 72.0;
}

qreal TPagePrinter::lineHeight() const
{
    static constexpr qreal kFactor[] = {0.5, 1.0, 1.5, 2.0};
    return std::round(fontPixels(m_font)) * kFactor[int(lineSpacing)];
}

void TPagePrinter::BeginDoc()
{
    // A document still open is dropped, not finished.
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    m_pages.clear();
    m_lineTops.clear();
    m_lineTexts.clear();
    // With no current page, paintEvent draws an empty sheet until EndDoc.
    m_current = 0;
    m_pageByAdvance = false;
    m_lineHeight = lineHeight();
    // What every line of the document needs, worked out once.
    m_area = textArea();
    m_docFont = deviceFont(m_font);
    m_metrics = std::make_unique<QFontMetricsF>(m_docFont);
    // The cached advances belong to the previous document's font.
    m_advances.clear();
    startPage();
}

// Any earlier painter must already be ended, since m_open is replaced under it. The new painter
// starts with default settings, so font, pen and direction are set for each page.
void TPagePrinter::startPage()
{
    m_open = QPicture();
    m_openTops.clear();
    m_openTexts.clear();
    m_painter = std::make_unique<QPainter>(&m_open);
    m_painter->setLayoutDirection(Qt::LeftToRight);
    m_painter->setFont(m_docFont);
    m_painter->setPen(Qt::black);
    m_y = m_area.top();
}

void TPagePrinter::finishPage()
{
    if (!m_painter)
        return;
    // Decorations go in before the painter ends, as the picture takes nothing more after that.
    // This page is not stored yet, hence the + 1 for its number.
    drawDecorations(*m_painter, PageCount() + 1);
    m_painter->end();
    m_painter.reset();
    // The three lists grow together, so one index finds a page's picture, line tops and line
    // texts.
    m_pages.push_back(m_open);
    m_lineTops.push_back(m_openTops);
    m_lineTexts.push_back(m_openTexts);
}

void TPagePrinter::NewPage()
{
    if (!m_painter)
        return;
    finishPage();
    startPage();
    // A page asked for by the caller is kept by EndDoc even when blank. NewLine sets the flag
    // again after its own call.
    m_pageByAdvance = false;
}

void TPagePrinter::NewLine()
{
    if (!m_painter)
        return;
    m_y += m_lineHeight;
    // Breaks as soon as the next line would touch the bottom. With lines of 100 in an area from
    // 100 to 1000, the last line starts at 800, because 900 + 100 reaches the bottom.
    if (m_y + m_lineHeight >= m_area.bottom()) {
        NewPage();
        m_pageByAdvance = true;
    }
}

// Without kerning a line is as wide as its characters' advances together,
// which saves shaping every line twice.
qreal TPagePrinter::advance(const QString& text) const
{
    // Kerning shifts characters by their neighbours, so such a font needs the whole text measured.
    if (m_docFont.kerning())
        return m_metrics->horizontalAdvance(text);
    qreal width = 0;
    for (QChar c : text) {
        auto it = m_advances.constFind(c.unicode());
        if (it == m_advances.constEnd())
            it = m_advances.insert(c.unicode(), m_metrics->horizontalAdvance(c));
        width += *it;
    }
    return width;
}

bool TPagePrinter::fits(const QString& text) const
{
    return advance(text) <= m_area.width();
}

// Tabs are expanded first so that the measured text is the drawn text. A line too wide is cut to
// its fitting prefix, the rest being dropped, or with WordWrap split at blanks into several lines.
void TPagePrinter::WriteLine(const QString& text)
{
    if (!m_painter)
        return;
    const QString line = expandTabs(text);
    const qreal width = advance(line);
    if (line.size() <= 1 || width <= m_area.width()) {
        placeLine(line, width);
        return;
    }
    const auto fit = [this](const QString& s) { return fits(s); };
    if (!WordWrap) {
        const QString part = longestFittingPrefix(line, fit);
        placeLine(part, advance(part));
        return;
    }
    for (const QString& piece : wrapAtBlanks(line, fit))
        placeLine(piece, advance(piece));
}

void TPagePrinter::placeLine(const QString& text, qreal width)
{
    const qreal room = m_area.width() - width;
    // With 300 pixels to spare the text starts 300 in for right, 150 for centre and 0 for left.
    const qreal x = Alignment == PageAlignment::Right ? room : Alignment == PageAlignment::Centre ? room / 2 : 0;
    if (m_y + m_lineHeight >= m_area.bottom())
        NewPage();
    // drawText takes the baseline, so the ascent is added to the line's top; the top itself is
    // what is recorded.
    m_painter->drawText(QPointF(m_area.left() + x, m_y + m_metrics->ascent()), text);
    m_openTops.push_back(m_y);
    m_openTexts.push_back(text);
    // Must come last: it may finish the page, which stores the tops and texts recorded just above.
    NewLine();
}

void TPagePrinter::drawDecorations(QPainter& p, int pageNumber) const
{
    const QRectF area = textArea();
    const QSize page = pagePixels();
    p.save();
    // The header is centred between the paper's top edge and the text area, the footer between the
    // text area and the bottom edge.
    drawBand(p, FriendlyHeader, HeaderFont, 0, area.top(), pageNumber);
    drawBand(p, FriendlyFooter, FooterFont, area.bottom(), page.height(), pageNumber);
    if (PageBorders) {
        const qreal offset = mm(PageBorderOffset);
        // 2 pixels at 300 dots per inch, 4 at 600, so the line keeps its thickness on paper.
        const qreal thickness = 2.0 * m_dpi / 300.0;
        // A pen, not a filled box: scaled down on the screen a line stays one pixel wide.
        p.setPen(QPen(Qt::black, thickness, Qt::SolidLine, Qt::FlatCap));
        const qreal left = area.left() - offset, right = area.right() + offset;
        // Half the thickness is added because a pen is centred on its line; the inner edge then
        // lies exactly the offset away from the text area.
        const qreal above = area.top() - offset - thickness / 2, below = area.bottom() + offset + thickness / 2;
        p.drawLine(QPointF(left, above), QPointF(right, above));
        p.drawLine(QPointF(left, below), QPointF(right, below));
    }
    p.restore();
}

void TPagePrinter::drawBand(QPainter& p, const QString& format, const QFont& font, qreal top, qreal bottom,
                            int pageNumber) const
{
    if (format.isEmpty())
        return;
    const HeaderSections s = headerSections(format, pageNumber);
    const QRectF area = textArea();
    const QRectF band(area.left(), top, area.width(), bottom - top);
    p.setFont(deviceFont(font));
    p.setPen(Qt::black);
    const int flags = Qt::AlignVCenter | Qt::TextForceLeftToRight | Qt::TextSingleLine;
    // All three sections share the full width, so long ones can overlap.
    p.drawText(band, flags | Qt::AlignLeft, s.left);
    p.drawText(band, flags | Qt::AlignHCenter, s.centre);
    p.drawText(band, flags | Qt::AlignRight, s.right);
}

void TPagePrinter::EndDoc()
{
    if (!m_painter)
        return;
    // The advance after a page's last line starts a page nothing is written
    // on; it is not printed as a blank sheet.
    if (m_pageByAdvance && m_openTops.empty() && !m_pages.empty()) {
        // With the painter gone, finishPage returns at once and the empty page is not stored.
        m_painter->end();
        m_painter.reset();
    }
    finishPage();
    m_current = 1;
    updateScrollBars();
    // During an update the repaint is left to EndUpdate.
    if (m_updates == 0)
        viewport()->update();
    emit pageChanged(m_current);
}

// Updates nest: painting resumes when EndUpdate has been called as often as BeginUpdate. A surplus
// EndUpdate does nothing.
void TPagePrinter::BeginUpdate()
{
    ++m_updates;
}

void TPagePrinter::EndUpdate()
{
    if (m_updates > 0 && --m_updates == 0)
        viewport()->update();
}

void TPagePrinter::GoToPage(int page)
{
    // A page out of range is ignored, and pageChanged is sent only for a real change.
    if (page < 1 || page > PageCount() || page == m_current)
        return;
    m_current = page;
    viewport()->update();
    emit pageChanged(m_current);
}

// Pages count from 1 here and in lineTops and lineTexts; the number must lie between 1 and
// PageCount().
const QPicture& TPagePrinter::page(int number) const
{
    return m_pages.at(size_t(number - 1));
}

const std::vector<qreal>& TPagePrinter::lineTops(int page) const
{
    return m_lineTops.at(size_t(page - 1));
}

const QStringList& TPagePrinter::lineTexts(int page) const
{
    return m_lineTexts.at(size_t(page - 1));
}

void TPagePrinter::setZoomPercent(int percent)
{
    percent = std::clamp(percent, 1, 1000);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(m_zoom);
}

// Screen pixels per printer pixel. At 100 percent, 96 dots per inch on screen and 300 on the
// printer give 0.32, so a page 2480 wide is shown 794 wide.
qreal TPagePrinter::screenScale() const
{
    return m_zoom / 100.0 * logicalDpiY() / m_dpi;
}

QSize TPagePrinter::shownSize() const
{
    const QSize page = pagePixels();
    return QSize(qRound(page.width() * screenScale()), qRound(page.height() * screenScale()));
}

void TPagePrinter::zoomTo(ZoomTo fit)
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Room for a scroll bar is set aside whether or not one shows, and the outer size is used
    // below, so the result does not depend on bars coming and going.
    const qreal room = 2 * kShadow + 2 + bar;
    const QSize page = pagePixels();
    const qreal perPercent = logicalDpiY() / 100.0 / m_dpi; // shown pixels per printer pixel per percent
    const qreal byWidth = (width() - room) / (page.width() * perPercent);
    const qreal byHeight = (height() - room) / (page.height() * perPercent);
    const qreal percent = fit == ZoomTo::Width ? byWidth : fit == ZoomTo::Height ? byHeight : std::min(byWidth, byHeight);
    // Rounded down so the page does not outgrow the room: 100.8 becomes 100.
    setZoomPercent(std::max(1, int(percent)));
}

void TPagePrinter::updateScrollBars()
{
    const QSize shown = shownSize() + QSize(2 * kShadow, 2 * kShadow);
    const QSize room = viewport()->size();
    // The range is how far the page with its surround exceeds the viewport, and 0 when it fits,
    // which also resets the position.
    horizontalScrollBar()->setRange(0, std::max(0, shown.width() - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, shown.height() - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
}

void TPagePrinter::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TPagePrinter::scrollContentsBy(int, int)
{
    // paintEvent reads the scroll bars afresh, so a full repaint is enough.
    viewport()->update();
}

void TPagePrinter::paintEvent(QPaintEvent*)
{
    if (m_updates > 0)
        return;
    QPainter p(viewport());
    const QSize shown = shownSize();
    // At the top, centred across the area when it is wider than the page.
    const int left = std::max(kShadow, (viewport()->width() - shown.width()) / 2) - horizontalScrollBar()->value();
    const int top = kShadow - verticalScrollBar()->value();
    const QRect sheet(left, top, shown.width(), shown.height());
    p.fillRect(sheet.translated(kShadow, kShadow), Qt::darkGray);
    p.fillRect(sheet, Qt::white);
    if (m_current < 1 || m_current > PageCount())
        return;
    // Keeps anything recorded beyond the page's edge off the surround.
    p.setClipRect(sheet);
    p.translate(sheet.topLeft());
    playScaled(p, m_current, screenScale());
}

void TPagePrinter::playPage(QPainter& p, int number, int dotsPerInch) const
{
    // Pages recorded at 300 dots per inch play at scale 2 on a 600 device.
    playScaled(p, number, qreal(dotsPerInch) / m_dpi);
}

void TPagePrinter::playScaled(QPainter& p, int number, qreal scale) const
{
    QPicture& page = m_pages.at(size_t(number - 1));
    // Playing a picture scales it by the device's resolution over the
    // picture's own; the pages are in printer pixels whatever the device.
    const qreal x = qreal(page.logicalDpiX()) / p.device()->logicalDpiX();
    const qreal y = qreal(page.logicalDpiY()) / p.device()->logicalDpiY();
    p.save();
    p.scale(scale * x, scale * y);
    page.play(&p);
    p.restore();
}

bool TPagePrinter::Print(QPrinter& printer)
{
    if (PageCount() == 0)
        return false;
    const int copies = printer.copyCount();
    // printRun repeats the pages itself, so the printer must not multiply them again; its own
    // count is put back at the end.
    printer.setCopyCount(1);
    printer.setDocName(Title);
    // Recorded pages include their margins, so the origin has to be the paper's corner. These
    // settings are made before painting begins.
    printer.setFullPage(true);
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    bool done = p.begin(&printer);
    if (done) {
        done = printRun(printer, p);
        if (!done)
            printer.abort();
        p.end();
    }
    printer.setCopyCount(copies);
    return done;
}

// For 3 pages in 2 copies, collated gives 1 2 3 1 2 3 and otherwise 1 1 2 2 3 3. Copies below 1
// count as 1.
bool TPagePrinter::printRun(QPrinter& printer, QPainter& p)
{
    const int copies = std::max(1, Copies);
    const int pages = PageCount();
    // Collated: the whole run of pages, copies times; otherwise each page copies times in a row.
    const int outer = Collate ? copies : pages;
    const int inner = Collate ? pages : copies;
    bool first = true;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j) {
            // Beginning to paint already opened the first sheet, so newPage comes before each
            // later one.
            if (!first && !printer.newPage())
                return false;
            first = false;
            playPage(p, Collate ? j + 1 : i + 1, printer.resolution());
        }
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace widgets
