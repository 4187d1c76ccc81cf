#pragma once
// The results log read back: its lines by the log's own rules, each parsed from its
// right end, since a name may hold anything (blanks, digits, " / ").
#include <string>
#include <string_view>
#include <vector>

struct LogEntry {
    int line_no;       // 1-based line of the log
    std::string name;  // the name's bytes, code page 852, as the quiz wrote them
    int grade_tenths;  // 0 to 100
};

struct LogText {
    std::vector<LogEntry> entries;  // in the order the tests finished
    std::vector<int> foreign_lines; // lines that are not results lines
    int torn_line;                  // the last line when it lacks its line end; 0 when none does
    int mark_line;                  // the line of an end-of-file mark that text follows; 0 when none
    std::size_t mark_offset;        // that mark's byte offset from the log's start
};

// The grade as the log and the journal write it, from its tenths: "9.5", "10.0".
std::string grade_text(int tenths);
void add_grade_text(std::string& out, int tenths);  // the same, added to `out`
constexpr std::size_t GRADE_TEXT_BYTES = 14;
char* put_grade_text(char* into, int tenths);  // the same, at most GRADE_TEXT_BYTES at `into`
// The tenths of a grade of the quiz (0.0 to 10.0 in steps of 0.5).
int grade_tenths(double grade);

// One line without its line end: true with the name and grade for a results line
// (the name, blanks to column 31 or one blank after a name of 30 to 40 characters,
// the grade with one decimal, " / ", the count, " intr.").
bool parse_results_line(std::string_view line, std::string& name, int& grade_tenths);

// A whole log: lines end with CR LF (a bare LF is taken too, as an editor may have left
// it), and an unfinished last line counts. An end-of-file mark 0x1A ends a line: the
// quiz cuts one only from the log's last 128 bytes, so lines after an older one are
// results all the same. Empty lines are neither entries nor foreign.
LogText read_log_text(std::string_view bytes);
