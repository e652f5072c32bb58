#pragma once
// The page printer: lays lines of text out on pages in millimetre geometry,
// keeps each page as a picture at printer resolution, shows the current page
// at a zoom, and sends the pages to a printer. The print preview owns one;
// windows that write their own pages use it between beginDoc and endDoc.
#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>
#include <QPicture>
#include <QSizeF>
#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPrinter;

namespace widgets {

enum class LineSpacing { Half, Single, SingleAndAHalf, Double };
enum class PageAlignment { Right, Left, Centre };
enum class ZoomTo { Width, Height, Page };

// The three sections of a header or footer format: "&l", "&c" and "&r" start
// the left, centre and right sections, "&p" is the page number. Text before
// any section mark belongs to the left section.
struct HeaderSections {
    QString left, centre, right;
    bool operator==(const HeaderSections&) const = default;
};
HeaderSections headerSections(const QString& format, int page);

// Tabs to blanks up to the next multiple of `tabSize` characters.
QString expandTabs(const QString& text, int tabSize = 8);

// The longest leading part of `text` whose width `fits`, found by halving;
// at least one character.
QString longestFittingPrefix(const QString& text, const std::function<bool(const QString&)>& fits);
// `text` broken at blanks into pieces that fit; a word wider than the line
// stands on a line of its own.
QStringList wrapAtBlanks(const QString& text, const std::function<bool(const QString&)>& fits);

class TPagePrinter : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPagePrinter(QWidget* parent = nullptr);
    ~TPagePrinter() override;

    // Geometry, in millimetres.
    qreal MarginTop = 25.4, MarginBottom = 25.4, MarginLeft = 25.4, MarginRight = 25.4;
    qreal PageBorderOffset = 1.5875;
    bool PageBorders = true; // the rules above and below the text area
    LineSpacing lineSpacing = LineSpacing::Single;
    PageAlignment Alignment = PageAlignment::Right;
    bool WordWrap = false;
    int Copies = 1;
    bool Collate = true;
    QString Title = QStringLiteral("PagePrinter Testing");
    QString FriendlyHeader, FriendlyFooter;
    QFont HeaderFont, FooterFont;

    // The page text's font; its point size is applied at printer resolution.
    void setPageFont(const QFont& font);
    QFont pageFont() const { return m_font; }
    void setFontPointSize(qreal points);

    // The printer page: resolution and size (millimetres, portrait). Without
    // a printer: 300 dots per inch on 210 by 297 millimetres.
    void setDevice(int dotsPerInch, const QSizeF& portraitMillimetres);
    void useDevice(const QPrinter& printer);
    int resolution() const { return m_dpi; }
    void setLandscape(bool on);
    bool landscape() const { return m_landscape; }
    QSize pagePixels() const;      // the page at printer resolution
    QRectF textArea() const;       // in printer pixels
    qreal lineHeight() const;      // in printer pixels, for the current font and spacing
    qreal fontPixels(const QFont& font) const; // a font's height at printer resolution

    // Building pages.
    void BeginDoc();
    void NewLine();
    void WriteLine(const QString& text);
    void NewPage();
    void EndDoc();
    bool printing() const { return m_painter != nullptr; }
    // The open page's painter between BeginDoc and EndDoc, in printer pixels
    // from the page's top left; null outside a document.
    QPainter* Canvas() const { return m_painter.get(); }
    // Repaint waits while the count is above zero.
    void BeginUpdate();
    void EndUpdate();

    // The pages.
    int PageCount() const { return int(m_pages.size()); }
    int CurrentPage() const { return m_current; }
    void GoToPage(int page);
    const QPicture& page(int number) const; // 1-based
    // Where the next line would stand, in printer pixels from the page's top left.
    qreal positionY() const { return m_y; }
    // Where each line of a page was drawn (text top, in printer pixels), for checks.
    const std::vector<qreal>& lineTops(int page) const;
    // And what was written there.
    const QStringList& lineTexts(int page) const;

    // Zoom.
    int ZoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    void zoomTo(ZoomTo fit);
    static constexpr int kShadow = 4;

    // Sends pages 1 to PageCount to the printer as one job; false when the
    // run could not start or stopped before its end.
    bool Print(QPrinter& printer);
    // Draws page `number` scaled to a device of `dotsPerInch`.
    void playPage(QPainter& p, int number, int dotsPerInch) const;

signals:
    void pageChanged(int page);
    void zoomChanged(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qreal mm(qreal millimetres) const { return millimetres * m_dpi / 25.4; }
    QFont deviceFont(const QFont& font) const;
    qreal advance(const QString& text) const;
    bool fits(const QString& text) const;
    void placeLine(const QString& text, qreal width);
    void startPage();
    void finishPage();
    void playScaled(QPainter& p, int number, qreal scale) const;
    void drawDecorations(QPainter& p, int pageNumber) const;
    void drawBand(QPainter& p, const QString& format, const QFont& font, qreal top, qreal bottom, int pageNumber) const;
    qreal screenScale() const;
    QSize shownSize() const;
    void updateScrollBars();
    bool printRun(QPrinter& printer, QPainter& p);

    QFont m_font;
    int m_dpi = 300;
    QSizeF m_portraitMm{210, 297};
    bool m_landscape = false;
    int m_zoom = 25;
    int m_current = 0;
    int m_updates = 0;
    qreal m_y = 0;
    qreal m_lineHeight = 0;
    bool m_pageByAdvance = false; // the open page was started by a line advance
    mutable std::vector<QPicture> m_pages; // playing a picture is not const
    std::vector<std::vector<qreal>> m_lineTops;
    std::vector<QStringList> m_lineTexts;
    QPicture m_open;
    QRectF m_area;
    QFont m_docFont;
    std::unique_ptr<QFontMetricsF> m_metrics;
    mutable QHash<char16_t, qreal> m_advances; // per character, for fonts without kerning
    std::vector<qreal> m_openTops;
    QStringList m_openTexts;
    std::unique_ptr<QPainter> m_painter;
};

// What a window that writes its own pages asks of the print preview.
class PrintComposition {
public:
    virtual ~PrintComposition() = default;
    // Unchecks every source and the heading line, builds (nothing) and shows the preview.
    virtual void startComposition() = 0;
    // The page font, the alignment (its list showing the matching entry) and a zoom entry.
    virtual void setComposition(const QFont& font, PageAlignment alignment, int zoomEntry) = 0;
    virtual TPagePrinter& pagePrinter() = 0;
    // After the document has ended: the page label shows the new pages.
    virtual void compositionDone() = 0;
};

} // namespace widgets
