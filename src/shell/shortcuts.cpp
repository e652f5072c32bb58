#include "shell/shortcuts.h"

#include "shell/error_dialog.h"
#include "shell/main_window.h"
#include "shell/messages.h"
#include "shell/windows.h"

#include <QKeyEvent>
#include <exception>

namespace shell {

namespace {
// The character the old key codes compared as: the key's letter or digit.
char keyCharacter(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<char>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<char>('0' + (k - Qt::Key_0));
    return 0;
}
} // namespace

bool runSharedShortcut(const QKeyEvent& event)
{
    TForm1* main = windows().Form1;
    if (!main)
        return false;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool alt = event.modifiers() & Qt::AltModifier;
    const char c = keyCharacter(event);
    void (TForm1::*command)() = nullptr;
    if (ctrl) {
        switch (c) {
        case 'W':
        case '3':
            command = &TForm1::N26Click;
            break;
        case 'Q':
            command = &TForm1::exit2Click;
            break;
        case '1':
            command = &TForm1::N24Click;
            break;
        case '2':
            command = &TForm1::N25Click;
            break;
        case '4':
            command = &TForm1::N27Click;
            break;
        case '5':
            command = &TForm1::N28Click;
            break;
        case '6':
            command = &TForm1::N29Click;
            break;
        default:
            break;
        }
        // Keypad 0 with Ctrl also activates the next document window.
        if (event.key() == Qt::Key_0 && (event.modifiers() & Qt::KeypadModifier))
            command = &TForm1::N26Click;
    } else if (alt && c == 'X') {
        command = &TForm1::exit2Click;
    }
    if (!command)
        return false;
    try {
        (main->*command)();
    } catch (const std::exception&) {
        reportError(messages::keyboardCommandFailed());
    }
    return true;
}

} // namespace shell
