/*
 * Keeps a fixed table of four keyword lists and the plain functions that turn an entry, a print
 * choice or a pane width into what a window needs. No window or database table is touched here.
 */
#include "reference/named_lists.h"

#include "display/display_text.h"
#include "shell/messages.h"

#include <algorithm>

namespace reference::lists {

const std::vector<NamedList>& namedLists()
{
    static const std::vector<NamedList> lists = {
        {shell::Command::Proverbs, "N8", "MASALHA\\", "AMSAL.DB", "AMSAL! ", "امثال"},
        {shell::Command::Personalities, "N7", "SHAKHS\\", "SHAKHS-F.DB", "SHAKHS-F! ", "شخصیت‌ها"},
        {shell::Command::Verses, "N17", "AYAT-LIST\\", "AYAT-LIST.DB", "AYAT-LIST! ", "آیات"},
        {shell::Command::Traditions, "N18", "HAD-LIST\\", "HAD-LIST.DB", "HADIS-LIST ! ", "احادیث"},
    };
    return lists;
}

const NamedList* namedList(shell::Command command)
{
    // The result points into the static vector, which stays constant, so callers may keep the
    // pointer.
    const auto& all = namedLists();
    const auto it = std::find_if(all.begin(), all.end(), [command](const NamedList& l) { return l.command == command; });
    return it == all.end() ? nullptr : &*it;
}

QByteArray listTitle(const NamedList& list)
{
    return display::caption(list.title) + "   ";
}

QByteArray openFailedMessage(const NamedList& list)
{
    return QByteArray(list.errorTag) + shell::messages::tableOpenFailedPhrase();
}

QList<QByteArray> printPieces(ListPrint print, const QByteArray& keyword, const QList<QByteArray>& textLines)
{
    switch (print) {
    case ListPrint::Keywords:
        return {keyword};
    case ListPrint::Texts:
        return textLines;
    case ListPrint::KeywordsAndTexts:
        // Leaves the switch for the joined result below, where the keyword comes before its text
        // lines.
        break;
    }
    return QList<QByteArray>{keyword} + textLines;
}

int keywordColumnWidth(int paneClientWidth)
{
    // A pane of 269 pixels gives 249; one of 12 gives 0, not -8.
    return std::max(0, paneClientWidth - 20);
}

QByteArray printFailedMessage()
{
    return display::caption("فهرست چاپ نشد");
}

} // namespace reference::lists
