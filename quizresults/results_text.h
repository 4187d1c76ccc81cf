#pragma once
// The report as text for a UTF-8 terminal, one subject at a time.
#include <functional>
#include <string>
#include <string_view>

#include "quizresults/results_report.h"

std::string subject_heading(const SubjectReport& report);  // "=== ISDN.prn ===\n"
// The tests' table, a line at a time to `take`: a year's table is never one text.
void tests_table(const SubjectReport& report, const std::function<void(std::string_view)>& take);
std::string broken_off_text(const SubjectReport& report);  // empty when none
std::string summary_text(const SubjectReport& report, AttemptChoice attempts);
// The questions' table, the hardest first, in pieces to `take`: a full bank's is megabytes.
void questions_table(const SubjectReport& report, const std::function<void(std::string_view)>& take);
// Each student's tests with their ten questions: what was chosen, what was right.
std::string student_sections_text(const SubjectReport& report);
