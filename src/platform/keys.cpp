/*
 * Maps Qt keys to virtual-key codes, by arithmetic for runs of consecutive keys and by table for
 * the others. A key event is split into its key and its keypad flag, and keypad keys try their own
 * digits and table before the general mapping.
 */
#include "platform/keys.h"

#include <QKeyEvent>

#include <cstddef>

namespace platform {

namespace {

struct KeyCode {
    int qtKey;
    int virtualKey;
};

// Keypad keys with NumLock on, beside the digits; with NumLock off they come
// as the navigation keys.
constexpr KeyCode kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0x6B},
    {Qt::Key_Comma, 0x6C}, // the keypad separator of some layouts
    {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},
    {Qt::Key_Slash, 0x6F},
    {Qt::Key_Enter, 0x0D},
};

// The keys outside the letter, digit and function key ranges.
constexpr KeyCode kOthers[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11},    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},     {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},        {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},      {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},   {Qt::Key_NumLock, 0x90},    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE},
};

template <std::size_t N>
int codeIn(const KeyCode (&table)[N], int qtKey)
{
    for (const KeyCode& entry : table)
        if (entry.qtKey == qtKey)
            return entry.virtualKey;
    // Free to mean not found, because neither table holds a code of 0.
    return 0;
}

} // namespace

int virtualKey(int k, bool keypad)
{
    if (keypad) {
        // Keypad 5 gives 0x65, while the 5 of the top row gives 0x35 further down.
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return 0x60 + (k - Qt::Key_0);
        // A keypad key missing from this table falls through: Home with NumLock off gets 0x24 from
        // kOthers.
        if (const int vk = codeIn(kKeypad, k))
            return vk;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 0x70 + (k - Qt::Key_F1);
    return codeIn(kOthers, k);
}

int virtualKey(const QKeyEvent& event)
{
    return virtualKey(event.key(), event.modifiers() & Qt::KeypadModifier);
}

char shortcutCharacter(int vk)
{
    if (vk < 1 || vk > 255)
        return 0;
    const char c = static_cast<char>(vk);
    // Codes above 127 turn negative where char is signed; either way they miss the a to z range
    // and come back unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace platform
