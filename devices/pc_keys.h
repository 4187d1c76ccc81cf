#pragma once
// The PC keyboard's scan codes of the keys without a character, as get_key delivers
// them after a 0: one table for every device.
#include <array>
#include <cstdint>

inline constexpr uint8_t SCAN_CTRL_AT = 3;
inline constexpr uint8_t SCAN_SHIFT_TAB = 15;
inline constexpr uint8_t SCAN_F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr uint8_t SCAN_HOME = 71;
inline constexpr uint8_t SCAN_UP = 72;
inline constexpr uint8_t SCAN_PAGE_UP = 73;
inline constexpr uint8_t SCAN_LEFT = 75;
inline constexpr uint8_t SCAN_RIGHT = 77;
inline constexpr uint8_t SCAN_END = 79;
inline constexpr uint8_t SCAN_DOWN = 80;
inline constexpr uint8_t SCAN_PAGE_DOWN = 81;
inline constexpr uint8_t SCAN_INSERT = 82;
inline constexpr uint8_t SCAN_DELETE = 83;
inline constexpr uint8_t SCAN_F11 = 133;
inline constexpr uint8_t SCAN_F12 = 134;

// The scan code of each letter key, A to Z, which Alt+letter delivers.
inline constexpr std::array<uint8_t, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};
