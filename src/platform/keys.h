#pragma once
// The key codes the program's shortcut tables compare: Qt key events turned
// into the Windows virtual-key codes the same keys have there.
class QKeyEvent;

namespace platform {

// The virtual-key code of a key press; 0 for a key that has none.
// Letters give 'A'..'Z', top-row digits '0'..'9', the numeric keypad
// 0x60..0x6F, function keys 0x70..0x87.
int virtualKey(const QKeyEvent& event);

// The same from a Qt key and whether it came from the numeric keypad.
int virtualKey(int qtKey, bool keypad);

// The shortcut character of a virtual-key code: the code as a character,
// upper-cased where it is a lower-case letter (keypad 1, 0x61, acts as 'A';
// F1, 0x70, as 'P'). 0 for codes outside 1..255.
char shortcutCharacter(int virtualKey);

} // namespace platform
