#include "quiz/answer_timer.h"

#include "console/errors.h"
#include "console/keyboard.h"
#include "console/output.h"
#include "console/screen.h"

namespace {

constexpr uint8_t TICK_COLUMN = 60;
constexpr uint8_t NOTICE_COLUMN = 55;
constexpr const char* LATE_NOTICE = "!! Ati depasit 2 minute !!";
constexpr const char* EXPIRED = "          TIMP EXPIRAT ";
constexpr const char* CORRECT = "          RASPUNS CORECT  ";
constexpr const char* WRONG = "          RASPUNS INCORECT ";

void show_tick_count() {
    move_cursor(TICK_COLUMN, 1);
    put_text(console_output, "T = ");
    put_number(console_output, quiz.ticks);
    put_char(console_output, '/');
    put_fixed(console_output, TIME_LIMIT_TICKS, 4, 0);
    io_check();
}

// One poll: takes at most one waiting key, and keeps it only when it is '1'..'3'.
void poll_keyboard() {
    if (!key_ready()) return;
    quiz.answer_key = get_key();
    if (quiz.answer_key < '1' || quiz.answer_key > '3') quiz.answer_key = '0';
}

// The window of tick `ticks`: it ends at start + ticks × tick on the clock, so ticks do
// not drift, and a key that arrives at the deadline belongs to the next window. Keys
// that wait are read one per poll, the first poll coming even when the window starts
// late; between keys the quiz sleeps on the keyboard until the deadline.
void poll_window() {
    int64_t deadline = quiz.timer_start_ms + static_cast<int64_t>(quiz.ticks) * quiz.build->tick_ms;
    for (;;) {
        poll_keyboard();
        if (quiz.answer_key != '0' || monotonic_ms() >= deadline) return;
        if (!key_ready()) {
            wait_for_key(deadline);
            if (monotonic_ms() >= deadline) return;
        }
    }
}

void run_tick() {
    show_tick_count();
    ++quiz.ticks;
    if (quiz.ticks > LATE_AFTER_TICKS) {
        quiz.point_divisor = 2.0;
        move_cursor(NOTICE_COLUMN, 2);
        put_text(console_output, LATE_NOTICE);
        io_check();
    }
    poll_window();
}

void write_outcome() {
    move_cursor(static_cast<uint8_t>(quiz.saved_column), static_cast<uint8_t>(quiz.saved_row));
    if (quiz.answer_key == '0') {
        put_text(console_output, EXPIRED);
        put_newline(console_output);
        io_check();
        return;
    }
    put_char(console_output, quiz.answer_key);
    io_check();
    quiz.chosen_slot = static_cast<int16_t>(quiz.answer_key - '0');
    if (quiz.chosen_slot == quiz.correct_slot) {
        quiz.grade += 1.0 / quiz.point_divisor;
        put_text(console_output, CORRECT);
    } else {
        put_text(console_output, WRONG);
    }
    put_newline(console_output);
    io_check();
}

}  // namespace

void run_answer_timer() {
    quiz.point_divisor = 1.0;
    quiz.answer_key = '0';
    quiz.ticks = 0;
    quiz.saved_column = cursor_column();
    quiz.saved_row = cursor_row();
    quiz.timer_start_ms = monotonic_ms();
    while (quiz.ticks < TIME_LIMIT_TICKS && quiz.answer_key == '0') run_tick();
    write_outcome();
    show_tick_count();
}
