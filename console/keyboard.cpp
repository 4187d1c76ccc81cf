#include "console/keyboard.h"

#include "console/device.h"
#include "console/errors.h"
#include "console/screen.h"

KeyboardState keyboard;

void queue_key(KeyCode key) { keyboard.waiting_keys.push_back(key); }

void press_break_key() { keyboard.break_flag = true; }

bool key_ready() {
    if (keyboard.pending_scan_code != 0 || !keyboard.waiting_keys.empty()) return true;
    device_poll_input();
    return !keyboard.waiting_keys.empty();
}

uint8_t get_key() {
    uint8_t code;
    if (keyboard.pending_scan_code != 0) {
        code = keyboard.pending_scan_code;
        keyboard.pending_scan_code = 0;
    } else {
        wait_for_key(NO_DEADLINE);
        KeyCode key = keyboard.waiting_keys.front();
        keyboard.waiting_keys.pop_front();
        code = key.character;
        if (code == 0) keyboard.pending_scan_code = key.scan_code;
    }
    break_check();
    return code;
}

void break_check() {
    if (!keyboard.break_flag) return;
    keyboard.break_flag = false;
    keyboard.waiting_keys.clear();
    keyboard.pending_scan_code = 0;
    console_show("^C\r\n");
    end_program(255);
}

// A program that waits on the keyboard acts on the break key at once: waiting on
// would only delay the break check that must follow.
void wait_for_key(int64_t deadline_ms) {
    while (!key_ready()) {
        if (keyboard.break_flag) break_check();
        if (deadline_ms != NO_DEADLINE && device_clock_ms() >= deadline_ms) return;
        device_wait_input(deadline_ms);
    }
}

int64_t monotonic_ms() { return device_clock_ms(); }
