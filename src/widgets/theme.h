#pragma once
// The common look of every window, named once.
#include "display/display_text.h"

#include <QColor>
#include <QLinearGradient>
#include <QPalette>
#include <QString>

namespace widgets::theme {

// Panels, memos, grids and tool bars.
inline QColor panelColour() { return QColor(192, 220, 192); }
// The teal band of status strips, navigation bars and menu bands, left to right.
inline QColor bandStart() { return QColor(0, 128, 128); }
inline QColor bandEnd() { return QColor(14, 86, 84); }
// Window captions and labels on the panel colour.
inline QColor captionGreen() { return QColor(0, 128, 0); }
// Exit items, cancel buttons and error texts.
inline QColor alertMaroon() { return QColor(128, 0, 0); }

// Menus, labels, lists and hints: the family captions are made for.
inline QString menuFont() { return display::captionFamily(); }
// The size of menu, status and label texts.
inline constexpr qreal menuPointSize = 8;
// The book's text.
inline QString textFont() { return QStringLiteral("VELMTRAFIC"); }

// A gradient from `from` at x 0 to `to` at x `width`.
inline QLinearGradient horizontal(const QColor& from, const QColor& to, qreal width)
{
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// The band as a horizontal gradient across `width`.
inline QLinearGradient band(qreal width)
{
    return horizontal(bandStart(), bandEnd(), width);
}

// Window and base roles in the panel colour.
inline void paintPanel(QPalette& p)
{
    p.setColor(QPalette::Window, panelColour());
    p.setColor(QPalette::Base, panelColour());
}

} // namespace widgets::theme
