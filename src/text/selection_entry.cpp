/*
 * Carries a chosen title from a list row to an entry, from the entry to the text a box shows, and
 * from that text back to an item. An entry stores its kind as a single tag byte, which is swapped
 * for a readable name on display and looked up by that name afterwards. Tags and names must
 * therefore differ between the four kinds. The functions keep no state of their own.
 */
#include "text/selection_entry.h"

#include "core/unit_map.h"
#include "display/display_text.h"
#include "text/captions.h"

#include <stdexcept>

namespace text::selection {

namespace {

constexpr char kKinds[] = {'K', 'L', 'S', 'H'};

} // namespace

char kindTag(char kind)
{
    switch (kind) {
    case 'K':
        return char(0xA0);
    case 'L':
        return char(0xF6);
    case 'S':
        return char(0x9E);
    case 'H':
        return char(0xED);
    default:
        return 0;
    }
}

char kindOfTag(char tag)
{
    for (char k : kKinds)
        if (kindTag(k) == tag)
            return k;
    return 0;
}

QByteArray kindName(char kind)
{
    if (kind == 'H')
        return display::caption("غریب کلمات");
    return captions::kindCaption(kind);
}

char kindOfName(const QByteArray& name)
{
    const QByteArray trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return 0;
    for (char k : kKinds)
        if (kindName(k) == trimmed)
            return k;
    return 0;
}

QByteArray headingWord(char kind)
{
    const char* word = core::kindWord(kind);
    return word ? display::caption(word) : QByteArray();
}

char headingKind(const QByteArray& heading)
{
    char found = 0;
    // There is no break on a match, so the order sets the priority: a heading holding both the 'S'
    // and the 'K' word gives 'K'.
    for (char k : {'S', 'H', 'L', 'K'}) {
        const QByteArray word = headingWord(k);
        if (!word.isEmpty() && heading.contains(word))
            found = k;
    }
    return found;
}

QByteArray withoutLineBreaks(QByteArray text)
{
    text.replace('\r', QByteArray());
    text.replace('\n', QByteArray());
    return text;
}

QByteArray makeEntry(const QByteArray& rowText, char kind)
{
    QByteArray entry = rowText + '-';
    // For a kind of 0 the tag is left out and the entry ends in "-)".
    if (const char tag = kindTag(kind))
        entry += tag;
    return entry + ')';
}

QByteArray entryKey(const QByteArray& entry)
{
    const qsizetype dash = entry.indexOf('-');
    return dash < 0 ? entry : entry.left(dash);
}

int findEntry(const QList<QByteArray>& entries, const QByteArray& rowText)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entryKey(entries[i]) == rowText)
            return int(i);
    return -1;
}

QByteArray boxText(const QByteArray& entry)
{
    const qsizetype open = entry.indexOf('(');
    const qsizetype from = open < 0 ? 0 : open + 1;
    const qsizetype close = entry.indexOf(')', from);
    // For "title (12-" plus a tag and ")", inner is "12-" and the tag. Without "(" it starts at
    // the first byte; without ")" it runs to the end.
    QByteArray inner = entry.mid(from, close < 0 ? -1 : close - from);
    const qsizetype dash = inner.indexOf('-');
    if (dash >= 0) {
        // Byte by byte, so a name is never searched for another kind's tag.
        QByteArray shown = inner.left(dash + 1);
        for (const char c : inner.mid(dash + 1)) {
            const char kind = kindOfTag(c);
            shown += kind ? kindName(kind) : QByteArray(1, c);
        }
        inner = shown;
    }
    return inner;
}

QByteArray ChosenItem::code() const
{
    return kind + QByteArray::number(number);
}

std::optional<ChosenItem> chosenItem(const QByteArray& boxText)
{
    const qsizetype dash = boxText.indexOf('-');
    bool ok = false;
    const int number = (dash < 0 ? boxText : boxText.left(dash)).trimmed().toInt(&ok);
    // The number is checked before the name, so a bad number throws even if the name is unknown
    // too. "12-" with the name of 'K' gives {'K', 12}; "12" alone gives nullopt.
    if (!ok)
        throw std::invalid_argument("the selection entry holds no item number");
    const char kind = dash < 0 ? 0 : kindOfName(boxText.mid(dash + 1));
    if (!kind)
        return std::nullopt;
    return ChosenItem{kind, number};
}

QByteArray listFullMessage()
{
    return display::caption("بیش از این نمی‌توان برگزید") + "\r( " + QByteArray::number(kMaxEntries) + " )\r ! " +
           display::caption("نخست یکی را پاک کنید");
}

} // namespace text::selection
