#pragma once
// The console and run-time services of one program: the screen model, the keyboard, the
// console's input and output streams, the error slot and the random numbers, over one
// device. Every rule of the console is here, above the device: output goes out in one
// batch at each wait (or every OUTPUT_BATCH_MS while a program only writes), the break
// key is acted on after each console write and each key taken, the end of input at any
// wait ends the program, a window too small shows a notice, and a failed check ends the
// program with the run-time error line.
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "console/code_page.h"
#include "console/counted_string.h"
#include "console/device.h"
#include "console/error_slot.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/output.h"
#include "console/random.h"
#include "console/screen.h"
#include "console/stop_context.h"
#include "console/text_file.h"
#include "console/text_stream.h"

// A program that only writes shows its output, and sees the break key, this often.
inline constexpr int64_t OUTPUT_BATCH_MS = 10;
// While it only writes, the console looks at the clock once in this many writes.
inline constexpr int WRITES_PER_CLOCK_LOOK = 8;

class Console {
public:
    explicit Console(Device& device);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Start-up: the standard streams, the device, the console streams.
    void start();

    // The screen.
    void clear_screen();
    void move_cursor(uint8_t column, uint8_t row);  // out of range: nothing happens
    uint8_t cursor_column() {
        need_start_cursor();
        return static_cast<uint8_t>(screen.cursor_column);
    }
    uint8_t cursor_row() {
        need_start_cursor();
        return static_cast<uint8_t>(screen.cursor_row);
    }
    // Applies the console output rules to each byte, then the break check.
    void write(std::string_view bytes);
    // The same without the break check, for the program's own last words.
    void show(std::string_view bytes);

    // The keyboard.
    bool key_ready();   // never waits; does not look at the break flag
    uint8_t get_key();  // waits for a key; two-code keys give 0 then the scan code
    // "^C", a line end, exit code 255 when the break key was pressed.
    void break_check() {
        if (keyboard.break_flag) stop_at_break();
    }
    // Waits until a key is waiting, the break key was pressed, or the clock reaches the
    // deadline (NO_DEADLINE waits for a key).
    void wait_for_key(int64_t deadline_ms);
    // Waits until the clock reaches the deadline, whatever keys come meanwhile (they stay
    // for later) and whether or not the input has ended; the break key and the device's
    // news are acted on as at any wait. For a wait on something else, as a lock.
    void pause(int64_t deadline_ms);
    int64_t clock_ms() { return device_.clock_ms(); }

    // Typed input from the console input stream (line_input.cpp): the pending characters
    // up to the line end (at most `capacity`, 1 to 255) into `text`, then the line end
    // step; returns the number taken.
    int input_line(uint8_t* text, int capacity);
    template <std::size_t N>
    void input_line(CountedString<N>& field, int capacity = static_cast<int>(N)) {
        int most = capacity < static_cast<int>(N) ? capacity : static_cast<int>(N);
        field.length = static_cast<uint8_t>(input_line(field.text, most));
    }
    uint8_t input_char();
    int32_t input_integer();  // 106 and 0 for a token that is not a number
    void skip_line();

    // The check after each operation, and the ends.
    void io_check(std::source_location site = std::source_location::current()) {
        if (errors.failed()) runtime_stop(errors.number(), site);
    }
    // The same with what the failing step tells of itself, for the line in words.
    void io_check(const StopContext& context, std::source_location site = std::source_location::current()) {
        if (errors.failed()) runtime_stop(errors.number(), context, site);
    }
    uint16_t io_result() { return errors.take(); }
    // The line in words (stop_reason) on a line of its own, then, last, the run-time
    // error line; the exit code is the number.
    [[noreturn]] void runtime_stop(int number, std::source_location site = std::source_location::current());
    [[noreturn]] void runtime_stop(int number, const StopContext& context,
                                   std::source_location site = std::source_location::current());
    [[noreturn]] void end_program(int exit_code);

    ScreenModel screen;
    KeyboardState keyboard;
    TextStream input;   // the typed line
    TextStream output;  // writes go to the screen
    ErrorSlot errors;
    RandomNumbers random;

private:
    [[noreturn]] void stop_at_break();
    void need_start_cursor() {
        if (!start_cursor_settled_) settle_start_cursor();
    }
    void settle_start_cursor();
    void note_output();
    bool batch_due();
    void present(bool place_cursor);
    bool window_holds_screen();
    // After every poll and wait: most often there is nothing to act on.
    void take_device_news() {
        if (device_.news.end_requested || device_.news.shown_lost) act_on_device_news();
    }
    void act_on_device_news();
    void poll_device();
    void wait_input(int64_t deadline_ms);
    void line_end_step();
    void type_line();
    uint8_t next_pending();
    bool input_possible();

    Device& device_;
    bool output_pending_ = false;  // console writes not yet shown
    int64_t batch_start_ms_ = 0;   // when the oldest of them was made
    int writes_unclocked_ = 0;     // writes to the batch since the clock was last looked at
    WindowSize window_{};          // as the device last told it
    bool notice_shown_ = false;    // the window could not hold the screen when last looked at
    std::string notice_;           // the notice's text as last shown
    bool scrolled_ = false;        // the screen scrolled since it was last cleared
    int shown_top_ = 1;            // the model's row on the window's first row
    bool timed_ = false;           // the latest wait had a deadline: a question's time runs
    bool redraw_due_ = false;      // what the device showed is gone
    // The model's cursor is where the program started, or no longer matters (a clear).
    bool start_cursor_settled_ = false;
};

// The conversion of input_integer alone: false for a token that is not a number.
bool convert_integer(std::string_view token, int32_t& value);
