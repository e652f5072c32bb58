#pragma once
// The tool bar pictures, drawn by the program: one index per picture, in
// the normal, hot and disabled states of the old image lists.
#include <QIcon>
#include <QImage>
#include <functional>

class QPainter;

namespace widgets {

// A 24 by 24 picture for an index of the shared image lists; an empty icon
// for an index that has no picture.
QIcon buttonImage(int index);

// A picture painted on a square of units by units, drawn at each size and
// pixel ratio it is shown at, so that it is sharp on scaled screens.
QIcon paintedIcon(int units, std::function<void(QPainter&)> paint);

// The program's own picture (window icons).
inline QIcon programImage()
{
    return buttonImage(20);
}

// The program's own picture drawn at side by side pixels (the desktop's icons).
QImage programPicture(int side);

} // namespace widgets
