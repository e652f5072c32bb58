#pragma once
// The shortcut table that the main window and the reading windows share:
// Ctrl with a letter or digit runs one of the main window's commands.
class QKeyEvent;

namespace shell {

// Runs the command of a key press, if it has one; true when it did.
// A command that fails shows the keyboard-command-failed message.
bool runSharedShortcut(const QKeyEvent& event);

} // namespace shell
