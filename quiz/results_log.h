#pragma once
// The results log: one line per finished test, appended under a lock.
#include "quiz/quiz_state.h"

inline constexpr int LOG_NAME_WIDTH = 30;

// Takes the log's lock, creating the log empty when it is missing (never emptying one
// that exists), and opens it for writing at its end after the end-of-file cut.
void open_results_log();
// The line: student_name, blanks to column 31 (at least one), the grade, " / 10 intr.".
void write_results_line();
// Puts the line on the disk, closes the log and releases its lock.
void close_results_log();
