/*
 * Ties the ids in the shared command registry to the windows that carry them out. Each binding
 * stores a small function with the window pointer inside, so whoever triggers a command needs no
 * knowledge of the window. Most handlers call one method of a window; a few first bring the window
 * to the front, and the print commands are bound by bindPrintCommands. The windows must exist
 * before binding, and the bindings must go before the windows are deleted.
 */
#include "app/commands.h"

#include "app/print_bindings.h"
#include "app/windows.h"
#include "commentary/dictionary_window.h"
#include "commentary/topic_index_window.h"
#include "shell/calligraphy_window.h"
#include "shell/commands.h"
#include "shell/credits_window.h"
#include "reference/article_window.h"
#include "reference/book_list_window.h"
#include "reference/documents_window.h"
#include "reference/named_lists.h"
#include "reference/personalities_window.h"
#include "shell/main_window.h"
#include "text/selection_window.h"

namespace app {

// Window pointers are copied as they stand at the time of the call, so a window created later is
// not picked up. createWindows therefore runs all its creation steps first. The named lists
// further down are captured by reference, so the entries from namedLists() must outlive the
// bindings.
void bindCommands(const Windows& windows)
{
    using shell::Command;
    shell::CommandRegistry& registry = shell::commands();
    shell::TForm1* main = windows.Form1;
    const struct {
        Command id;
        void (shell::TForm1::*handler)();
    } frameCommands[] = {
        {Command::Help, &shell::TForm1::N22Click},
        {Command::ShowMainText, &shell::TForm1::N24Click},
        {Command::ArrangeIcons, &shell::TForm1::N25Click},
        {Command::NextWindow, &shell::TForm1::N26Click},
        {Command::MinimiseRestore, &shell::TForm1::N27Click},
        {Command::RestoreAll, &shell::TForm1::N28Click},
        {Command::MinimiseAll, &shell::TForm1::N29Click},
        {Command::FrontMainText, &shell::TForm1::N31Click},
        {Command::FrontTranslation1, &shell::TForm1::N32Click},
        {Command::FrontTranslation2, &shell::TForm1::N33Click},
        {Command::Exit, &shell::TForm1::exit2Click},
    };
    // The member pointer is copied into the function because the table is local and is gone when
    // bindCommands returns.
    for (const auto& c : frameCommands)
        registry.bind(c.id, [main, handler = c.handler] { (main->*handler)(); });

    // The four title lists of the selection window.
    const struct {
        Command id;
        char kind;
    } lists[] = {
        {Command::SermonsList, 'K'},
        {Command::LettersList, 'L'},
        {Command::SayingsList, 'S'},
        {Command::FourthKindList, 'H'},
    };
    // One window serves all four commands; the letter passed to showTitles selects the list, for
    // example 'L' for LettersList.
    for (const auto& l : lists)
        registry.bind(l.id, [w = windows.Form3, kind = l.kind] { w->showTitles(kind); });

    // The two lists of the book list.
    registry.bind(Command::Commentaries, [w = windows.BOOKLIST] { w->openList('D'); });
    registry.bind(Command::Translations, [w = windows.BOOKLIST] { w->openList('T'); });

    bindPrintCommands(windows);

    // The article reader shows, then opens the item's caption.
    registry.bind(Command::Article, [w = windows.ABOUT2](const QByteArray& caption) {
        w->show();
        w->raise();
        w->activateWindow();
        w->openArticle(caption);
    });
    // The four keyword lists of the personalities window, and the documents.
    for (const reference::lists::NamedList& list : reference::lists::namedLists())
        registry.bind(list.command, [w = windows.ASANID_SHAKHSIATHA, &list] { w->openList(list); });
    registry.bind(Command::Documents, [w = windows.Formasanid] {
        w->show();
        w->raise();
        w->activateWindow();
    });

    registry.bind(Command::Calligraphy1, [w = windows.KHATIFORM] { w->KHATIClick(); });
    registry.bind(Command::Calligraphy2, [w = windows.KHATIFORM] { w->N16Click(); });
    registry.bind(Command::Credits1, [w = windows.about3_4_form] { w->showText(shell::credits::Text::First); });
    registry.bind(Command::Credits2, [w = windows.about3_4_form] { w->showText(shell::credits::Text::Second); });
    registry.bind(Command::TopicIndex, [w = windows.MOZOOAT] { w->showIndex(); });

    // The dictionary is only brought forward; no search is started here.
    registry.bind(Command::Dictionary, [w = windows.MOJAMDATA] {
        w->show();
        w->raise();
        w->activateWindow();
    });
}

// destroyWindows calls this before deleting the main window, since the bound functions hold raw
// window pointers that would otherwise dangle.
void unbindCommands()
{
    shell::commands().unbindAll();
}

} // namespace app
