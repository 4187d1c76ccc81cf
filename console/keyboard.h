#pragma once
// The keyboard: waiting keys, the second code of a two-code key, and the break key.
#include <cstdint>
#include <deque>

struct KeyCode {
    uint8_t character;  // 0 for a key without a character
    uint8_t scan_code;  // the PC scan code of such a key; 0 otherwise
};

inline constexpr int64_t NO_DEADLINE = -1;

struct KeyboardState {
    uint8_t pending_scan_code;         // second code of a two-code key not yet delivered
    bool break_flag;                   // set by the device when the break key is read
    std::deque<KeyCode> waiting_keys;  // decoded keys not yet taken
};

extern KeyboardState keyboard;

// Devices hand decoded keys over here.
void queue_key(KeyCode key);
void press_break_key();

bool key_ready();     // never waits; does not look at break_flag
uint8_t get_key();    // waits for a key; two-code keys give 0 then the scan code
void break_check();   // "^C", a line end, exit code 255 when break_flag is set

// Waits until a key is waiting, the break key was pressed, or the monotonic clock
// reaches the deadline (milliseconds of monotonic_ms; NO_DEADLINE waits for a key).
void wait_for_key(int64_t deadline_ms);
int64_t monotonic_ms();
