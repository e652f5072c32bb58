#pragma once
// The article reader's rules that need no window: the two font sets, the
// title text, when the page buttons are enabled, which pages the two
// multi-page prints write, the article menu's widths and the messages.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace reference::article {

// The display set (Persian and Arabic articles) or the English set.
struct FontSet {
    QString titleFont;
    QString textFont;
    int textPointSize;
    bool leftAligned; // left-aligned text, memo anchored to the left edge
};
FontSet fontSet(bool english);
// The title label's size in either set.
inline constexpr int kTitlePointSize = 8;

// The caption without its leading and trailing blanks, then four blanks.
QByteArray titleText(const QByteArray& caption);

// GHABLI is enabled off the first page, BADI off the last one.
struct PageButtons {
    bool previous = false;
    bool next = false;
    bool operator==(const PageButtons&) const = default;
};
PageButtons pageButtons(int recordNumber, int recordCount);

// The multi-page prints: from the current page to the end (CHAP1), from
// the first page to the current one (MenuItem1).
enum class PrintRun { ToEnd, FromStart };
struct PageRange {
    int first = 0; // 1-based record numbers; first > last is no page
    int last = -1;
    bool operator==(const PageRange&) const = default;
};
PageRange printedPages(PrintRun run, int current, int count);

// The item widths of the article menu by the group that holds the item.
QHash<QString, int> menuWidths();
inline constexpr int kMenuWidth = 180;

// An article table that cannot be opened: the phrase, then the table's file
// name in lower case on a line of its own.
QByteArray openFailedMessage(const QString& tableName);
// The page printer did not take the memo's font.
QByteArray printerFailedMessage();

} // namespace reference::article
