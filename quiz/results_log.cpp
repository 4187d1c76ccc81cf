#include "quiz/results_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <source_location>

#include "console/errors.h"
#include "console/file_names.h"
#include "console/output.h"
#include "console/text_file.h"

namespace {

// flock, retried when a signal interrupts the wait; a failure goes to the error slot.
void lock_exclusive(int descriptor) {
    while (flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            set_io_error(io_error_from_errno(errno));
            return;
        }
    }
}

// Several quizzes may finish at once in one folder, and two builds ("APEL.prn" and
// "apel.prn") may name one log in two cases. The folder's lock makes finding the log's
// name and creating it one step, so that two tests that both find it missing create one
// file, not two; the log's own lock then covers the end-of-file cut, the line, the close
// and the journal's rows, so that no line is torn or cut away by another test's append.
//
// A missing log is created by O_CREAT without O_TRUNC, which can never empty a log that
// exists, even one that cannot be read; so a missing log need not be told apart from an
// unreadable one, and the append that follows serves a new log and an old one alike.
// A folder that may be searched but not read cannot be locked; its log then has only
// its own lock.
void take_log_lock() {
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) lock_exclusive(folder);
    if (io_error == 0) quiz.results_log_lock = open_named_file(quiz.build->log_name, O_WRONLY | O_CREAT);
    if (folder >= 0) close(folder);  // releases the folder's lock
    if (quiz.results_log_lock >= 0) lock_exclusive(quiz.results_log_lock);
}

}  // namespace

// Let go explicitly: in an exam folder the descriptor shares its open file with the one
// held since start-up, which would keep the lock past this close.
void release_results_log_lock() {
    if (quiz.results_log_lock < 0) return;
    flock(quiz.results_log_lock, LOCK_UN);
    close(quiz.results_log_lock);
    quiz.results_log_lock = -1;
}

void check_under_log_lock(std::source_location site) {
    if (io_error != 0) release_results_log_lock();
    io_check(site);
}

void open_results_log() {
    quiz.results_log_lock = -1;
    bind_text(quiz.results_log_file, quiz.build->log_name);
    take_log_lock();
    check_under_log_lock();
    append_text(quiz.results_log_file);
    // A last line left without its end (a log edited by hand) keeps its own line.
    end_unfinished_line(quiz.results_log_file);
    check_under_log_lock();
}

void write_results_line() {
    int name_length = static_cast<int>(counted_view(quiz.student_name).size());
    TextStream& log = quiz.results_log_file;
    put_text(log, quiz.student_name);
    put_char(log, ' ', static_cast<int16_t>(LOG_NAME_WIDTH - name_length));
    put_fixed(log, quiz.grade, 2, 1);
    put_text(log, " / ");
    put_number(log, QUESTIONS_PER_TEST);
    put_text(log, " intr.");
    put_newline(log);
    check_under_log_lock();
}

void close_results_log() {
    sync_text(quiz.results_log_file);
    check_under_log_lock();
    close_text(quiz.results_log_file);
    check_under_log_lock();
}
