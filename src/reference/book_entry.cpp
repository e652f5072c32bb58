/*
 * Turns a chosen book into a one-line entry and reads such entries back, and supplies the book
 * grid's table names, captions and text cutting. makeEntry writes the separators that parseEntry
 * searches for, and entryCode and findCode rely on parseEntry, so a change of format must be made
 * on both sides. No state is kept between calls.
 */
#include "reference/book_entry.h"

#include "display/display_text.h"

#include <QStringDecoder>

namespace reference::booklist {

char scriptOf(const QByteArray& g)
{
    return isLatin(g) ? '1' : '0';
}

bool isLatin(const QByteArray& g)
{
    return g.trimmed() == "1";
}

QByteArray makeEntry(const QByteArray& g, const QByteArray& n, const QByteArray& m, const QByteArray& o,
                     const QByteArray& kindTitle)
{
    // For example g "1", n "D7", m "A", o "B" and kind title "C" give "1{D7} A : B - C".
    return QByteArray(1, scriptOf(g)) + '{' + n + "} " + m + " : " + o + " - " + kindTitle;
}

EntryParts parseEntry(const QByteArray& entry)
{
    EntryParts p;
    if (entry.isEmpty())
        return p;
    p.script = entry[0];
    const qsizetype open = entry.indexOf('{');
    const qsizetype close = entry.indexOf('}');
    if (open >= 0 && close > open)
        p.code = entry.mid(open + 1, close - open - 1).trimmed();
    // From here each missing separator ends the reading and keeps the parts found so far: "1{D7}
    // A" gives code "D7" and name "A", with title and kindTitle empty.
    if (close < 0)
        return p;
    const qsizetype colon = entry.indexOf(':', close + 1);
    if (colon < 0) {
        p.name = entry.mid(close + 1).trimmed();
        return p;
    }
    p.name = entry.mid(close + 1, colon - close - 1).trimmed();
    const qsizetype dash = entry.indexOf('-', colon + 1);
    if (dash < 0) {
        p.title = entry.mid(colon + 1).trimmed();
        return p;
    }
    p.title = entry.mid(colon + 1, dash - colon - 1).trimmed();
    p.kindTitle = entry.mid(dash + 1).trimmed();
    return p;
}

QByteArray entryCode(const QByteArray& entry)
{
    return parseEntry(entry).code;
}

int findCode(const QList<QByteArray>& entries, const QByteArray& code)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entryCode(entries[i]) == code)
            return i;
    return -1;
}

bool isSelectable(const QByteArray& code)
{
    return code != "N1" && code != "T41";
}

QString tableName(char list, bool byName)
{
    // tableName('D', true) gives "D-AUTOR.DB" and tableName('T', false) gives "T-DATE.DB".
    return QLatin1Char(list) + (byName ? QStringLiteral("-AUTOR.DB") : QStringLiteral("-DATE.DB"));
}

QByteArray dateCaption()
{
    return display::caption("تاریخ");
}

QByteArray languageCaption()
{
    return display::caption("زبان");
}

QByteArray nameCaption(char list)
{
    return list == kCommentaries ? display::caption("شارح") : display::caption("مترجم");
}

QByteArray kindTitle(char list)
{
    return list == kCommentaries ? display::caption("شرح") : display::caption("ترجمه");
}

char listOfKindTitle(const QByteArray& title)
{
    return title.trimmed() == kindTitle(kCommentaries) ? kCommentaries : kTranslations;
}

QByteArray tagLetter(char list)
{
    return list == kCommentaries ? display::caption("ش") : display::caption("ت");
}

QByteArray limitMessage()
{
    // Words and number as one phrase, so they read in order.
    return display::caption("بیش از ( 50 ) کتاب را نمی‌توان برگزید");
}

QByteArray notSelectableMessage()
{
    return display::caption("این کتاب را نمی‌توان برگزید");
}

QString cutToFit(const QString& text, int available, Cut cut, const std::function<int(const QString&)>& width)
{
    if (width(text) <= available)
        return text;
    const QString dots = QStringLiteral("...");
    QString rest = text;
    // Drops one character and measures again with the dots included. At 10 pixels a character and
    // 60 available, "abcdefgh" becomes "abc..." with AtEnd and "...fgh" with AtStart.
    while (!rest.isEmpty()) {
        if (cut == Cut::AtStart)
            rest.remove(0, 1);
        else
            rest.chop(1);
        const QString shown = cut == Cut::AtStart ? dots + rest : rest + dots;
        if (width(shown) <= available)
            return shown;
    }
    // Reached when not even the dots fit; they are returned all the same, so the result can be
    // wider than `available`.
    return dots;
}

Cut cutFor(const QByteArray& g)
{
    return isLatin(g) ? Cut::AtEnd : Cut::AtStart;
}

QString latinText(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    // Qt may have no converter for this code page on a given system. Latin-1 then still reads the
    // ASCII range correctly, but accented letters can differ.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace reference::booklist
