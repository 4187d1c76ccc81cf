#include "quiz/results_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>

#include "console/code_page.h"
#include "console/errors.h"
#include "console/file_names.h"
#include "console/system_calls.h"
#include "quiz/journal_format.h"
#include "quiz/results_log.h"

namespace {

Outcome outcome_of(const AnswerTaken& answer) {
    if (answer.key == '0') return OUTCOME_EXPIRED;
    if (answer.late) return answer.correct ? OUTCOME_LATE_CORRECT : OUTCOME_LATE_WRONG;
    return answer.correct ? OUTCOME_CORRECT : OUTCOME_WRONG;
}

std::string grade_text(double grade) {
    int tenths = static_cast<int>(grade * 10.0 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The name is kept in the screen's code page; the journal is UTF-8.
std::string name_in_utf8() {
    std::string utf8;
    for (char c : counted_view(quiz.student_name)) append_utf8(utf8, glyph_of(static_cast<uint8_t>(c)));
    return utf8;
}

std::string journal_rows(bool with_header) {
    std::string text;
    if (with_header) append_csv_row(text, JOURNAL_HEADER);
    const std::string finished = local_time_text();
    const std::string name = name_in_utf8();
    const std::string grade = grade_text(quiz.grade);
    for (int q = 1; q <= QUESTIONS_PER_TEST; ++q) {
        const AnswerTaken& answer = quiz.answers_taken[q - 1];
        bool expired = answer.key == '0';
        std::string question = std::to_string(q);
        std::string record = std::to_string(quiz.drawn_numbers[q - 1]);
        std::string slot = expired ? "" : std::string(1, static_cast<char>(answer.key));
        std::string stored = expired ? "" : std::to_string(answer.stored_answer);
        std::string ticks = std::to_string(answer.ticks);
        const std::string_view fields[JOURNAL_COLUMN_COUNT] = {
            finished, quiz.build->program, name, grade, question, record, quiz.build->bank_name,
            slot, stored, answer.correct ? "1" : "0", ticks, JOURNAL_OUTCOMES[outcome_of(answer)],
        };
        append_csv_row(text, fields);
    }
    return text;
}

// Only appended to: O_APPEND never rewrites a byte that is there.
void append_rows() {
    const std::string name = journal_name(quiz.build->log_name);
    int handle = open_named_file(name, O_WRONLY | O_APPEND | O_CREAT);
    if (handle < 0) return;
    // A journal held open since start-up (in an exam folder) comes without O_APPEND:
    // the end is sought under the lock all the same.
    struct stat status{};
    if (fstat(handle, &status) != 0 || lseek(handle, 0, SEEK_END) < 0) set_io_error(io_error_from_errno(errno));
    if (io_error == 0) {
        const std::string rows = journal_rows(status.st_size == 0);
        ssize_t written = write_fully(handle, rows.data(), rows.size());
        if (written < 0) set_io_error(io_error_from_errno(errno));
        else if (static_cast<std::size_t>(written) < rows.size()) set_io_error(ERROR_DISK_WRITE);
    }
    if (io_error == 0 && sync_file(handle) != 0) set_io_error(io_error_from_errno(errno));
    if (close_file(handle) != 0 && io_error == 0) set_io_error(io_error_from_errno(errno));
}

}  // namespace

void note_answer() {
    AnswerTaken& answer = quiz.answers_taken[quiz.question_no - 1];
    answer.key = quiz.answer_key;
    answer.ticks = quiz.ticks;
    answer.late = quiz.point_divisor == 2.0;
    bool expired = quiz.answer_key == '0';
    int16_t slot = static_cast<int16_t>(quiz.answer_key - '0');
    answer.stored_answer = expired ? 0 : quiz.answer_order[slot - 1];
    answer.correct = !expired && slot == quiz.correct_slot;
}

void write_results_journal() {
    append_rows();
    check_under_log_lock();
}

std::string local_time_text() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string shown(text, n);
    // %z gives +0200; ISO 8601's extended form, which spreadsheets read, wants +02:00.
    if (shown.size() >= 5) shown.insert(shown.size() - 2, 1, ':');
    return shown;
}
