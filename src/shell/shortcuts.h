#pragma once
// The shortcut table that the main window and the reading windows share.
// Keys are matched the old way: the key's virtual-key code as a character,
// upper-cased, so keypad and function keys act as the letters their codes
// spell (Ctrl with F2 is Ctrl+Q, Alt with F9 is Alt+X).
class QKeyEvent;
class QObject;

namespace shell {

enum class ShortcutTable {
    MainWindow,     // a failing command shows the keyboard-command-failed message
    DocumentWindow, // adds Ctrl+W and Ctrl with keypad 0; failures are silent
};

// Runs the command of a key press, if it has one; true when it did.
bool runSharedShortcut(const QKeyEvent& event, ShortcutTable table = ShortcutTable::DocumentWindow);

// Whether a key press seen by an application-wide filter at `receiver` is
// its first delivery, not the same press travelling up from a child that
// ignored it: a window's shortcuts run once per press.
bool isFirstKeyDelivery(const QObject* receiver);

// The command a key would run, by the main window's handler name ("N24Click"),
// or nullptr; for tests and tooling.
const char* sharedShortcutCommand(int virtualKey, bool ctrl, bool alt, ShortcutTable table);

} // namespace shell
