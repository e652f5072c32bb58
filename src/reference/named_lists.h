#pragma once
// The personalities and documents windows' rules that need no window: the
// four keyword lists the main window opens, what each print takes from a
// record, the keyword column's width and the messages.
#include "shell/commands.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace reference::lists {

struct NamedList {
    shell::Command command;
    const char* item;      // the main window's menu item (N8, N7, N17, N18)
    const char* directory; // below the data root, with its final "\"
    const char* table;
    const char* errorTag;  // what the failure message begins with
    const char* title;     // readable Persian; the sixth status panel
};
const std::vector<NamedList>& namedLists();
// The list a main-window command opens; nullptr for any other command.
const NamedList* namedList(shell::Command command);

// The list's title as the status panel shows it: the word, then blanks.
QByteArray listTitle(const NamedList& list);
// A list that cannot be opened: its tag, then the table-open phrase.
QByteArray openFailedMessage(const NamedList& list);

// The three prints of the list window.
enum class ListPrint {
    KeywordsAndTexts, // print1: the keyword, then every line of the text
    Keywords,         // MenuItem1: the keyword
    Texts,            // MenuItem2: every line of the text
};
// What one record contributes, in order, before shaping.
QList<QByteArray> printPieces(ListPrint print, const QByteArray& keyword, const QList<QByteArray>& textLines);

// The keyword column fills the grid's pane less 20 pixels.
int keywordColumnWidth(int paneClientWidth);
// The list window draws only columns wider than this.
inline constexpr int kNarrowestDrawnColumn = 19;

// The list window's status panels: 0 close button, 1 count, 2 its label,
// 3 record number, 4 its label, 5 the list title.
inline constexpr int kCountPanel = 1;
inline constexpr int kRecordPanel = 3;
inline constexpr int kTitlePanel = 5;

// The documents table.
inline constexpr const char* kDocumentsDirectory = "ASANID\\";
inline constexpr const char* kDocumentsTable = "ASANID.DB";

// Writing a list to the print preview failed.
QByteArray printFailedMessage();

} // namespace reference::lists
