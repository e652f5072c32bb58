#include "shell/shortcuts.h"

#include "platform/keys.h"
#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <exception>

namespace shell {

namespace {
using Command = void (TForm1::*)();

struct Entry {
    char key;
    const char* name;
    Command command;
};

// Ctrl with these characters.
const Entry kCtrlTable[] = {
    {'O', "khotbeha1Click", &TForm1::khotbeha1Click},
    {'K', "nameha1Click", &TForm1::nameha1Click},
    {'P', "kalamat1Click", &TForm1::kalamat1Click},
    {'Y', "N4Click", &TForm1::N4Click},
    {'L', "N5Click", &TForm1::N5Click},
    {'U', "namayeshmojamClick", &TForm1::namayeshmojamClick},
    {'A', "sharh1Click", &TForm1::sharh1Click},
    {'J', "tarjomeh1Click", &TForm1::tarjomeh1Click},
    {'H', "KHATIClick", &TForm1::KHATIClick},
    {'Q', "exit2Click", &TForm1::exit2Click},
    {'1', "N24Click", &TForm1::N24Click},
    {'2', "N25Click", &TForm1::N25Click},
    {'3', "N26Click", &TForm1::N26Click},
    {'4', "N27Click", &TForm1::N27Click},
    {'5', "N28Click", &TForm1::N28Click},
    {'6', "N29Click", &TForm1::N29Click},
};
// The document windows' next-window button: Ctrl+W, and Ctrl with keypad 0
// (whose code is the grave accent).
const Entry kNextWindow[] = {
    {'W', "N26Click", &TForm1::N26Click},
    {'`', "N26Click", &TForm1::N26Click},
};
const Entry kAltX = {'X', "exit2Click", &TForm1::exit2Click};

const Entry* find(int vk, bool ctrl, bool alt, ShortcutTable table)
{
    const char c = platform::shortcutCharacter(vk);
    if (c == 0)
        return nullptr;
    if (ctrl) {
        for (const Entry& e : kCtrlTable)
            if (e.key == c)
                return &e;
        if (table == ShortcutTable::DocumentWindow)
            for (const Entry& e : kNextWindow)
                if (e.key == c)
                    return &e;
        return nullptr;
    }
    if (alt && c == kAltX.key)
        return &kAltX;
    return nullptr;
}
} // namespace

bool isFirstKeyDelivery(const QObject* receiver)
{
    const auto* w = qobject_cast<const QWidget*>(receiver);
    const QWidget* focus = QApplication::focusWidget();
    // A press starts at the focus widget and goes up through its parents.
    return w && !(focus && focus != w && w->isAncestorOf(focus));
}

const char* sharedShortcutCommand(int vk, bool ctrl, bool alt, ShortcutTable table)
{
    const Entry* e = find(vk, ctrl, alt, table);
    return e ? e->name : nullptr;
}

bool runSharedShortcut(const QKeyEvent& event, ShortcutTable table)
{
    TForm1* main = windows().Form1;
    const Entry* e = find(platform::virtualKey(event), event.modifiers() & Qt::ControlModifier,
                          event.modifiers() & Qt::AltModifier, table);
    if (!e || !main)
        return false;
    try {
        (main->*(e->command))();
    } catch (const std::exception&) {
        if (table == ShortcutTable::MainWindow)
            reportError(messages::keyboardCommandFailed());
    }
    return true;
}

} // namespace shell
