#pragma once
// A picture printed on one page of the print preview: its top left corner at
// the page's left and top margins, four times its size in printer pixels, its
// white left blank.
#include <QImage>

class QPainter;

namespace widgets {
class PrintComposition;
}

namespace shell {

// Draws the picture onto a page whose margins are given in millimetres.
void drawPictureOnPage(QPainter& page, const QImage& picture, double marginLeftMm, double marginTopMm, int dpi);

// The direct composition: the preview's sources switched off and the preview
// shown, one page holding the picture, the page label refreshed. False (and
// nothing composed) without a picture.
bool composePicturePage(widgets::PrintComposition& preview, const QImage& picture);

} // namespace shell
