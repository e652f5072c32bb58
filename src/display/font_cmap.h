#pragma once
// A copy of a TrueType font whose character map gives more code points a glyph.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace display {

// The font data with one Unicode character map (platform 3, encoding 10, format 12) that
// holds every character the font maps plus, for each alias, the new code point drawing the
// glyph of the code point it names: {U+F0AD: U+00AD} gives U+F0AD the soft hyphen's glyph.
// Every other table is copied as it is. Empty when the data is no single TrueType font or
// a table lies outside it.
QByteArray withAliases(const QByteArray& font, const QHash<char32_t, char32_t>& aliases);

// One table of a TrueType font's data ("OS/2", "name", ...); empty when the font has no
// such table or the data is damaged.
QByteArray fontTable(const QByteArray& font, const char* tag);

// Whether font data can be a whole font: a TrueType font whose every table lies inside
// the data, or an OpenType, Apple or collection file (left to the font engine to judge).
// False for a truncated TrueType file and for data of no font format.
bool isWholeFont(const QByteArray& font);

// Whether the font's character map ('cmap', Windows subtables of format 4 or 12) gives
// any code point from `first` to `last` a glyph other than the missing one. Read from the
// tables, without a font engine; false when the map is missing or damaged.
bool mapsAnyOf(const QByteArray& font, char32_t first, char32_t last);

// The family name (name ID 1) of a TrueType font's data, from a Windows Unicode record
// else a Macintosh Roman one; empty when it has none.
QString fontFamilyName(const QByteArray& font);

} // namespace display
