/*
 * Checks two translations by table: Qt keys to Windows virtual key codes, and those codes to
 * upper-case characters. Zero is the answer in both where there is no translation.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

TEST(Keys, QtKeysBecomeVirtualKeyCodes)
{
    // The keypad flag picks between codes: Key_0 is 0x30 on the main keys and 0x60 on the keypad,
    // while Home is 36 on both. A slash has a code on the keypad only. Function keys count up from
    // 0x70, so F24 is 0x70 + 23 = 0x87, and F25 is past the end and gives 0.
    const struct {
        int key;
        bool keypad;
        int vk;
    } cases[] = {
        {Qt::Key_A, false, 0x41},     {Qt::Key_Z, false, 0x5A},       {Qt::Key_0, false, 0x30},
        {Qt::Key_6, false, 0x36},     {Qt::Key_0, true, 0x60},        {Qt::Key_1, true, 0x61},
        {Qt::Key_8, true, 0x68},      {Qt::Key_Asterisk, true, 0x6A}, {Qt::Key_Plus, true, 0x6B},
        {Qt::Key_Minus, true, 0x6D},  {Qt::Key_Period, true, 0x6E},   {Qt::Key_Slash, true, 0x6F},
        {Qt::Key_F1, false, 0x70},    {Qt::Key_F2, false, 0x71},      {Qt::Key_F9, false, 0x78},
        {Qt::Key_F10, false, 0x79},   {Qt::Key_PageUp, false, 33},    {Qt::Key_PageDown, false, 34},
        {Qt::Key_End, false, 35},     {Qt::Key_Home, false, 36},      {Qt::Key_Home, true, 36},
        {Qt::Key_Escape, false, 27},  {Qt::Key_Slash, false, 0},      {Qt::Key_unknown, false, 0},
        {Qt::Key_Comma, true, 0x6C},  {Qt::Key_Comma, false, 0xBC}, {Qt::Key_Enter, true, 0x0D},
        {Qt::Key_Period, false, 0xBE},
        {Qt::Key_Enter, false, 0x0D}, {Qt::Key_Return, false, 0x0D},  {Qt::Key_Tab, false, 0x09},
        {Qt::Key_Backtab, false, 0x09}, {Qt::Key_Backspace, false, 0x08}, {Qt::Key_Shift, false, 0x10},
        {Qt::Key_Control, false, 0x11}, {Qt::Key_Alt, false, 0x12},   {Qt::Key_Pause, false, 0x13},
        {Qt::Key_CapsLock, false, 0x14}, {Qt::Key_Space, false, 0x20}, {Qt::Key_Left, false, 0x25},
        {Qt::Key_Up, false, 0x26},    {Qt::Key_Right, false, 0x27},   {Qt::Key_Down, true, 0x28},
        {Qt::Key_Insert, true, 0x2D}, {Qt::Key_Delete, false, 0x2E},  {Qt::Key_NumLock, false, 0x90},
        {Qt::Key_ScrollLock, false, 0x91}, {Qt::Key_F24, false, 0x87}, {Qt::Key_F25, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::virtualKey(c.key, c.keypad), c.vk) << "key " << c.key << " keypad " << c.keypad;

    // This overload reads the keypad flag from the event's modifiers. Control is held as well, to
    // show that other modifiers do not disturb it.
    const QKeyEvent keypadOne(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(platform::virtualKey(keypadOne), 0x61);
}

TEST(Keys, ShortcutCharactersUpperCaseTheCode)
{
    // The code is taken as a character code and then upper-cased, whichever key it came from:
    // 0x70, the code of F1, is also 'p' and gives 'P'. Characters without case stay as they are,
    // and 256 no longer fits a byte and gives 0.
    const std::pair<int, char> cases[] = {
        {0x41, 'A'}, {0x61, 'A'}, {0x68, 'H'}, {0x6A, 'J'}, {0x70, 'P'}, {0x71, 'Q'}, {0x78, 'X'},
        {0x60, '`'}, {0x31, '1'}, {0, 0},      {256, 0},
    };
    for (const auto& [vk, c] : cases)
        EXPECT_EQ(platform::shortcutCharacter(vk), c) << vk;
}

} // namespace
