#pragma once
// The seam between the console and the outside world: the terminal, the Windows console,
// or the scripted device of the tests, chosen where a program starts. The console keeps
// every rule (when output goes out, the break check, the end of input, the notice of a
// window too small, the run-time stop); a device shows, reads, waits and tells the time.
#include <cstdint>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen.h"

struct WindowSize {
    int columns;
    int rows;
};

// What a device met, for the console to act on: set by the device, taken by the console.
struct DeviceNews {
    bool input_ended;    // no key can come any more (it stays so)
    bool end_requested;  // a signal or a closed window: the program ends (255), nothing more written
    bool shown_lost;     // what it showed is gone (the window resized, the program continued)
};

class Device {
public:
    virtual ~Device() = default;

    // Prepares the device and starts the model with the size and cursor it finds; keys
    // go to `keyboard` from now on.
    virtual void start(ScreenModel& screen, KeyboardState& keyboard) = 0;
    // A device that must ask the window where its cursor stands (a round trip) may start
    // the model with the cursor still unknown: the console calls this, once, before the
    // model's cursor or cells first matter, and never when the program cleared the screen
    // first. It starts the model again at the cursor found.
    virtual void find_start_cursor(ScreenModel& screen) { (void)screen; }
    // The window as last seen; the model's size where there is no window.
    virtual WindowSize window() const = 0;

    // Bring the display in line with the model: its damage (and the cursor when
    // `place_cursor`), the whole model whatever the display holds, or the notice alone
    // in place of a screen that the window cannot hold. Each returns 0 or the number of
    // the failure.
    virtual uint16_t present(const ScreenModel& screen, bool place_cursor) = 0;
    // The model's row that the window's first row shows from the next present or redraw
    // on: 1, but in a window of fewer rows than the model, whose rows in use then stand
    // lower (screen_window's plan). A device with no window needs nothing of it.
    virtual void show_from_row(int top) { (void)top; }
    virtual uint16_t redraw(const ScreenModel& screen) = 0;
    virtual uint16_t show_notice(std::string_view notice) = 0;

    // Hands what has arrived to the keyboard; never waits.
    virtual void poll() = 0;
    // Waits until input or a signal arrives or the clock reaches the deadline
    // (NO_DEADLINE: no limit); may return sooner, and hands over what arrived.
    virtual void wait(int64_t deadline_ms) = 0;
    // Monotonic milliseconds.
    virtual int64_t clock_ms() = 0;

    // The last words, once the console has shown what it had: the cursor below the
    // screen for the shell (or, in a window that could not show the screen, its rows as
    // lines), then the device as it was found.
    virtual void finish(const ScreenModel& screen) = 0;
    [[noreturn]] virtual void exit(int exit_code) = 0;

    // Looked at after every poll and wait, so a plain record: no call for a tick.
    DeviceNews news{};
};
