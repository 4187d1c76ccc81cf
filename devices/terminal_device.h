#pragma once
// The console on a real terminal (or on pipes and files: "plain" mode).
//
// Terminal mode (input and output both terminals): raw input through termios, the size
// from TIOCGWINSZ, the cursor asked for with ESC [ 6 n (answered ESC [ row ; column R)
// once the program first needs it; what the console presents goes out as the bytes
// terminal_render computes, in one write. The terminal's settings are put back on every
// way out: finish, the process's exit, every signal that ends the process
// (terminal_signals: acted on at once, at the wait or the next poll) and a stop from
// outside; after a continue the console draws the whole screen again, and the time
// stopped has counted on the clock.
//
// Plain mode: the input's bytes are the keys, output goes out as UTF-8 glyphs, clears
// and cursor moves send nothing.
#include <termios.h>

#include <string>

#include "console/device.h"
#include "devices/key_decoder.h"
#include "devices/terminal_render.h"
#include "devices/terminal_window.h"

class TerminalDevice : public Device {
public:
    // The terminal on these descriptors (the standard ones in a program).
    TerminalDevice(int input_fd, int output_fd);

    void start(ScreenModel& screen, KeyboardState& keyboard) override;
    void find_start_cursor(ScreenModel& screen) override;
    WindowSize window() const override;
    uint16_t present(const ScreenModel& screen, bool place_cursor) override;
    void show_from_row(int top) override;
    uint16_t redraw(const ScreenModel& screen) override;
    uint16_t show_notice(std::string_view notice) override;
    void poll() override;
    void wait(int64_t deadline_ms) override;
    int64_t clock_ms() override;
    void finish(const ScreenModel& screen) override;
    [[noreturn]] void exit(int exit_code) override;

private:
    void set_terminal(const struct termios& settings);
    void restore_terminal();
    void enter_raw_mode();
    uint16_t write_all(const std::string& bytes);
    bool input_waiting(int timeout_ms);
    void take_input(bool readable);
    void read_input();
    void read_window_size();
    void stop_until_continued();
    void take_terminal_back();
    void act_on_signals();
    void wait_for_cursor_report(int64_t deadline);
    bool ask_cursor(int& column, int& row);
    void start_terminal(ScreenModel& screen);
    void begin_output(std::string& out);

    int input_fd_;
    int output_fd_;
    ScreenModel* screen_ = nullptr;      // the console's, for a stop from outside
    KeyboardState* keyboard_ = nullptr;  // where keys go
    bool terminal_mode_ = false;         // both input and output are terminals
    bool raw_mode_ = false;              // saved_settings_ must be put back
    struct termios saved_settings_ {};   // the terminal's settings before start-up (or the last continue)
    struct termios raw_settings_ {};     // ours
    bool input_ended_ = false;           // read gave end of input, or the terminal is gone
    KeyDecoder decoder_{};               // input bytes not yet a whole key
    TerminalView view_{};                // what the terminal shows of the screen's 80 × 25
    TerminalWindow window_{};            // the window that shows it
    int top_ = 1;                        // the model's row the console wants on the window's first
    bool notice_standing_ = false;       // the notice stands in the screen's place
    bool start_pending_ = false;         // the shell's cursor not asked, the scroll region not set
    std::string out_;                    // the bytes of one write, kept for its capacity
    // When the input was last found empty: within the same millisecond a key_ready in a
    // busy loop need not ask the system again. -1: not known.
    int64_t input_empty_at_ms_ = -1;
};
