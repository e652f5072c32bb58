#include "shell/picture_print.h"

#include "shell/calligraphy_rules.h"

#include <QPainter>
#include <QPrinter>

namespace shell {

bool printPictureOnPage(QPrinter& printer, const QImage& picture)
{
    if (picture.isNull())
        return false;
    // Measured from the paper's corner, as the page printer places its margins.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const int dpi = printer.resolution();
    const QPoint origin = calligraphy::printOrigin(kPictureMarginMm, kPictureMarginMm, dpi, dpi);
    const QSize size = picture.size() * calligraphy::kPrintScale;
    p.drawImage(QRect(origin, size), calligraphy::withoutWhite(picture));
    return p.end();
}

} // namespace shell
