#include "devices/terminal_device.h"
#include "devices/console_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/screen_window.h"
#include "devices/terminal_signals.h"
#include "platform/platform.h"

namespace {

// A terminal that never answers costs this at start-up, and once more at an end within
// the time a late answer is still looked for (key_decoder).
constexpr int CURSOR_REPLY_WAIT_MS = 500;

}  // namespace

TerminalDevice::TerminalDevice(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {}

void TerminalDevice::set_terminal(const struct termios& settings) {
    while (tcsetattr(input_fd_, TCSADRAIN, &settings) != 0 && errno == EINTR) {}
}

void TerminalDevice::restore_terminal() {
    if (!raw_mode_) return;
    raw_mode_ = false;
    disarm_crash_restore();
    set_terminal(saved_settings_);
}

void TerminalDevice::enter_raw_mode() {
    if (tcgetattr(input_fd_, &saved_settings_) != 0) return;
    struct termios raw = saved_settings_;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter arrives as CR, Ctrl-J as LF
    raw.c_iflag &= ~static_cast<tcflag_t>(INLCR);   // and LF is not turned into CR
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNCR);   // nor CR dropped
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON);    // Ctrl-S and Ctrl-Q are editing keys
    raw.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // UTF-8 needs the eighth bit
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT);  // a line break is no interrupt
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);   // every byte sent is placed by us
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    raw.c_cflag |= CS8;                             // eight-bit characters
    raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);    // Ctrl-C is read as the break key
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys arrive one by one, unedited
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the program echoes what it takes
    raw.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl-V and Ctrl-O are keys too
    raw.c_cc[VMIN] = 1;                             // read only after poll says a byte is there
    raw.c_cc[VTIME] = 0;
    raw_settings_ = raw;
    arm_crash_restore(saved_settings_);
    int result;
    while ((result = tcsetattr(input_fd_, TCSADRAIN, &raw)) != 0 && errno == EINTR) {}
    if (result != 0) {
        disarm_crash_restore();
        return;
    }
    raw_mode_ = true;
    restore_armed_settings_at_exit();
}

// Sends everything; a failure is the console write's failure.
uint16_t TerminalDevice::write_all(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::write(output_fd_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) { sent += static_cast<std::size_t>(n); continue; }
        if (n < 0 && errno == EINTR) {
            if (end_signal_pending()) return 0;  // a terminal that takes nothing must not keep us
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            struct pollfd out {output_fd_, POLLOUT, 0};
            ::poll(&out, 1, -1);
            continue;
        }
        // A terminal hung up refuses the write as its SIGHUP comes: the program ends as
        // the hang-up ends it, not with a fault of its own.
        if (end_signal_pending()) return 0;
        return error_number_of(n < 0 ? errno : EIO);
    }
    return 0;
}

// Waits up to `timeout_ms` for input or a signal; true when there is input to read (or
// its end).
bool TerminalDevice::input_waiting(int timeout_ms) {
    struct pollfd waits[2] = {{input_fd_, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    return ::poll(waits, 2, timeout_ms) > 0 && waits[0].revents != 0;
}

// Decodes what the input holds; `readable`: poll said it holds something (or its end),
// so the read does not wait.
void TerminalDevice::take_input(bool readable) {
    std::vector<DecodedKey> keys;
    const int64_t now = clock_ms();
    decode_timeout(decoder_, now, keys);
    if (!readable) input_empty_at_ms_ = now;
    if (readable && !input_ended_) {
        char bytes[512];
        ssize_t n = ::read(input_fd_, bytes, sizeof bytes);
        if (n > 0) {
            decode_bytes(decoder_, std::string_view(bytes, static_cast<std::size_t>(n)), now, keys);
            // A read that did not fill the buffer took all there was: the key_ready that
            // follows the key (the next page's, in a listing) need not ask again.
            if (static_cast<std::size_t>(n) < sizeof bytes) input_empty_at_ms_ = now;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            input_ended_ = true;  // keys already read are still delivered
            news.input_ended = true;
            decode_end(decoder_, keys);
        }
    }
    if (!keys.empty() && keyboard_ != nullptr) hand_over(*keyboard_, keys);
}

// Reads what is there (never waits) and decodes it.
void TerminalDevice::read_input() {
    bool checked_just_now = input_empty_at_ms_ == clock_ms();
    take_input(!input_ended_ && !checked_just_now && input_waiting(0));
}

// The window's size; 80 × 25 when the terminal does not tell.
void TerminalDevice::read_window_size() {
    struct winsize size {};
    bool known = ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
    window_.columns = known ? size.ws_col : DEFAULT_COLUMNS;
    window_.rows = known ? size.ws_row : DEFAULT_ROWS;
}

// The terminal in the state the shell expects, then stopped until continued: the
// screen as the console last presented it, the cursor below it. The time stopped counts
// as any other: a student who stops their own test gains nothing by it.
void TerminalDevice::stop_until_continued() {
    if (terminal_mode_ && screen_ != nullptr) {
        // Stopped before the program showed anything: the shell's prompt goes below its cursor.
        if (!screen_->damage.cleared) find_start_cursor(*screen_);
        std::string& out = out_;
        out.clear();
        begin_output(out);
        if (!notice_standing_) render_changes(out, view_, *screen_);
        render_end(out, window_, *screen_, notice_standing_ ? 0 : view_.top);
        write_all(out);
    }
    restore_terminal();
    stop_process();
}

// After a continue the terminal may have other settings and show anything.
void TerminalDevice::take_terminal_back() {
    if (!terminal_mode_) return;
    if (raw_mode_) set_terminal(raw_settings_);  // stopped by SIGSTOP: ours are still saved
    else enter_raw_mode();
    read_window_size();
    news.shown_lost = true;
}

void TerminalDevice::act_on_signals() {
    for (;;) {
        SignalRequests requests = take_signal_requests();
        if (requests.end) news.end_requested = true;
        if (requests.interrupt && keyboard_ != nullptr) keyboard_->press_break_key();
        if (requests.stop) {
            stop_until_continued();
            continue;  // the continue's own request comes next
        }
        if (requests.resumed) {
            take_terminal_back();
        } else if (requests.resized && terminal_mode_) {
            read_window_size();
            news.shown_lost = true;
        }
        return;
    }
}

// Reads the input until the cursor report has come or the clock reaches `deadline`; a
// signal ends the wait, to be acted on at once. Keys around the report are kept.
void TerminalDevice::wait_for_cursor_report(int64_t deadline) {
    while (cursor_report_expected(decoder_, clock_ms()) && !input_ended_ && !signal_pending()) {
        int64_t left = deadline - clock_ms();
        if (left <= 0) return;
        if (input_waiting(static_cast<int>(left))) take_input(true);
    }
}

// Asks the terminal where its cursor is; false when no answer came in time. An answer
// that comes later is still taken out of the input (key_decoder).
bool TerminalDevice::ask_cursor(int& column, int& row) {
    write_all("\x1b[6n");
    int64_t asked = clock_ms();
    expect_cursor_report(decoder_, asked);
    wait_for_cursor_report(asked + CURSOR_REPLY_WAIT_MS);
    if (decoder_.report_row == 0) return false;
    row = decoder_.report_row;
    column = decoder_.report_column;
    return true;
}

// The screen is the window's top left 80 × 25, whatever the window's size. Where the
// shell left the cursor is asked only once the program needs it (find_start_cursor):
// a program that clears the screen first never waits for the terminal's answer.
void TerminalDevice::start_terminal(ScreenModel& screen) {
    enter_raw_mode();
    read_window_size();
    screen_start(screen, DEFAULT_COLUMNS, DEFAULT_ROWS, 1, 1, DEFAULT_ATTRIBUTE);
    render_start(view_, screen);
    view_.cursor_column = view_.cursor_row = 0;  // not known: the first write places it
    start_pending_ = true;
}

// The shell leaves its cursor at the start of a line, where the program goes on writing:
// below row 25 of a taller window, that line and the 24 above it are scrolled up to rows
// 1 to 25 first.
void TerminalDevice::find_start_cursor(ScreenModel& screen) {
    if (!start_pending_) return;
    start_pending_ = false;
    int column = 1, row = window_.rows;
    bool reported = ask_cursor(column, row);
    std::string& out = out_;
    out.clear();
    if (int up = rows_to_bring_up(window_.columns, window_.rows, row)) {
        out += "\x1b[" + std::to_string(window_.rows) + "H";
        out.append(static_cast<std::size_t>(up), '\n');
        row -= up;
    }
    screen_start(screen, DEFAULT_COLUMNS, DEFAULT_ROWS, std::min(column, static_cast<int>(DEFAULT_COLUMNS)), row,
                 DEFAULT_ATTRIBUTE);
    render_start(view_, screen);
    if (window_.columns >= DEFAULT_COLUMNS) {
        render_scroll_region(out, window_, view_);
        if (!out.empty()) render_cursor(out, view_, screen);
        // Where the terminal's cursor really is, is not known: the first write places it.
        if (!reported) view_.cursor_column = view_.cursor_row = 0;
    }
    write_all(out);
}

// The first bytes of a program that cleared the screen before it needed the cursor: a
// taller window's scroll is kept to the screen's rows from now on.
void TerminalDevice::begin_output(std::string& out) {
    if (!start_pending_) return;
    start_pending_ = false;
    if (window_.columns >= DEFAULT_COLUMNS) render_scroll_region(out, window_, view_);
}

void TerminalDevice::start(ScreenModel& screen, KeyboardState& keyboard) {
    screen_ = &screen;
    keyboard_ = &keyboard;
    install_signal_handlers();
    terminal_mode_ = isatty(input_fd_) && isatty(output_fd_);
    screen.damage.keep_written = !terminal_mode_;  // plain mode shows the bytes themselves
    if (terminal_mode_) {
        start_terminal(screen);
    } else {
        window_ = TerminalWindow{DEFAULT_COLUMNS, DEFAULT_ROWS, false};
        screen_start(screen, DEFAULT_COLUMNS, DEFAULT_ROWS, 1, 1, DEFAULT_ATTRIBUTE);
    }
}

WindowSize TerminalDevice::window() const { return WindowSize{window_.columns, window_.rows}; }

// While it counts time, the console presents without the cursor: the terminal's cursor
// stays where the last change left it, so that a tick costs the changed digits.
void TerminalDevice::show_from_row(int top) { top_ = top; }

uint16_t TerminalDevice::present(const ScreenModel& screen, bool place_cursor) {
    std::string& out = out_;
    out.clear();
    notice_standing_ = false;
    if (terminal_mode_) {
        begin_output(out);
        render_top_down(out, view_, top_, window_.rows);
        render_changes(out, view_, screen);
        if (place_cursor) render_cursor(out, view_, screen);
    } else {
        render_plain(out, screen.damage.written);
    }
    return out.empty() ? 0 : write_all(out);
}

// The whole screen again from the model, in a window whose size or content is not known
// any more (resized, or used by the shell while the program was stopped).
uint16_t TerminalDevice::redraw(const ScreenModel& screen) {
    if (!terminal_mode_) return present(screen, false);
    std::string& out = out_;
    out.clear();
    start_pending_ = false;  // the scroll region is set here in any case
    render_scroll_region(out, window_, view_);
    view_.top = top_;
    notice_standing_ = false;
    render_redraw(out, view_, screen);
    render_cursor(out, view_, screen);
    return write_all(out);
}

uint16_t TerminalDevice::show_notice(std::string_view notice) {
    if (!terminal_mode_) return 0;
    std::string& out = out_;
    out.clear();
    begin_output(out);
    render_window_notice(out, notice, view_);
    notice_standing_ = true;
    return write_all(out);
}

void TerminalDevice::poll() {
    act_on_signals();
    read_input();
}

void TerminalDevice::wait(int64_t deadline_ms) {
    act_on_signals();
    if (news.end_requested || news.shown_lost || (keyboard_ != nullptr && keyboard_->break_flag)) return;
    int64_t wake = deadline_ms;
    int64_t escape_deadline = decode_deadline(decoder_);
    if (escape_deadline != NO_DEADLINE && (wake == NO_DEADLINE || escape_deadline < wake)) wake = escape_deadline;
    int timeout = -1;
    if (wake != NO_DEADLINE) timeout = static_cast<int>(std::max<int64_t>(0, wake - clock_ms()));
    bool readable = input_waiting(timeout);
    act_on_signals();
    take_input(readable);
}

int64_t TerminalDevice::clock_ms() { return monotonic_clock_ms(); }

// The cursor on a fresh line below the screen, for the shell.
void TerminalDevice::finish(const ScreenModel& screen) {
    if (terminal_mode_) {
        std::string& out = out_;
        out.clear();
        begin_output(out);
        render_end(out, window_, screen, notice_standing_ ? 0 : view_.top);
        write_all(out);
        // A cursor report still on its way would be read by the shell, after its prompt.
        wait_for_cursor_report(clock_ms() + CURSOR_REPLY_WAIT_MS);
    }
    restore_terminal();
    // What came for the program and was not read (a report later still, keys typed
    // ahead) would be echoed and read by the shell: it is dropped with the program.
    if (terminal_mode_) tcflush(input_fd_, TCIFLUSH);
}

void TerminalDevice::exit(int exit_code) { std::exit(exit_code); }

std::unique_ptr<Device> open_console_device() { return std::make_unique<TerminalDevice>(STDIN_FILENO, STDOUT_FILENO); }
