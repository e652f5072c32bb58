#pragma once
// The three document windows share their frame: no close entry, an extra
// "HIDE WINDOW ..." that hides the window on the screen only, and a switch
// to the next document window.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace shell {

inline constexpr const char* kHideWindowEntry = "HIDE WINDOW ...";
// The property of a document window holding its display-font caption, which
// the frame draws in the menu font.
inline constexpr const char* kDisplayCaption = "displayCaption";

// Puts a window into the frame's area as a document window.
QMdiSubWindow* addDocumentWindow(QMdiArea* area, QWidget* window);

} // namespace shell
