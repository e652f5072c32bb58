/*
 * Checks which command name a key press with Ctrl or Alt leads to. A Qt key is first turned into a
 * platform virtual key, with the keypad told apart from the main keys, and that code is looked up
 * in the table for the main window or for document windows.
 */
#include "shell/shortcuts.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

#include <Qt>

#include <string>

namespace {

using shell::ShortcutTable;

// A null result, meaning no command, becomes an empty string. Returning std::string also makes the
// comparisons go by text and not by pointer.
std::string command(int key, bool keypad, bool ctrl, bool alt, ShortcutTable table = ShortcutTable::MainWindow)
{
    const char* c = shell::sharedShortcutCommand(platform::virtualKey(key, keypad), ctrl, alt, table);
    return c ? c : "";
}

TEST(Shortcuts, TheTableAndTheKeysThatActAsItsLetters)
{
    // The function and keypad rows follow from the Windows virtual-key codes read as ASCII: F2 is
    // 113, which is "q", so Ctrl+F2 acts as Ctrl+Q, and keypad 1 is 97, "a", so it acts as Ctrl+A.
    // The modifier rules carry over: F9 is 120, "x", and therefore needs Alt.
    const struct {
        int key;
        bool keypad, ctrl, alt;
        const char* expected;
    } cases[] = {
        {Qt::Key_O, false, true, false, "khotbeha1Click"},
        {Qt::Key_K, false, true, false, "nameha1Click"},
        {Qt::Key_P, false, true, false, "kalamat1Click"},
        {Qt::Key_Y, false, true, false, "N4Click"},
        {Qt::Key_L, false, true, false, "N5Click"},
        {Qt::Key_U, false, true, false, "namayeshmojamClick"},
        {Qt::Key_A, false, true, false, "sharh1Click"},
        {Qt::Key_J, false, true, false, "tarjomeh1Click"},
        {Qt::Key_H, false, true, false, "KHATIClick"},
        {Qt::Key_Q, false, true, false, "exit2Click"},
        {Qt::Key_X, false, false, true, "exit2Click"},
        {Qt::Key_1, false, true, false, "N24Click"},
        {Qt::Key_6, false, true, false, "N29Click"},
        // Codes that are lower-case letters act as the capitals.
        {Qt::Key_F2, false, true, false, "exit2Click"},
        {Qt::Key_F9, false, false, true, "exit2Click"},
        {Qt::Key_1, true, true, false, "sharh1Click"},
        {Qt::Key_8, true, true, false, "KHATIClick"},
        {Qt::Key_Asterisk, true, true, false, "tarjomeh1Click"},
        {Qt::Key_Plus, true, true, false, "nameha1Click"},
        {Qt::Key_Slash, true, true, false, "khotbeha1Click"},
        {Qt::Key_F1, false, true, false, "kalamat1Click"},
        {Qt::Key_F6, false, true, false, "namayeshmojamClick"},
        {Qt::Key_F10, false, true, false, "N4Click"},
        // Neither Q with Alt nor X with Ctrl, nor keys without a modifier.
        {Qt::Key_Q, false, false, true, ""},
        {Qt::Key_X, false, true, false, ""},
        {Qt::Key_O, false, false, false, ""},
        {Qt::Key_7, false, true, false, ""},
        // The next-window keys belong to the document windows only.
        {Qt::Key_W, false, true, false, ""},
        {Qt::Key_0, true, true, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(command(c.key, c.keypad, c.ctrl, c.alt), c.expected)
            << "key " << c.key << " keypad " << c.keypad << " ctrl " << c.ctrl << " alt " << c.alt;
}

TEST(Shortcuts, DocumentWindowsAddTheNextWindowKeys)
{
    // Only the keypad's 0 counts as a next-window key; the 0 of the main row gives no command,
    // although both are Qt::Key_0. The shared keys such as Ctrl+O must keep working in this table.
    const ShortcutTable doc = ShortcutTable::DocumentWindow;
    EXPECT_EQ(command(Qt::Key_W, false, true, false, doc), "N26Click");
    EXPECT_EQ(command(Qt::Key_0, true, true, false, doc), "N26Click");
    EXPECT_EQ(command(Qt::Key_O, false, true, false, doc), "khotbeha1Click");
    EXPECT_EQ(command(Qt::Key_W, false, false, false, doc), "");
    EXPECT_EQ(command(Qt::Key_0, false, true, false, doc), "");
}

} // namespace
