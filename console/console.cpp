#include "console/console.h"

#include <cstdlib>

#include "console/screen_window.h"

Console::Console(Device& device) : device_(device) {}

void Console::start() {
    open_standard_streams();
    device_.start(screen, keyboard);
    input = TextStream{};
    input.kind = StreamKind::CONSOLE_INPUT;
    input.mode = StreamMode::READING;
    input.errors = &errors;
    input.console = this;
    output = TextStream{};
    output.kind = StreamKind::CONSOLE_OUTPUT;
    output.mode = StreamMode::WRITING;
    output.errors = &errors;
    output.console = this;
    random.report_failures_to(errors);
    window_ = device_.window();
    start_cursor_settled_ = false;
    // A window that holds the whole screen shows it wherever the cursor is; a smaller one
    // shows the rows in use, which start at the cursor.
    if (!window_fits(window_.columns, window_.rows)) {
        need_start_cursor();
        if (!window_holds_screen()) present(false);  // the notice at once
    }
}

void Console::settle_start_cursor() {
    start_cursor_settled_ = true;
    device_.find_start_cursor(screen);
}

// After a clear nothing depends on where the program started: a device need not ask.
void Console::clear_screen() {
    start_cursor_settled_ = true;
    screen_clear(screen);
    note_output();
}

void Console::move_cursor(uint8_t column, uint8_t row) {
    need_start_cursor();
    if (screen_place_cursor(screen, column, row)) note_output();
}

void Console::show(std::string_view bytes) {
    need_start_cursor();
    screen_write(screen, bytes);
    note_output();
}

void Console::write(std::string_view bytes) {
    show(bytes);
    break_check();
}

// A young batch waits for the wait that usually follows, so that it goes out in one
// piece with the cursor's placement. Ctrl-C typed while the program only writes must
// still stop it at a write's break check: a batch that is due goes out and the input is
// read (keys stay queued). The clock is looked at every few writes, not at each: a
// listing's page is some seventy writes in microseconds, far within a batch's time.
void Console::note_output() {
    if (!output_pending_) {
        output_pending_ = true;
        batch_start_ms_ = device_.clock_ms();
        writes_unclocked_ = 0;
        return;
    }
    if (++writes_unclocked_ < WRITES_PER_CLOCK_LOOK) return;
    writes_unclocked_ = 0;
    if (batch_due()) poll_device();
}

bool Console::batch_due() { return output_pending_ && device_.clock_ms() - batch_start_ms_ >= OUTPUT_BATCH_MS; }

// The screen goes out as the window allows (screen_window's plan): its changes (and the
// cursor, when the program waits for a person) in the rows the window shows, the whole
// screen again once the window's content is lost, the window has grown to hold it or
// the rows shown move up, or the notice in its place, drawn again when its text changes.
void Console::present(bool place_cursor) {
    need_start_cursor();
    const WindowSize window = window_;
    scrolled_ = scrolled_since_clear(scrolled_, screen.damage);
    WindowPlan plan = plan_window(screen, scrolled_, window.columns, window.rows);
    uint16_t failure = 0;
    if (plan.top == 0) {
        std::string notice;
        for (const std::string& line : window_notice(window.columns, window.rows, plan.rows_needed, timed_))
            notice.append(notice.empty() ? "" : "\n").append(line);
        if (!notice_shown_ || redraw_due_ || notice != notice_) failure = device_.show_notice(notice);
        notice_shown_ = true;
        notice_ = notice;
    } else if (notice_shown_ || redraw_due_ || plan.top < shown_top_) {
        device_.show_from_row(plan.top);
        failure = device_.redraw(screen);
        notice_shown_ = false;
    } else if (output_pending_ || place_cursor || plan.top != shown_top_) {
        device_.show_from_row(plan.top);
        failure = device_.present(screen, place_cursor);
    }
    if (plan.top != 0) shown_top_ = plan.top;
    redraw_due_ = false;
    output_pending_ = false;
    screen_damage_shown(screen);
    if (failure != 0) errors.set(failure);
}

bool Console::window_holds_screen() {
    return plan_window(screen, scrolled_since_clear(scrolled_, screen.damage), window_.columns, window_.rows).top != 0;
}

void Console::act_on_device_news() {
    DeviceNews& news = device_.news;
    if (news.end_requested) end_program(255);  // as a hang-up ends it
    if (news.shown_lost) {
        news.shown_lost = false;
        window_ = device_.window();
        redraw_due_ = true;
        present(false);
    }
}

void Console::poll_device() {
    take_device_news();
    if (batch_due()) present(false);
    device_.poll();
    take_device_news();
}

bool Console::key_ready() {
    if (keyboard.key_waiting()) return true;
    poll_device();
    return !keyboard.waiting_keys.empty();
}

uint8_t Console::get_key() {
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

// Out of the way of the writes, which all pass the check.
void Console::stop_at_break() {
    keyboard.break_flag = false;
    keyboard.waiting_keys.clear();
    keyboard.pending_scan_code = 0;
    show("^C\r\n");
    end_program(255);
}

// A program that waits on the keyboard acts on the break key at once: waiting on would
// only delay the break check that must follow.
void Console::wait_for_key(int64_t deadline_ms) {
    while (!key_ready()) {
        if (keyboard.break_flag) break_check();
        if (deadline_ms != NO_DEADLINE && device_.clock_ms() >= deadline_ms) return;
        wait_input(deadline_ms);
    }
}

void Console::pause(int64_t deadline_ms) {
    while (device_.clock_ms() < deadline_ms) {
        take_device_news();
        break_check();
        present(false);
        device_.wait(deadline_ms);
        take_device_news();
        break_check();
    }
}

// The keys read before the input ended are taken first; after them nothing more can
// come, so a wait, with a deadline or not, would only let a question run out.
void Console::wait_input(int64_t deadline_ms) {
    take_device_news();
    if (keyboard.break_flag) return;  // the caller's break check comes first
    if (device_.news.input_ended) end_program(255);
    timed_ = deadline_ms != NO_DEADLINE;
    present(deadline_ms == NO_DEADLINE);
    device_.wait(deadline_ms);
    take_device_news();
}

void Console::runtime_stop(int number, std::source_location site) { runtime_stop(number, StopContext{}, site); }

void Console::runtime_stop(int number, const StopContext& context, std::source_location site) {
    input.mode = StreamMode::CLOSED;
    output.mode = StreamMode::CLOSED;
    need_start_cursor();
    std::string words = screen.cursor_column > 1 ? "\r\n" : "";
    words.append(screen_bytes_of(stop_reason(number & 0xFF, context, current_folder()))).append("\r\n");
    show(words);
    show(runtime_error_line(number, site));
    end_program(number);
}

void Console::end_program(int exit_code) {
    input.mode = StreamMode::CLOSED;
    output.mode = StreamMode::CLOSED;
    if (window_holds_screen()) present(false);
    device_.finish(screen);
    device_.exit(exit_code & 0xFF);
    std::abort();  // g++ does not carry [[noreturn]] through a virtual call
}
