#pragma once
// The report's tables for spreadsheets: CSV as RFC 4180 has it (commas, "." in
// decimals), and the sheet that the office suites open right in Romanian settings
// (a byte order mark, ";" between fields, "," in decimals, dates as they read them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "quizresults/results_report.h"

enum class SheetStyle { CSV, EXCEL };

// One row a test: log, date, name, grade, start, time taken, folder, counted. Handed to
// `take` in pieces, so that a year's tests are never one text.
void tests_sheet(const std::vector<SubjectReport>& reports, SheetStyle style,
                 const std::function<void(std::string_view)>& take);
// One row a question asked, with its figures and how often each answer was chosen; in
// pieces to `take`.
void questions_sheet(const std::vector<SubjectReport>& reports, SheetStyle style,
                     const std::function<void(std::string_view)>& take);

// A text that a spreadsheet would take for a formula (=, +, - or @ first) with a "'"
// in front, which the spreadsheet shows as text.
std::string spreadsheet_text(const std::string& text);
