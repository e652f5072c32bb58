#pragma once
// The calligraphy window's rules that need no window: which picture a unit
// opens on, when the paging buttons are enabled, how the arrow keys move the
// scroll view, and where a printed picture goes on the page.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

namespace shell::calligraphy {

// The two picture sets, as the main window opens them.
enum class PictureSet { First, Second };

// "AKS_K.DB" or "AKS_U.DB".
QString tableName(PictureSet set);
// The set a table name belongs to (the first set by any case of its name).
PictureSet setOfTable(const QString& tableName);

// The caption of the set's menu item (display-font text), which also
// names the set in the window's failure message.
QByteArray setCaption(PictureSet set);

// The unit whose picture is shown for the main text's unit: the first set
// has no picture of unit 384 and shows 385 for it.
int pictureUnit(int mainTextUnit, PictureSet set);

// The scroll view's background while a picture is shown.
QColor background(PictureSet set);

struct PagingButtons {
    bool previous = false;
    bool next = false;
};
// After a move: previous unless on record 1, next unless on the last.
PagingButtons pagingButtons(int recordNumber, int recordCount);

// One arrow key press on the scroll position: towards the start the position
// stays above 0, towards the end below the limit (the client width or
// height). Nothing when the move is not allowed.
enum class Arrow { Left, Right, Up, Down };
std::optional<int> arrowMove(Arrow arrow, int position, int limit);

// The printed picture: its top left corner at the page margins, each margin
// (millimetres) rounded to a whole millimetre and turned into device pixels.
QPoint printOrigin(double marginLeftMm, double marginTopMm, int dpiX, int dpiY);
// Four times the picture's width and height in printer pixels.
inline constexpr int kPrintScale = 4;
// The picture with its white pixels made transparent, so that drawing it
// leaves them blank.
QImage withoutWhite(const QImage& picture);

} // namespace shell::calligraphy
