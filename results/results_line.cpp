#include "results/results_line.h"

#include <charconv>
#include <string>

#include "bank/exam_size.h"

namespace {

constexpr std::string_view SUFFIX = " intr.";
constexpr std::string_view SEPARATOR = " / ";
constexpr std::size_t NAME_FIELD = 30;    // columns before the grade for names up to 29
constexpr std::size_t LONGEST_NAME = 40;
constexpr int TOP_TENTHS = 100;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the run of digits at the end of `text`; false when there is none.
bool take_trailing_digits(std::string_view& text, std::string_view& digits) {
    std::size_t end = text.size();
    std::size_t start = end;
    while (start > 0 && is_digit(text[start - 1])) --start;
    if (start == end) return false;
    digits = text.substr(start);
    text = text.substr(0, start);
    return true;
}

bool take_suffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

// "7.5" at the end of `text`: a whole part of one or two digits, a point, one decimal.
bool take_grade(std::string_view& text, int& tenths) {
    std::string_view decimal, whole;
    if (!take_trailing_digits(text, decimal) || decimal.size() != 1) return false;
    if (!take_suffix(text, ".")) return false;
    if (!take_trailing_digits(text, whole) || whole.size() > 2) return false;
    tenths = std::stoi(std::string(whole)) * 10 + (decimal[0] - '0');
    return tenths <= TOP_TENTHS;
}

}  // namespace

bool parse_results_line(std::string_view line, std::string& name, int& grade_tenths) {
    std::string_view rest = line;
    std::string_view count;
    // The quiz always puts ten questions: another count is a line it did not write.
    if (!take_suffix(rest, SUFFIX) || !take_trailing_digits(rest, count) ||
        count != std::to_string(QUESTIONS_PER_TEST) || !take_suffix(rest, SEPARATOR))
        return false;
    if (!take_grade(rest, grade_tenths)) return false;
    // What is left is the name and its blanks: exactly 30 columns for a name of up to
    // 29 characters (whose own trailing blanks cannot be told from the padding), else
    // the name of 30 to 40 characters and one blank.
    if (rest.size() < NAME_FIELD || rest.size() > LONGEST_NAME + 1 || rest.back() != ' ') return false;
    if (rest.size() == NAME_FIELD) {
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    } else {
        rest.remove_suffix(1);
    }
    name.assign(rest);
    return true;
}

namespace {

constexpr char END_OF_FILE_MARK = '\x1a';

bool only_line_ends_and_marks(std::string_view text) {
    return text.find_first_not_of("\r\n\x1a") == std::string_view::npos;
}

void read_piece(std::string_view piece, int line_no, LogText& log) {
    if (piece.ends_with('\r')) piece.remove_suffix(1);
    if (piece.empty()) return;
    LogEntry entry{line_no, {}, 0};
    if (parse_results_line(piece, entry.name, entry.grade_tenths))
        log.entries.push_back(std::move(entry));
    else if (log.foreign_lines.empty() || log.foreign_lines.back() != line_no)
        log.foreign_lines.push_back(line_no);
}

}  // namespace

LogText read_log_text(std::string_view bytes) {
    LogText log{};
    int line_no = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::string_view line = bytes.substr(start, end == std::string_view::npos ? end : end - start);
        ++line_no;
        if (end == std::string_view::npos && !line.ends_with(END_OF_FILE_MARK)) log.torn_line = line_no;
        // The pieces between marks are lines of their own.
        std::size_t from = 0;
        for (std::size_t mark = line.find(END_OF_FILE_MARK); mark != std::string_view::npos;
             mark = line.find(END_OF_FILE_MARK, from)) {
            read_piece(line.substr(from, mark - from), line_no, log);
            if (log.mark_line == 0 && !only_line_ends_and_marks(bytes.substr(start + mark + 1))) {
                log.mark_line = line_no;
                log.mark_offset = start + mark;
            }
            from = mark + 1;
        }
        read_piece(line.substr(from), line_no, log);
        start = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    if (log.torn_line != 0 && only_line_ends_and_marks(bytes.substr(bytes.rfind('\n') + 1))) log.torn_line = 0;
    return log;
}

char* put_grade_text(char* into, int tenths) {
    into = std::to_chars(into, into + 11, tenths / 10).ptr;  // an int's whole part takes 11 at most
    *into++ = '.';
    return std::to_chars(into, into + 2, tenths % 10).ptr;
}

void add_grade_text(std::string& out, int tenths) {
    char digits[GRADE_TEXT_BYTES];
    out.append(digits, put_grade_text(digits, tenths));
}

std::string grade_text(int tenths) {
    std::string text;
    add_grade_text(text, tenths);
    return text;
}

int grade_tenths(double grade) { return static_cast<int>(grade * 10.0 + 0.5); }
