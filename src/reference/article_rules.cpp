/*
 * Works out fonts, title bytes, button states, page ranges and messages for the article reader
 * from plain arguments and the shared theme. The functions keep no state between calls, so they
 * can be called in any order.
 */
#include "reference/article_rules.h"

#include "display/display_text.h"
#include "shell/messages.h"
#include "widgets/theme.h"

namespace reference::article {

FontSet fontSet(bool english)
{
    if (english)
        return {QStringLiteral("MS SANS SERIF"), QStringLiteral("MS Sans Serif"), 12, true};
    return {widgets::theme::menuFont(), widgets::theme::textFont(), 17, false};
}

QByteArray titleText(const QByteArray& caption)
{
    // Blanks only: a display-font code from 0x80 up is a glyph, never space.
    qsizetype begin = 0;
    qsizetype end = caption.size();
    while (begin < end && (caption[begin] == ' ' || caption[begin] == '\t'))
        ++begin;
    while (end > begin && (caption[end - 1] == ' ' || caption[end - 1] == '\t'))
        --end;
    // For a caption of blanks alone begin meets end, and the result is just the four added blanks.
    return caption.mid(begin, end - begin) + "    ";
}

PageButtons pageButtons(int recordNumber, int recordCount)
{
    // An empty table has no page to move to either way.
    if (recordNumber < 1 || recordCount < 1)
        return {};
    // With 5 records, record 1 gives {false, true} and record 5 gives {true, false}; a single
    // record gives {false, false}.
    return {recordNumber != 1, recordNumber != recordCount};
}

PageRange printedPages(PrintRun run, int current, int count)
{
    if (count <= 0 || current < 1 || current > count)
        return {};
    // On record 3 of 5, ToEnd gives {3, 5} and FromStart gives {1, 3}: the current page belongs to
    // both runs.
    if (run == PrintRun::ToEnd)
        return {current, count};
    return {1, current};
}

QHash<QString, int> menuWidths()
{
    return {
        {QStringLiteral("moghadameh1"), 190}, {QStringLiteral("moghadameh2"), 300},
        {QStringLiteral("maghal1"), 300},     {QStringLiteral("maghal2"), 260},
        {QStringLiteral("maghal3"), 270},     {QStringLiteral("N1"), 110},
    };
}

QByteArray openFailedMessage(const QString& tableName)
{
    return shell::messages::tableOpenFailedPhrase() + '\r' + tableName.toLower().toLatin1();
}

QByteArray printerFailedMessage()
{
    return display::caption("قلم به چاپگر داده نشد");
}

} // namespace reference::article
