#pragma once
// The small building pieces the list windows share: captions in the menu
// font, band strips, splitters, and a list of byte-array entries.
#include <QByteArray>
#include <QList>
#include <QPalette>
#include <Qt>

class QAbstractButton;
class QColor;
class QKeyEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace widgets {

class GradientPanel;

// Sets the window title from a readable Persian caption and keeps the
// display-font bytes in `captionProperty`, which the frame draws.
void setDisplayTitle(QWidget* window, const char* caption, const char* captionProperty);

// A column layout on `w` with no margins and no spacing.
QVBoxLayout* flatColumn(QWidget* w);

// A band-coloured strip of a fixed height.
GradientPanel* makeBand(QWidget* parent, const char* name, int height);
// A splitter whose panes cannot be collapsed.
QSplitter* makeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name);

// A readable Persian caption shown in the menu font.
void setMenuCaption(QAbstractButton* b, const char* caption);
void setMenuCaption(QLabel* l, const char* caption);
// A radio button with a menu-font caption, white on the band.
QRadioButton* makeBandRadio(QWidget* parent, const char* name, const char* caption);
// A flat, unfocusable tool button with a menu-font caption.
QToolButton* makeCaptionButton(QWidget* parent, const char* name, const char* caption);

// One colour of a widget's palette.
void setPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

bool inside(const QWidget* w, const QWidget* container);
bool isEnter(const QKeyEvent& key);

// A list whose items carry their entry in Qt::UserRole.
QListWidgetItem* makeEntryItem(const QByteArray& entry, int height);
QList<QByteArray> listEntries(const QListWidget* list);
// The chosen row, -1 when none is selected; choosing -1 clears the choice.
int chosenRow(const QListWidget* list);
void chooseRow(QListWidget* list, int row);
// Whether the two rows were valid and distinct, and so swapped.
bool swapRows(QListWidget* list, int a, int b);
// Removes a row; the one taking its place, if any, becomes chosen.
void removeRow(QListWidget* list, int row);

} // namespace widgets
