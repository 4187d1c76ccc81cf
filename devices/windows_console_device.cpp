#include "devices/windows_console_device.h"
#include "devices/console_device.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/code_page.h"
#include "console/screen_window.h"
#include "devices/console_cells.h"
#include "devices/console_keys.h"
#include "devices/key_decoder.h"
#include "devices/terminal_render.h"
#include "platform/platform.h"

namespace {

constexpr DWORD INPUT_RECORDS_PER_READ = 64;
constexpr DWORD PLAIN_INPUT_CHECK_MS = 20;  // an anonymous pipe cannot be waited on
// Each look at the window is a round trip to the console; a program that waits many times
// a second (a fast tick, quick typing) looks this often at most, quicker than a person sees.
constexpr int64_t WINDOW_LOOK_MS = 200;

}  // namespace

struct WindowsConsoleDevice::State {
    HANDLE input;
    HANDLE output;
    HANDLE wake;                 // set by the control handler
    bool console_mode;           // both standard input and output are consoles
    DWORD saved_input_mode;
    DWORD saved_output_mode;
    SHORT origin_column;         // the buffer cell of the model's top left
    SHORT origin_row;
    SMALL_RECT window;           // the console's visible window, in buffer cells
    bool fits;                   // the window holds 80 × 25 (the buffer then holds the whole model)
    int top;                     // the model's row on the window's first row
    int wanted_top;              // the one the console asks for
    bool notice_standing;        // the notice stands in the screen's place
    int cursor_column;           // where the console's cursor was last placed; 0: not placed
    int cursor_row;
    bool input_ended;            // plain mode: the input has ended
    int64_t input_empty_at_ms;   // console mode: when the input was last found empty (-1: not yet)
    int64_t window_looked_at_ms; // console mode: when the window's size was last looked at (-1: not yet)
    KeyDecoder decoder;          // plain mode: input bytes not yet a whole key
    ConsoleView view;            // what the console shows: its front buffer
    KeyboardState* keyboard;     // where keys go
    DeviceNews* news;            // the device's, set at start
    uint16_t failure;            // the first failed console call since the console last asked
};

namespace {

using State = WindowsConsoleDevice::State;

// What the control handler's thread and the exit and crash handlers reach: flags, the
// wake event and the modes to put back, nothing of the program's state.
std::atomic<bool> break_requested;
std::atomic<bool> end_requested;
HANDLE control_wake;
std::atomic<bool> modes_to_restore;
HANDLE restore_input, restore_output;
DWORD restore_input_mode, restore_output_mode;

void restore_console() {
    if (!modes_to_restore.exchange(false)) return;
    SetConsoleMode(restore_input, restore_input_mode);
    SetConsoleMode(restore_output, restore_output_mode);
}

BOOL WINAPI on_control(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        break_requested = true;
        SetEvent(control_wake);
        return TRUE;
    }
    // Close, log-off, shutdown: the process ends when this returns, so it waits for the
    // program to end itself at its next poll or wait (the system allows a few seconds).
    end_requested = true;
    SetEvent(control_wake);
    Sleep(INFINITE);
    return TRUE;
}

// Only the console's modes are put back here: the program's state may be anything.
// Only the console's modes are put back here: the program's state may be anything.
LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
    restore_console();
    return EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int) {
    restore_console();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void set_modes(State& d) {
    if (!GetConsoleMode(d.input, &d.saved_input_mode) || !GetConsoleMode(d.output, &d.saved_output_mode)) return;
    // Keys one by one, unedited and without echo; Ctrl-C to the control handler; no
    // mouse selection (quick edit) that would hold up the program's output.
    // Size changes come as input events.
    DWORD input_mode = ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT;
    // The bell is written as a character that the console sounds, not shows.
    DWORD output_mode = d.saved_output_mode | ENABLE_PROCESSED_OUTPUT;
    if (!SetConsoleMode(d.input, input_mode)) return;
    SetConsoleMode(d.output, output_mode);
    restore_input = d.input;
    restore_output = d.output;
    restore_input_mode = d.saved_input_mode;
    restore_output_mode = d.saved_output_mode;
    modes_to_restore = true;
    static bool registered = false;
    if (!registered) std::atexit(restore_console);
    registered = true;
}

// The model's row `top` stands on the window's first row.
COORD buffer_position(const State& d, int column, int row) {
    return COORD{static_cast<SHORT>(d.origin_column + column - 1), static_cast<SHORT>(d.origin_row + row - std::max(d.top, 1))};
}

int window_columns(const State& d) { return d.window.Right - d.window.Left + 1; }
int window_rows(const State& d) { return d.window.Bottom - d.window.Top + 1; }
// The model's last row in the window.
int last_shown_row(const State& d) { return std::min(DEFAULT_ROWS, std::max(d.top, 1) + window_rows(d) - 1); }

// The window as it stands now; the screen's place is its top left.
void read_window(State& d) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(d.output, &info)) d.window = info.srWindow;
    d.fits = window_fits(window_columns(d), window_rows(d));
    d.origin_column = d.window.Left;
    d.origin_row = d.window.Top;
}

void check_console(State& d, BOOL done) {
    if (!done && d.failure == 0) d.failure = error_number_of(static_cast<int>(GetLastError()));
}

uint16_t take_failure(State& d) {
    uint16_t failure = d.failure;
    d.failure = 0;
    return failure;
}

// Blanks the visible window, in the screen's text attribute.
void blank_window(State& d, uint8_t attribute) {
    DWORD done = 0;
    for (SHORT row = d.window.Top; row <= d.window.Bottom; ++row) {
        COORD start{d.window.Left, row};
        auto width = static_cast<DWORD>(window_columns(d));
        check_console(d, FillConsoleOutputCharacterW(d.output, L' ', width, start, &done));
        check_console(d, FillConsoleOutputAttribute(d.output, attribute, width, start, &done));
    }
}

// The model's cells from what the console shows under it, so that nothing of what
// stood there before is blanked until the program writes over it.
void read_console_cells(State& d, ScreenModel& screen) {
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(DEFAULT_COLUMNS * DEFAULT_ROWS));
    SMALL_RECT area{d.origin_column, d.origin_row, static_cast<SHORT>(d.origin_column + DEFAULT_COLUMNS - 1),
                    static_cast<SHORT>(d.origin_row + DEFAULT_ROWS - 1)};
    if (!ReadConsoleOutputW(d.output, cells.data(), COORD{DEFAULT_COLUMNS, DEFAULT_ROWS}, COORD{0, 0}, &area)) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int byte = byte_of(cells[i].Char.UnicodeChar);
        screen.cells[i] = ScreenCell{static_cast<uint8_t>(byte < 0 ? '?' : byte),
                                     static_cast<uint8_t>(cells[i].Attributes & 0x7F)};
    }
}

// The buffer must hold the model below the origin.
void make_room(State& d) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(d.output, &info)) return;
    COORD size{std::max<SHORT>(info.dwSize.X, static_cast<SHORT>(d.origin_column + DEFAULT_COLUMNS)),
               std::max<SHORT>(info.dwSize.Y, static_cast<SHORT>(d.origin_row + DEFAULT_ROWS))};
    if (size.X != info.dwSize.X || size.Y != info.dwSize.Y) SetConsoleScreenBufferSize(d.output, size);
}

// The cursor's line, below row 25 of a taller window, becomes the screen's last row: the
// window moves down over the buffer, or, at the buffer's end, the buffer's rows move up
// (the oldest are lost, as from a terminal's full scrollback).
void bring_up(State& d, CONSOLE_SCREEN_BUFFER_INFO& info, int rows) {
    SMALL_RECT down{0, static_cast<SHORT>(rows), 0, static_cast<SHORT>(rows)};
    if (info.srWindow.Bottom + rows < info.dwSize.Y && SetConsoleWindowInfo(d.output, FALSE, &down)) {
        info.srWindow.Top = static_cast<SHORT>(info.srWindow.Top + rows);
        info.srWindow.Bottom = static_cast<SHORT>(info.srWindow.Bottom + rows);
        return;
    }
    SMALL_RECT moved{0, static_cast<SHORT>(rows), static_cast<SHORT>(info.dwSize.X - 1), static_cast<SHORT>(info.dwSize.Y - 1)};
    CHAR_INFO fill{};
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = info.wAttributes;
    if (!ScrollConsoleScreenBufferW(d.output, &moved, nullptr, COORD{0, 0}, &fill)) return;
    info.dwCursorPosition.Y = static_cast<SHORT>(info.dwCursorPosition.Y - rows);
    SetConsoleCursorPosition(d.output, info.dwCursorPosition);
}

void start_console(State& d, ScreenModel& screen) {
    set_modes(d);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(d.output, &info);
    int row = info.dwCursorPosition.Y - info.srWindow.Top + 1;
    int columns = info.srWindow.Right - info.srWindow.Left + 1, rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (int up = rows_to_bring_up(columns, rows, row)) {
        bring_up(d, info, up);
        row -= up;
    }
    read_window(d);
    int column = info.dwCursorPosition.X - d.origin_column + 1;
    WORD attribute = DEFAULT_ATTRIBUTE;
    DWORD read = 0;
    ReadConsoleOutputAttribute(d.output, &attribute, 1, info.dwCursorPosition, &read);
    screen_start(screen, DEFAULT_COLUMNS, DEFAULT_ROWS, column, row, static_cast<uint8_t>(attribute));
    d.top = d.wanted_top = 1;
    if (window_columns(d) >= DEFAULT_COLUMNS) {
        if (d.fits) make_room(d);
        read_console_cells(d, screen);
    }
    console_view_start(d.view, screen);
    d.cursor_column = screen.cursor_column;
    d.cursor_row = screen.cursor_row;
}

void write_console_text(State& d, const std::wstring& text) {
    DWORD written = 0;
    check_console(d, WriteConsoleW(d.output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

// The rows below the top `lines` move up to the top; the rows they leave are blanked.
// (No row is moved above the model's area: some consoles refuse a destination outside
// the buffer.)
void scroll_console(State& d, int lines, uint8_t attribute) {
    SHORT top = d.origin_row, bottom = buffer_position(d, 1, last_shown_row(d)).Y;
    SHORT left = d.origin_column, right = static_cast<SHORT>(d.origin_column + DEFAULT_COLUMNS - 1);
    SMALL_RECT moved{left, static_cast<SHORT>(top + lines), right, bottom};
    SMALL_RECT area{left, top, right, bottom};
    CHAR_INFO fill{};
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = attribute;
    check_console(d, ScrollConsoleScreenBufferW(d.output, &moved, &area, COORD{left, top}, &fill));
}

void write_cells(State& d, const ScreenModel& screen, ConsoleChange change) {
    // Only the rows in the window: those above it are drawn again when they come back.
    change.top = std::max(change.top, d.top);
    change.bottom = std::min(change.bottom, last_shown_row(d));
    if (change.top > change.bottom) return;
    int width = change.right - change.left + 1, height = change.bottom - change.top + 1;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width * height));
    for (int row = change.top; row <= change.bottom; ++row)
        for (int column = change.left; column <= change.right; ++column) {
            ScreenCell cell = screen_cell(screen, column, row);
            CHAR_INFO& out = cells[static_cast<std::size_t>((row - change.top) * width + (column - change.left))];
            out.Char.UnicodeChar = static_cast<WCHAR>(console_glyph(cell.character));
            out.Attributes = cell.attribute;
        }
    COORD from = buffer_position(d, change.left, change.top), to = buffer_position(d, change.right, change.bottom);
    SMALL_RECT area{from.X, from.Y, to.X, to.Y};
    check_console(d, WriteConsoleOutputW(d.output, cells.data(),
                                         COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)}, COORD{0, 0}, &area));
}

void show_change(State& d, const ScreenModel& screen, const ConsoleChange& change) {
    if (change.scrolls > 0) scroll_console(d, change.scrolls, screen.text_attribute);
    if (change.bells > 0) write_console_text(d, std::wstring(static_cast<std::size_t>(change.bells), L'\a'));
    if (change.cells) write_cells(d, screen, change);
}

void show_cursor(State& d, const ScreenModel& screen) {
    if (d.cursor_column == screen.cursor_column && d.cursor_row == screen.cursor_row) return;
    if (SetConsoleCursorPosition(d.output, buffer_position(d, screen.cursor_column, screen.cursor_row))) {
        d.cursor_column = screen.cursor_column;
        d.cursor_row = screen.cursor_row;
    }
}

// A console whose buffer is larger than its window may resize the window alone, with no
// size event: its size is looked at when a wait begins as well, once in WINDOW_LOOK_MS.
// Returns when a look put off is due; NO_DEADLINE when none is.
int64_t check_window_size(State& d) {
    if (!d.console_mode) return NO_DEADLINE;
    int64_t now = monotonic_clock_ms();
    if (d.window_looked_at_ms >= 0 && now - d.window_looked_at_ms < WINDOW_LOOK_MS)
        return d.window_looked_at_ms + WINDOW_LOOK_MS;
    d.window_looked_at_ms = now;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(d.output, &info)) return NO_DEADLINE;
    if (info.srWindow.Right - info.srWindow.Left != d.window.Right - d.window.Left ||
        info.srWindow.Bottom - info.srWindow.Top != d.window.Bottom - d.window.Top) {
        read_window(d);
        d.news->shown_lost = true;
    }
    return NO_DEADLINE;
}

// The shell's prompt on a fresh line below what the program wrote. In a window too
// small for the screen, the screen's rows follow as lines instead, so that its last
// words (the break, a run-time error) stay in front of the person.
void show_end(State& d, const ScreenModel& screen) {
    if (!d.console_mode) return;
    if (d.notice_standing) {
        blank_window(d, screen.text_attribute);
        SetConsoleCursorPosition(d.output, COORD{d.window.Left, d.window.Top});
        std::wstring lines;
        for (int row = 1, last = last_written_row(screen); row <= last; ++row) {
            for (char byte : screen_line(screen, row, window_columns(d)))
                lines += static_cast<wchar_t>(console_glyph(static_cast<uint8_t>(byte)));
            lines += L"\r\n";
        }
        if (!lines.empty()) write_console_text(d, lines);
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(d.output, &info)) return;
    COORD prompt = buffer_position(d, 1, prompt_row(screen));
    if (prompt.Y < info.dwSize.Y) {
        SetConsoleCursorPosition(d.output, prompt);
        return;
    }
    // Below the buffer's last row: its rows move up by one, as a terminal's do.
    SetConsoleCursorPosition(d.output, COORD{d.origin_column, static_cast<SHORT>(info.dwSize.Y - 1)});
    write_console_text(d, L"\n");
}

void act_on_control(State& d) {
    if (end_requested) d.news->end_requested = true;
    if (break_requested.exchange(false)) d.keyboard->press_break_key();
}

// The input is looked at once a millisecond at most: a program that asks for a key
// after every write would otherwise make a console call each time, and in the same
// millisecond nothing a person types can have come.
void read_console_keys(State& d) {
    if (d.input_empty_at_ms == monotonic_clock_ms()) return;
    DWORD waiting = 0;
    for (;;) {
        if (!GetNumberOfConsoleInputEvents(d.input, &waiting)) break;
        if (waiting == 0) {
            d.input_empty_at_ms = monotonic_clock_ms();
            break;
        }
        INPUT_RECORD records[INPUT_RECORDS_PER_READ];
        DWORD got = 0;
        if (!ReadConsoleInputW(d.input, records, INPUT_RECORDS_PER_READ, &got) || got == 0) break;
        for (DWORD i = 0; i < got; ++i) {
            if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                // Once for a run of them, as a person drags the border.
                read_window(d);
                d.news->shown_lost = true;
            }
            if (records[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& k = records[i].Event.KeyEvent;
            ConsoleKeyEvent event{k.bKeyDown != FALSE, k.wRepeatCount, k.wVirtualKeyCode, k.wVirtualScanCode,
                                  static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState};
            KeyCode key{};
            ConsoleKeyKind kind = console_key_code(event, key);
            if (kind == ConsoleKeyKind::BREAK) d.keyboard->press_break_key();
            for (int n = 0; kind == ConsoleKeyKind::KEY && n < std::max<int>(1, event.repeat_count); ++n)
                d.keyboard->queue_key(key);
        }
    }
}

// Bytes waiting on a pipe or a file, without waiting for them.
DWORD plain_bytes_waiting(const State& d) {
    if (GetFileType(d.input) != FILE_TYPE_PIPE) return 1;  // a file reads at once, to its end
    DWORD available = 0;
    if (!PeekNamedPipe(d.input, nullptr, 0, nullptr, &available, nullptr)) return 1;  // ended: the read says so
    return available;
}

void read_plain_keys(State& d) {
    std::vector<DecodedKey> keys;
    decode_timeout(d.decoder, monotonic_clock_ms(), keys);
    if (!d.input_ended && plain_bytes_waiting(d) > 0) {
        char bytes[512];
        DWORD got = 0;
        if (ReadFile(d.input, bytes, sizeof bytes, &got, nullptr) && got > 0) {
            decode_bytes(d.decoder, std::string_view(bytes, got), monotonic_clock_ms(), keys);
        } else {
            d.input_ended = true;  // keys already read are still delivered
            d.news->input_ended = true;
            decode_end(d.decoder, keys);
        }
    }
    if (!keys.empty()) hand_over(*d.keyboard, keys);
}

// The notice's letters are all in the first plane: one UTF-16 unit each.
std::wstring utf16_of(std::string_view text) {
    std::wstring wide;
    while (!text.empty()) {
        char32_t character = U'?';
        int length = decode_utf8(text, character);
        if (length <= 0) length = 1;
        wide += static_cast<wchar_t>(character);
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return wide;
}

}  // namespace

WindowsConsoleDevice::WindowsConsoleDevice() : state_(std::make_unique<State>()) {}
WindowsConsoleDevice::~WindowsConsoleDevice() = default;

void WindowsConsoleDevice::start(ScreenModel& screen, KeyboardState& keyboard) {
    State& d = *state_;
    d = State{};
    d.keyboard = &keyboard;
    d.news = &news;
    d.input = GetStdHandle(STD_INPUT_HANDLE);
    d.output = GetStdHandle(STD_OUTPUT_HANDLE);
    d.input_empty_at_ms = -1;
    d.window_looked_at_ms = -1;
    d.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    control_wake = d.wake;
    SetConsoleCtrlHandler(on_control, TRUE);
    SetUnhandledExceptionFilter(on_crash);
    std::signal(SIGABRT, on_abort);
    DWORD mode = 0;
    d.console_mode = GetConsoleMode(d.input, &mode) && GetConsoleMode(d.output, &mode);
    screen.damage.keep_written = !d.console_mode;  // plain mode shows the bytes themselves
    if (d.console_mode) {
        start_console(d, screen);
    } else {
        d.window = SMALL_RECT{0, 0, DEFAULT_COLUMNS - 1, DEFAULT_ROWS - 1};
        d.fits = true;
        screen_start(screen, DEFAULT_COLUMNS, DEFAULT_ROWS, 1, 1, DEFAULT_ATTRIBUTE);
    }
}

void WindowsConsoleDevice::show_from_row(int top) { state_->wanted_top = top; }

WindowSize WindowsConsoleDevice::window() const { return WindowSize{window_columns(*state_), window_rows(*state_)}; }

uint16_t WindowsConsoleDevice::present(const ScreenModel& screen, bool place_cursor) {
    State& d = *state_;
    if (!d.console_mode) {
        std::string bytes;
        render_plain(bytes, screen.damage.written);
        if (!bytes.empty()) {
            if (uint16_t number = write_standard_output(bytes)) return number;
        }
        return 0;
    }
    d.notice_standing = false;
    if (d.top != d.wanted_top) return redraw(screen);  // the rows shown moved: drawn again where they stand
    show_change(d, screen, console_change(d.view, screen));
    // The console's cursor goes where the model has it only when the program stops
    // writing: before it waits, and at its end.
    if (place_cursor) show_cursor(d, screen);
    return take_failure(d);
}

// The window's size changed, and with it maybe its place over the buffer and what the
// buffer holds (a console may rewrap it): the whole screen again from the model, at the
// window's top left.
uint16_t WindowsConsoleDevice::redraw(const ScreenModel& screen) {
    State& d = *state_;
    if (!d.console_mode) return present(screen, false);
    read_window(d);
    d.top = d.wanted_top;
    d.notice_standing = false;
    if (d.fits) make_room(d);
    blank_window(d, screen.text_attribute);
    show_change(d, screen, console_redraw(d.view, screen));
    d.cursor_column = d.cursor_row = 0;
    show_cursor(d, screen);
    return take_failure(d);
}

// The notice alone in the window, the cursor after it; the model goes on unseen.
uint16_t WindowsConsoleDevice::show_notice(std::string_view notice) {
    State& d = *state_;
    if (!d.console_mode) return 0;
    blank_window(d, DEFAULT_ATTRIBUTE);
    d.notice_standing = true;
    DWORD done = 0;
    COORD start{d.window.Left, d.window.Top};
    std::wstring text;
    while (true) {  // its lines, one below the other
        std::size_t end = notice.find('\n');
        text = utf16_of(notice.substr(0, end));
        check_console(d, WriteConsoleOutputCharacterW(d.output, text.data(), static_cast<DWORD>(text.size()), start, &done));
        if (end == std::string_view::npos) break;
        notice.remove_prefix(end + 1);
        ++start.Y;
    }
    SHORT after = static_cast<SHORT>(d.window.Left + std::min<int>(static_cast<int>(text.size()), window_columns(d) - 1));
    SetConsoleCursorPosition(d.output, COORD{after, start.Y});
    d.cursor_column = d.cursor_row = 0;
    return take_failure(d);
}

void WindowsConsoleDevice::poll() {
    State& d = *state_;
    act_on_control(d);
    if (d.console_mode) read_console_keys(d);
    else read_plain_keys(d);
}

void WindowsConsoleDevice::wait(int64_t deadline_ms) {
    State& d = *state_;
    act_on_control(d);
    // A look put off wakes the wait when it is due, so that none is put off for longer.
    int64_t look_due = check_window_size(d);
    if (d.news->end_requested || d.news->shown_lost || d.keyboard->break_flag) return;
    int64_t wake = deadline_ms;
    if (look_due != NO_DEADLINE && (wake == NO_DEADLINE || look_due < wake)) wake = look_due;
    int64_t escape_deadline = d.console_mode ? NO_DEADLINE : decode_deadline(d.decoder);
    if (escape_deadline != NO_DEADLINE && (wake == NO_DEADLINE || escape_deadline < wake)) wake = escape_deadline;
    DWORD timeout = INFINITE;
    if (wake != NO_DEADLINE) timeout = static_cast<DWORD>(std::max<int64_t>(0, wake - monotonic_clock_ms()));
    if (d.console_mode) {
        HANDLE handles[2] = {d.input, d.wake};
        // Timed out: the input is as empty as the wait found it, and needs no look.
        if (WaitForMultipleObjects(2, handles, FALSE, timeout) == WAIT_TIMEOUT) d.input_empty_at_ms = monotonic_clock_ms();
    } else {
        WaitForSingleObject(d.wake, d.input_ended ? timeout : std::min(timeout, PLAIN_INPUT_CHECK_MS));
    }
    poll();
}

int64_t WindowsConsoleDevice::clock_ms() { return monotonic_clock_ms(); }

void WindowsConsoleDevice::finish(const ScreenModel& screen) {
    show_end(*state_, screen);
    restore_console();
}

void WindowsConsoleDevice::exit(int exit_code) { std::exit(exit_code); }

std::unique_ptr<Device> open_console_device() { return std::make_unique<WindowsConsoleDevice>(); }
