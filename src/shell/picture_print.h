#pragma once
// A picture printed on one page: its top left corner at the page's left and
// top margins, four times its size in printer pixels, its white left blank.
#include <QImage>

class QPrinter;

namespace shell {

// The margins the page printer starts with, in millimetres.
inline constexpr double kPictureMarginMm = 25.4;

// False when the printer cannot be drawn on or the page is not finished.
bool printPictureOnPage(QPrinter& printer, const QImage& picture);

} // namespace shell
