// The Windows console's key events as PC key codes: one line a key, the events as a
// console sends them (Wine's in a terminal report some keys without a character).
#include <gtest/gtest.h>

#include "devices/console_keys.h"

namespace {

constexpr uint32_t SHIFT = CONSOLE_SHIFT, CTRL = CONSOLE_LEFT_CTRL, ALT = CONSOLE_LEFT_ALT;
constexpr uint32_t ALT_GR = CONSOLE_RIGHT_ALT | CONSOLE_LEFT_CTRL;

struct Case {
    const char* what;
    uint16_t virtual_key;
    char16_t character;
    uint32_t control_state;
    ConsoleKeyKind kind;
    uint8_t code;       // the character, or 0
    uint8_t scan_code;  // for a key without one
};

const Case CASES[] = {
    {"a letter", 'A', u'a', 0, ConsoleKeyKind::KEY, 'a', 0},
    {"a capital", 'A', u'A', SHIFT, ConsoleKeyKind::KEY, 'A', 0},
    {"Enter", 0x0D, u'\r', 0, ConsoleKeyKind::KEY, 13, 0},
    {"Ctrl-Enter gives a line feed: Enter", 0x0D, u'\n', CTRL, ConsoleKeyKind::KEY, 13, 0},
    {"Backspace", 0x08, u'\b', 0, ConsoleKeyKind::KEY, 8, 0},
    {"Ctrl-Backspace", 0x08, 0x7F, CTRL, ConsoleKeyKind::KEY, 8, 0},
    {"Tab", 0x09, u'\t', 0, ConsoleKeyKind::KEY, 9, 0},
    {"Shift-Tab", 0x09, u'\t', SHIFT, ConsoleKeyKind::KEY, 0, 15},
    {"Esc with its character", 0x1B, 0x1B, 0, ConsoleKeyKind::KEY, 27, 0},
    {"Esc without one", 0x1B, 0, 0, ConsoleKeyKind::KEY, 27, 0},
    {"Ctrl-A", 'A', 1, CTRL, ConsoleKeyKind::KEY, 1, 0},
    {"Ctrl-S", 'S', 0x13, CTRL, ConsoleKeyKind::KEY, 0x13, 0},
    {"Ctrl-C as a key is the break key", 'C', 3, CTRL, ConsoleKeyKind::BREAK, 0, 0},
    {"Ctrl-@", '2', 0, CTRL | SHIFT, ConsoleKeyKind::KEY, 0, 3},
    {"up", 0x26, 0, 0, ConsoleKeyKind::KEY, 0, 72},
    {"down", 0x28, 0, 0, ConsoleKeyKind::KEY, 0, 80},
    {"left", 0x25, 0, 0, ConsoleKeyKind::KEY, 0, 75},
    {"Ctrl-left is left", 0x25, 0, CTRL, ConsoleKeyKind::KEY, 0, 75},
    {"right", 0x27, 0, 0, ConsoleKeyKind::KEY, 0, 77},
    {"Home", 0x24, 0, 0, ConsoleKeyKind::KEY, 0, 71},
    {"End", 0x23, 0, 0, ConsoleKeyKind::KEY, 0, 79},
    {"Page Up", 0x21, 0, 0, ConsoleKeyKind::KEY, 0, 73},
    {"Page Down", 0x22, 0, 0, ConsoleKeyKind::KEY, 0, 81},
    {"Insert", 0x2D, 0, 0, ConsoleKeyKind::KEY, 0, 82},
    {"Delete", 0x2E, 0, 0, ConsoleKeyKind::KEY, 0, 83},
    {"F1", 0x70, 0, 0, ConsoleKeyKind::KEY, 0, 59},
    {"F10", 0x79, 0, 0, ConsoleKeyKind::KEY, 0, 68},
    {"F11", 0x7A, 0, 0, ConsoleKeyKind::KEY, 0, 133},
    {"F12", 0x7B, 0, 0, ConsoleKeyKind::KEY, 0, 134},
    {"the keypad's 8 with Num Lock is a digit", 0x68, u'8', 0, ConsoleKeyKind::KEY, '8', 0},
    {"Alt-A", 'A', u'a', ALT, ConsoleKeyKind::KEY, 0, 30},
    {"Alt-Z", 'Z', u'z', ALT, ConsoleKeyKind::KEY, 0, 44},
    {"Alt with a digit is no key", '1', u'1', ALT, ConsoleKeyKind::NONE, 0, 0},
    {"AltGr types a character", 'S', u'\u0219', ALT_GR, ConsoleKeyKind::KEY, 0xAD, 0},
    {"ă from the code page", 0, u'\u0103', 0, ConsoleKeyKind::KEY, 0xC7, 0},
    {"Ţ from the code page", 0, u'\u0162', SHIFT, ConsoleKeyKind::KEY, 0xDD, 0},
    {"ș as its cedilla form", 0, u'\u0219', 0, ConsoleKeyKind::KEY, 0xAD, 0},
    {"a character the code page lacks", 0, u'\u20AC', 0, ConsoleKeyKind::NONE, 0, 0},
    {"half of a surrogate pair", 0, 0xD83D, 0, ConsoleKeyKind::NONE, 0, 0},
    {"Shift alone", 0x10, 0, SHIFT, ConsoleKeyKind::NONE, 0, 0},
    {"Ctrl alone", 0x11, 0, CTRL, ConsoleKeyKind::NONE, 0, 0},
};

TEST(ConsoleKeys, EachKeyGivesThePcCodesTheTerminalGives) {
    for (const Case& c : CASES) {
        KeyCode key{0xEE, 0xEE};
        ConsoleKeyKind kind = console_key_code(ConsoleKeyEvent{true, 1, c.virtual_key, 0, c.character, c.control_state}, key);
        EXPECT_EQ(kind, c.kind) << c.what;
        if (kind == ConsoleKeyKind::KEY) {
            EXPECT_EQ(key.character, c.code) << c.what;
            EXPECT_EQ(key.scan_code, c.scan_code) << c.what;
        }
    }
}

TEST(ConsoleKeys, AReleaseIsNoKey) {
    KeyCode key{};
    EXPECT_EQ(console_key_code(ConsoleKeyEvent{false, 1, 'A', 0x1E, u'a', 0}, key), ConsoleKeyKind::NONE);
    EXPECT_EQ(console_key_code(ConsoleKeyEvent{false, 1, 0x26, 0x48, 0, 0}, key), ConsoleKeyKind::NONE);
}

}  // namespace
