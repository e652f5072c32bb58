/*
 * Composes a single preview page from a picture, converting the millimetre margins to a pixel
 * origin and scaling the picture from there.
 */
#include "shell/picture_print.h"

#include "shell/calligraphy_rules.h"
#include "widgets/page_printer.h"

#include <QPainter>

namespace shell {

void drawPictureOnPage(QPainter& page, const QImage& picture, double marginLeftMm, double marginTopMm, int dpi)
{
    const QPoint origin = calligraphy::printOrigin(marginLeftMm, marginTopMm, dpi, dpi);
    const QSize size = picture.size() * calligraphy::kPrintScale;
    page.drawImage(QRect(origin, size), calligraphy::withoutWhite(picture));
}

bool composePicturePage(widgets::PrintComposition& preview, const QImage& picture)
{
    // Tested before startComposition, so that a missing picture leaves the current preview as it
    // was.
    if (picture.isNull())
        return false;
    preview.startComposition();
    widgets::TPagePrinter& prn = preview.pagePrinter();
    prn.BeginDoc();
    if (QPainter* canvas = prn.Canvas())
        drawPictureOnPage(*canvas, picture, prn.MarginLeft, prn.MarginTop, prn.resolution());
    // Runs even without a canvas, so BeginDoc is always matched.
    prn.EndDoc();
    preview.compositionDone();
    return true;
}

} // namespace shell
