/*
 * Turns key presses into shared commands. A virtual key becomes a character, find looks it up
 * under the modifiers held and the caller's table, and runSharedShortcut runs the command found.
 * sharedShortcutCommand uses the same lookup but only names the handler, so the two cannot
 * disagree.
 */
#include "shell/shortcuts.h"

#include "platform/ignored.h"
#include "platform/keys.h"
#include "shell/error_dialog.h"
#include "shell/commands.h"
#include "shell/messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <exception>

namespace shell {

namespace {
struct Entry {
    char key;
    Command command;
};

// Ctrl with these characters.
const Entry kCtrlTable[] = {
    {'O', Command::SermonsList},  {'K', Command::LettersList},  {'P', Command::SayingsList},
    {'Y', Command::FourthKindList}, {'L', Command::TopicIndex}, {'U', Command::Dictionary},
    {'A', Command::Commentaries}, {'J', Command::Translations}, {'H', Command::Calligraphy1},
    {'Q', Command::Exit},         {'1', Command::ShowMainText}, {'2', Command::ArrangeIcons},
    {'3', Command::NextWindow},   {'4', Command::MinimiseRestore}, {'5', Command::RestoreAll},
    {'6', Command::MinimiseAll},
};
// The document windows' next-window button: Ctrl+W, and Ctrl with keypad 0
// (whose code is the grave accent).
const Entry kNextWindow[] = {
    {'W', Command::NextWindow},
    {'`', Command::NextWindow},
};
const Entry kAltX = {'X', Command::Exit};

const Entry* find(int vk, bool ctrl, bool alt, ShortcutTable table)
{
    const char c = platform::shortcutCharacter(vk);
    if (c == 0)
        return nullptr;
    // Ctrl is decided first and never falls through to Alt: Ctrl+Alt+Q exits, while Ctrl+Alt+X
    // finds nothing.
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
    // With the focus in an edit field, the field passes and its parent window does not, so a press
    // is not handled twice. Without a focus widget, any widget passes.
    const QWidget* focus = QApplication::focusWidget();
    // A press starts at the focus widget and goes up through its parents.
    return w && !(focus && focus != w && w->isAncestorOf(focus));
}

const char* sharedShortcutCommand(int vk, bool ctrl, bool alt, ShortcutTable table)
{
    const Entry* e = find(vk, ctrl, alt, table);
    return e ? handlerName(e->command) : nullptr;
}

bool runSharedShortcut(const QKeyEvent& event, ShortcutTable table)
{
    const Entry* e = find(platform::virtualKey(event), event.modifiers() & Qt::ControlModifier,
                          event.modifiers() & Qt::AltModifier, table);
    if (!e)
        return false;
    try {
        commands().run(e->command);
    } catch (const std::exception& failure) {
        if (table == ShortcutTable::MainWindow)
            reportError(messages::keyboardCommandFailed());
        else
            platform::ignoreFailure("document window shortcut", failure);
    }
    // A command that failed still counts as handled, so the key is not passed on as ordinary
    // input.
    return true;
}

} // namespace shell
