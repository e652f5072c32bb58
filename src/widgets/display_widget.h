#pragma once
// Widgets that show display-font text.
#include <QtGlobal>

class QString;
class QWidget;

namespace widgets {

// Font, left-to-right direction (so nothing is reordered) and right alignment where the
// widget has an alignment (labels, line edits, text edits).
void setupDisplayWidget(QWidget* w, const QString& family, qreal pointSize, bool bold = false);

} // namespace widgets
