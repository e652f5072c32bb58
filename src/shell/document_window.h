#pragma once
// The three document windows share their frame: no close entry, an extra
// "HIDE WINDOW ..." that hides the window on the screen only, and a switch
// to the next document window.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace shell {

inline constexpr const char* kHideWindowEntry = "HIDE WINDOW ...";

// Puts a window into the frame's area as a document window.
QMdiSubWindow* addDocumentWindow(QMdiArea* area, QWidget* window);

} // namespace shell
