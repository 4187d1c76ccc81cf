#pragma once
// The Windows console's key events as the PC keyboard's codes: a pure function of one
// event, so that the table is tested on any platform. The event's fields are those of
// the console's KEY_EVENT_RECORD.
#include <cstdint>

#include "console/keyboard.h"

struct ConsoleKeyEvent {
    bool key_down;
    uint16_t repeat_count;
    uint16_t virtual_key;     // VK_ code
    uint16_t scan_code;       // as the console reports it; unused, the virtual key tells more
    char16_t character;       // UTF-16, 0 for a key without one
    uint32_t control_state;   // the console's modifier flags
};

// The console's modifier flags.
inline constexpr uint32_t CONSOLE_RIGHT_ALT = 0x0001;
inline constexpr uint32_t CONSOLE_LEFT_ALT = 0x0002;
inline constexpr uint32_t CONSOLE_RIGHT_CTRL = 0x0004;
inline constexpr uint32_t CONSOLE_LEFT_CTRL = 0x0008;
inline constexpr uint32_t CONSOLE_SHIFT = 0x0010;

enum class ConsoleKeyKind : uint8_t {
    NONE,   // nothing for the program: a release, a lone modifier, a character the code page lacks
    KEY,    // `key` holds the key
    BREAK,  // Ctrl-C, when the console hands it over as a key
};

ConsoleKeyKind console_key_code(const ConsoleKeyEvent& event, KeyCode& key);
