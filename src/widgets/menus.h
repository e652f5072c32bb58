#pragma once
// Menus built from display-font captions, as every window builds them.
#include "widgets/theme.h"

#include <QByteArray>

class QAction;
class QMenu;
class QWidget;

namespace widgets {

// A menu titled with the caption (display-font text), named, in the menu
// font at the size given, laid out left to right so nothing is reordered.
QMenu* makeMenu(QWidget* parent, const char* objectName, const QByteArray& displayCaption, qreal pointSize = theme::menuPointSize);

// Adds a named item with the caption (display-font text) to the menu.
QAction* addMenuItem(QMenu* menu, const char* objectName, const QByteArray& displayCaption);

} // namespace widgets
