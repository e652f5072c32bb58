#pragma once
// The picture buttons of the reading windows' tool bars, made from a table.
#include <QSize>
#include <span>

class QToolButton;
class QWidget;

namespace widgets {

struct ToolButtonSpec {
    QToolButton** button; // where the made button goes
    const char* name;     // its object name
    bool checkable;
    int image;            // widgets::buttonImage index
    const char* hint;     // readable Persian, shown as display-font text
};

// Flat buttons of one size on `bar`, with their picture and hint.
void makeToolButtons(QWidget* bar, std::span<const ToolButtonSpec> specs, QSize size);

} // namespace widgets
