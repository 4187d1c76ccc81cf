#include "devices/console_keys.h"

#include "console/code_page.h"
#include "devices/pc_keys.h"

namespace {

struct VirtualKey {
    uint16_t virtual_key;
    uint8_t scan_code;
};

// Every key without a character that the terminal device knows, by its virtual key.
// The console's own scan codes would serve for most, but not for F11 and F12 (87 and 88
// on the wire, 133 and 134 from the PC keyboard's BIOS), and a console in a terminal
// may report none at all.
constexpr VirtualKey EXTENDED_KEYS[] = {
    {0x26, SCAN_UP},       {0x28, SCAN_DOWN},      {0x25, SCAN_LEFT},   {0x27, SCAN_RIGHT},
    {0x24, SCAN_HOME},     {0x23, SCAN_END},       {0x21, SCAN_PAGE_UP}, {0x22, SCAN_PAGE_DOWN},
    {0x2D, SCAN_INSERT},   {0x2E, SCAN_DELETE},
    {0x70, SCAN_F1},       {0x71, SCAN_F1 + 1},    {0x72, SCAN_F1 + 2}, {0x73, SCAN_F1 + 3},
    {0x74, SCAN_F1 + 4},   {0x75, SCAN_F1 + 5},    {0x76, SCAN_F1 + 6}, {0x77, SCAN_F1 + 7},
    {0x78, SCAN_F1 + 8},   {0x79, SCAN_F1 + 9},    {0x7A, SCAN_F11},    {0x7B, SCAN_F12},
};

constexpr uint16_t VK_TAB_KEY = 0x09;
constexpr uint16_t VK_ESCAPE_KEY = 0x1B;
constexpr uint16_t VK_SPACE_KEY = 0x20;
constexpr uint16_t VK_TWO_KEY = '2';
constexpr char16_t CTRL_C = 3;

bool held(const ConsoleKeyEvent& event, uint32_t flags) { return (event.control_state & flags) != 0; }

ConsoleKeyKind give(KeyCode& key, uint8_t character, uint8_t scan_code) {
    key = KeyCode{character, scan_code};
    return ConsoleKeyKind::KEY;
}

}  // namespace

ConsoleKeyKind console_key_code(const ConsoleKeyEvent& event, KeyCode& key) {
    if (!event.key_down) return ConsoleKeyKind::NONE;
    uint16_t vk = event.virtual_key;
    bool alt = held(event, CONSOLE_LEFT_ALT | CONSOLE_RIGHT_ALT);
    bool ctrl = held(event, CONSOLE_LEFT_CTRL | CONSOLE_RIGHT_CTRL);
    // Alt with Ctrl is AltGr, which types characters on Romanian keyboards.
    if (alt && !ctrl) {
        if (vk >= 'A' && vk <= 'Z') return give(key, 0, LETTER_SCAN_CODES[vk - 'A']);
        return ConsoleKeyKind::NONE;  // Alt with a key the table lacks
    }
    if (vk == VK_ESCAPE_KEY) return give(key, 27, 0);  // some consoles report no character for it
    if (vk == VK_TAB_KEY && held(event, CONSOLE_SHIFT)) return give(key, 0, SCAN_SHIFT_TAB);
    char16_t c = event.character;
    if (c == 0) {
        for (const VirtualKey& entry : EXTENDED_KEYS)
            if (entry.virtual_key == vk) return give(key, 0, entry.scan_code);
        if (ctrl && (vk == VK_TWO_KEY || vk == VK_SPACE_KEY)) return give(key, 0, SCAN_CTRL_AT);
        return ConsoleKeyKind::NONE;  // a modifier alone, or a key without a code
    }
    if (c == CTRL_C) return ConsoleKeyKind::BREAK;
    if (c == '\n') return give(key, '\r', 0);  // Ctrl-Enter, as a line feed is on the terminal
    if (c == 0x7F) return give(key, '\b', 0);  // Ctrl-Backspace
    if (c < 0x80) return give(key, static_cast<uint8_t>(c), 0);
    int byte = byte_of(c);
    if (byte < 0x80) return ConsoleKeyKind::NONE;  // a surrogate half, or a character code page 852 lacks
    return give(key, static_cast<uint8_t>(byte), 0);
}
