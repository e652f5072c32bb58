#pragma once
// The tool bar pictures, drawn by the program: one index per picture, in
// the normal, hot and disabled states of the old image lists.
#include <QIcon>
#include <QImage>

namespace widgets {

// A 24 by 24 picture for an index of the shared image lists; an empty icon
// for an index that has no picture.
QIcon buttonImage(int index);

// The program's own picture (window icons).
inline QIcon programImage()
{
    return buttonImage(20);
}

// The program's own picture drawn at side by side pixels (the desktop's icons).
QImage programPicture(int side);

} // namespace widgets
