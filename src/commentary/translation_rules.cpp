/*
 * Cuts selection entries into their parts and puts together the texts of the position panel. An
 * entry is split at its first braces and then at the first colon, with empty results when a brace
 * is missing. Captions and the text measure come in from the caller, so nothing here depends on
 * fonts or windows.
 */
#include "commentary/translation_rules.h"

namespace commentary {

char WorkEntry::script(const QByteArray& entry)
{
    return entry.isEmpty() ? '\0' : entry.at(0);
}

// From "0{K12} Name : Title" this takes "K12"; tableName then gives "12" and name gives " Name ",
// with its blanks.
QByteArray WorkEntry::bookCode(const QByteArray& entry)
{
    const qsizetype open = entry.indexOf('{');
    if (open < 0)
        return {};
    const qsizetype close = entry.indexOf('}', open + 1);
    if (close < 0)
        return {};
    return entry.mid(open + 1, close - open - 1);
}

QByteArray WorkEntry::tableName(const QByteArray& entry)
{
    return bookCode(entry).mid(1);
}

QByteArray WorkEntry::workLine(const QByteArray& entry)
{
    const qsizetype close = entry.indexOf('}');
    return close < 0 ? QByteArray() : entry.mid(close + 1);
}

QByteArray WorkEntry::name(const QByteArray& entry)
{
    const QByteArray line = workLine(entry);
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? line : line.left(colon);
}

QByteArray kindLabel(const QByteArray& code, const PositionCaptions& captions)
{
    const QByteArray c = code.trimmed();
    const QByteArray number = c.mid(1);
    if (number == "2000")
        return {};
    QByteArray kind;
    if (!c.isEmpty()) {
        const char first = c.at(0);
        const char letter = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
        const QByteArray caption = captions.kind ? captions.kind(letter) : QByteArray();
        kind = caption.isEmpty() ? QByteArray(1, letter) : " : " + caption;
    }
    return " " + number + kind;
}

// With count 3, page "5", code "K12" and volume 0 the text is "3 : records - 5 : page - 12 : kind
// - ", where the words stand for the captions.
QByteArray positionText(const PositionRecord& r, const PositionCaptions& captions, const QByteArray& placeholder)
{
    if (r.page == "2000")
        return {};
    const QByteArray pagePart = r.textEmpty ? placeholder : r.page + " : " + captions.page;
    const QByteArray countPart = QByteArray::number(r.count) + " : " + captions.records + " - " + pagePart;
    const QByteArray volumePart = r.volume == 0 ? QByteArray() : QByteArray::number(r.volume) + " : " + captions.volume;
    return countPart + " -" + kindLabel(r.code, captions) + " - " + volumePart;
}

// If each byte is 1 wide and the room is 6, "abcdefgh" becomes "...fgh". Where not even the dots
// fit, they are returned alone.
QByteArray cutFromStart(const QByteArray& text, qreal room, const std::function<qreal(const QByteArray&)>& width)
{
    if (width(text + "...") <= room)
        return text;
    QByteArray rest = text;
    while (!rest.isEmpty() && width(rest + "...") > room)
        rest.remove(0, 1);
    return "..." + rest;
}

} // namespace commentary
