#pragma once
// Display-font text: 8-bit glyph codes of the display fonts in visual order (the first
// code is the leftmost glyph), stored and compared as bytes. The layout of the codes is
// fonts/glyph_layout.tsv; docs/display-fonts.md explains it.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

class QPainter;

namespace display {

// The ten display font families, texts first, then menus.
const QStringList& displayFamilies();

// What Qt draws for display-font text in a family, by what that family's font covers
// (font_sources.h): for the stand-ins and symbol fonts a code below 0x80 is the same code
// point and a code from 0x80 up is U+F000 plus the code; an ordinary 8-bit font gets the
// Windows-1252 characters of the codes. Without a family: the caption family's form.
QString toScreen(const QByteArray& text);
QString toScreen(const QByteArray& text, const QString& family);
QString toScreen(const QByteArray& text, const QFont& font);

// The family that captions, labels and lists are drawn in unless a caller names another.
const QString& captionFamily();

// Screen text made in the caption family's form, for drawing in another display family
// (text of another font is returned as it is).
QString captionInFamily(const QString& captionScreen, const QString& family);

// The inverse of toScreen for every family at once (the forms do not overlap);
// characters that are no screen code become the substitute code.
QByteArray fromScreen(QStringView screen);

// Readable Persian or Arabic (Unicode, reading order) to display-font text: positional
// forms, lam-alef ligatures, marks on their letter, numbers and Latin runs kept in reading
// order, then visual order. A character outside the layout becomes the substitute code
// and is counted in *substituted.
QByteArray encode(QStringView unicodeLogical, int* substituted = nullptr);

// Display-font text back to Unicode in reading order (for window titles, tooltips,
// tooling and tests). ASCII digit codes decode as ASCII digits.
QString decode(const QByteArray& text);

// Base letter codes, as the texts printed through contextual shaping are held: every
// letter code becomes the base code of its letter (one code per letter, whatever its
// position), a lam-alef ligature its alef and lam. Other codes stay.
QByteArray baseLetters(const QByteArray& displayText);

// The code that stands for characters outside the layout.
char substituteCode();

// A font for display-font text: the named family, no fallback to other fonts, no kerning.
QFont displayFont(const QString& family, qreal pointSize, bool bold = false);

// Font and left-to-right direction; draw with Qt::AlignRight to right-align.
void setupDisplayPainter(QPainter& p, const QString& family, qreal pointSize, bool bold = false);

// Registers the fonts found in <programDirectory>/fonts with the application: a real
// display font there, or one installed on the system, wins over the stand-in of its family
// (font_sources.h). Returns how many fonts of that folder are registered. A second call for
// the same folder loads nothing again.
// A display family left without a font (none found, or its file damaged) is drawn in
// the remaining display families instead of boxes.
int loadDisplayFonts(const QString& programDirectory);

// One line for each display family that the loads so far left without a font, naming the
// family and its file; a family named once is not named again.
QStringList takeFontReports();

// A caption written in the source as readable Persian (UTF-8), encoded once and cached.
QByteArray caption(const char* utf8Persian);

} // namespace display
