// The console on a real terminal (or on pipes and files: "plain" mode).
//
// Terminal mode (standard input and output both terminals): raw input through termios,
// the size from TIOCGWINSZ, the cursor asked for with ESC [ 6 n (answered ESC [ row ;
// column R), and after each change the bytes that terminal_render computes, sent with
// one write. The terminal's settings are put back on every way out: device_exit, the
// process's exit, SIGTERM and SIGHUP (flags acted on at the next poll or wait), and the
// crash signals (restored in the handler itself, which then dies as the signal says).
//
// Plain mode: the input's bytes are the keys, output goes out as UTF-8 glyphs, clears
// and cursor moves send nothing.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "console/device.h"
#include "console/errors.h"
#include "console/key_decoder.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "console/terminal_render.h"

namespace {

constexpr int INPUT_FD = STDIN_FILENO;
constexpr int OUTPUT_FD = STDOUT_FILENO;
constexpr int CURSOR_REPLY_WAIT_MS = 500;  // a terminal that never answers costs this once
constexpr int LARGEST_SIDE = 255;          // the model's positions are bytes
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct TerminalDevice {
    bool terminal_mode;             // both standard input and output are terminals
    bool raw_mode;                  // saved_settings must be put back
    bool restore_registered;        // the exit handler is registered
    struct termios saved_settings;  // the terminal's settings before start-up
    bool input_ended;               // read gave end of input, or the terminal is gone
    KeyDecoder decoder;             // input bytes not yet a whole key
    TerminalView view;              // what the terminal shows
};

TerminalDevice device;

// Set by the signal handlers, acted on in poll and wait.
volatile sig_atomic_t end_requested;    // SIGTERM or SIGHUP
volatile sig_atomic_t break_requested;  // SIGINT: someone pressed Ctrl-C outside raw mode

struct sigaction previous_crash_actions[std::size(CRASH_SIGNALS)];

void restore_terminal() {
    if (!device.raw_mode) return;
    device.raw_mode = false;
    tcsetattr(INPUT_FD, TCSADRAIN, &device.saved_settings);
}

// Only write and tcsetattr here: the program's state may be anything.
void on_crash(int signal_number) {
    if (device.raw_mode) {
        tcsetattr(INPUT_FD, TCSADRAIN, &device.saved_settings);
        const char line_end[] = "\r\n";
        [[maybe_unused]] ssize_t ignored = write(OUTPUT_FD, line_end, 2);
    }
    for (std::size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        if (CRASH_SIGNALS[i] == signal_number) sigaction(signal_number, &previous_crash_actions[i], nullptr);
    raise(signal_number);
}

void on_end_request(int) { end_requested = 1; }
void on_interrupt(int) { break_requested = 1; }

void install_handler(int signal_number, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in poll(2) wakes for the flag
    sigaction(signal_number, &action, previous);
}

void install_signal_handlers() {
    install_handler(SIGTERM, on_end_request, nullptr);
    install_handler(SIGHUP, on_end_request, nullptr);
    install_handler(SIGINT, on_interrupt, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a closed output is a failed write, not a death
    for (std::size_t i = 0; i < std::size(CRASH_SIGNALS); ++i)
        install_handler(CRASH_SIGNALS[i], on_crash, &previous_crash_actions[i]);
}

void enter_raw_mode() {
    if (tcgetattr(INPUT_FD, &device.saved_settings) != 0) return;
    struct termios raw = device.saved_settings;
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
    if (tcsetattr(INPUT_FD, TCSADRAIN, &raw) != 0) return;
    device.raw_mode = true;
    if (!device.restore_registered) {
        device.restore_registered = true;
        std::atexit(restore_terminal);
    }
}

// Sends everything; a failure is the console write's failure.
void write_all(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = write(OUTPUT_FD, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) { sent += static_cast<std::size_t>(n); continue; }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            struct pollfd out {OUTPUT_FD, POLLOUT, 0};
            poll(&out, 1, -1);
            continue;
        }
        set_io_error(io_error_from_errno(n < 0 ? errno : EIO));
        return;
    }
}

// Waits up to `timeout_ms` for input; true when there is some to read (or its end).
bool input_waiting(int timeout_ms) {
    struct pollfd in {INPUT_FD, POLLIN, 0};
    return poll(&in, 1, timeout_ms) > 0;
}

void hand_over(const std::vector<DecodedKey>& keys) {
    for (const DecodedKey& k : keys) {
        if (k.is_break) press_break_key();
        else queue_key(k.key);
    }
}

// Reads what is there (never waits) and decodes it.
void read_input() {
    std::vector<DecodedKey> keys;
    decode_timeout(device.decoder, device_clock_ms(), keys);
    if (!device.input_ended && input_waiting(0)) {
        char bytes[512];
        ssize_t n = read(INPUT_FD, bytes, sizeof bytes);
        if (n > 0) {
            decode_bytes(device.decoder, std::string_view(bytes, static_cast<std::size_t>(n)), device_clock_ms(), keys);
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            device.input_ended = true;  // keys already read are still delivered
            decode_end(device.decoder, keys);
        }
    }
    hand_over(keys);
}

void act_on_signals() {
    if (end_requested) device_exit(255);
    if (break_requested) {
        break_requested = 0;
        press_break_key();
    }
}

// The cursor report ESC [ row ; column R in `bytes`: its start and length, or false.
bool find_cursor_report(const std::string& bytes, std::size_t& start, std::size_t& length, int& column, int& row) {
    for (std::size_t p = bytes.find("\x1b["); p != std::string::npos; p = bytes.find("\x1b[", p + 1)) {
        int numbers[2] = {0, 0};
        std::size_t i = p + 2;
        for (int n = 0; n < 2; ++n) {
            std::size_t digits = i;
            while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i - digits < 4)
                numbers[n] = numbers[n] * 10 + (bytes[i++] - '0');
            char expected = n == 0 ? ';' : 'R';
            if (i == digits || i >= bytes.size() || bytes[i] != expected) { numbers[1] = -1; break; }
            ++i;
        }
        if (numbers[1] <= 0) continue;
        start = p;
        length = i - p;
        row = numbers[0];
        column = numbers[1];
        return true;
    }
    return false;
}

void decode_typed(std::string_view bytes) {
    std::vector<DecodedKey> keys;
    decode_bytes(device.decoder, bytes, device_clock_ms(), keys);
    hand_over(keys);
}

// Asks the terminal where its cursor is; false when no answer came in time. Keys typed
// around the answer are kept.
bool ask_cursor(int& column, int& row) {
    write_all("\x1b[6n");
    std::string got;
    int64_t deadline = device_clock_ms() + CURSOR_REPLY_WAIT_MS;
    std::size_t start = 0, length = 0;
    while (!find_cursor_report(got, start, length, column, row)) {
        int64_t left = deadline - device_clock_ms();
        char bytes[64];
        ssize_t n = 0;
        if (left > 0 && input_waiting(static_cast<int>(left))) n = read(INPUT_FD, bytes, sizeof bytes);
        if (n <= 0) {
            decode_typed(got);
            return false;
        }
        got.append(bytes, static_cast<std::size_t>(n));
    }
    decode_typed(got.substr(0, start) + got.substr(start + length));
    return true;
}

void start_terminal() {
    enter_raw_mode();
    struct winsize size {};
    int columns = DEFAULT_COLUMNS, rows = DEFAULT_ROWS;
    if (ioctl(OUTPUT_FD, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = std::min<int>(size.ws_col, LARGEST_SIDE);
        rows = std::min<int>(size.ws_row, LARGEST_SIDE);
    }
    int column = 1, row = rows;  // a shell leaves the cursor at the start of a line
    ask_cursor(column, row);
    screen_start(columns, rows, column, row, DEFAULT_ATTRIBUTE);
    render_start(device.view, screen);
}

// The terminal's cursor goes where the model has it only when the program stops
// writing: before it waits, and at its end.
void show_cursor() {
    if (!device.terminal_mode) return;
    std::string bytes = render_cursor(device.view, screen);
    if (!bytes.empty()) write_all(bytes);
}

}  // namespace

void device_start() {
    device = TerminalDevice{};
    install_signal_handlers();
    device.terminal_mode = isatty(INPUT_FD) && isatty(OUTPUT_FD);
    if (device.terminal_mode)
        start_terminal();
    else
        screen_start(DEFAULT_COLUMNS, DEFAULT_ROWS, 1, 1, DEFAULT_ATTRIBUTE);
}

void device_show(std::string_view written) {
    // Ctrl-C typed while the program only writes must still stop it at this write's
    // break check: the input is read here too (keys stay queued in their order).
    device_poll_input();
    std::string bytes = device.terminal_mode ? render_changes(device.view, screen, written) : render_plain(written);
    if (!bytes.empty()) write_all(bytes);
}

void device_poll_input() {
    act_on_signals();
    read_input();
}

void device_wait_input(int64_t deadline_ms) {
    act_on_signals();
    show_cursor();
    int64_t wake = deadline_ms;
    int64_t escape_deadline = decode_deadline(device.decoder);
    if (escape_deadline != NO_DEADLINE && (wake == NO_DEADLINE || escape_deadline < wake)) wake = escape_deadline;
    if (device.input_ended && wake == NO_DEADLINE) device_exit(255);  // nothing more will come
    int timeout = -1;
    if (wake != NO_DEADLINE) timeout = static_cast<int>(std::max<int64_t>(0, wake - device_clock_ms()));
    if (device.input_ended)
        poll(nullptr, 0, timeout);  // sleeps to the deadline; a signal wakes it
    else
        input_waiting(timeout);
    device_poll_input();
}

int64_t device_clock_ms() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void device_exit(int exit_code) {
    show_cursor();
    restore_terminal();
    std::exit(exit_code);
}
