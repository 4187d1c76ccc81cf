#include "console/screen_window.h"

#include <algorithm>

namespace {

std::size_t index_of(const ScreenModel& model, int column, int row) {
    return static_cast<std::size_t>((row - 1) * model.columns + (column - 1));
}

bool row_written(const ScreenModel& model, int row) {
    for (int column = 1; column <= model.columns; ++column) {
        std::size_t index = index_of(model, column, row);
        if (cell_written(model, index) && model.cells[index].character != ' ') return true;
    }
    return false;
}

int first_written_row(const ScreenModel& model) {
    for (int row = 1; row <= model.rows; ++row)
        if (row_written(model, row)) return row;
    return 0;
}

std::string size_text(int columns, int rows) { return std::to_string(columns) + " × " + std::to_string(rows); }

std::size_t characters_in(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    return count;
}

// Cuts a UTF-8 text to its first `width` characters.
std::string first_characters(const std::string& text, std::size_t width) {
    std::size_t count = 0, end = 0;
    while (end < text.size()) {
        if ((static_cast<uint8_t>(text[end]) & 0xC0) != 0x80 && count++ == width) break;
        ++end;
    }
    return text.substr(0, end);
}

// Appends the words of `text` as lines of at most `width` characters; a word longer
// than a line is cut.
void wrap_into(std::vector<std::string>& lines, const std::string& text, std::size_t width) {
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && characters_in(line) + 1 + characters_in(word) <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = first_characters(word, width);
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool window_fits(int columns, int rows) { return columns >= DEFAULT_COLUMNS && rows >= DEFAULT_ROWS; }

bool scrolled_since_clear(bool before, const ScreenDamage& damage) {
    if (damage.cleared) return damage.scrolls > 0;
    return before || damage.scrolls > 0;
}

RowsInUse rows_in_use(const ScreenModel& model, bool scrolled) {
    int first = first_written_row(model);
    if (first == 0) return {model.cursor_row, model.cursor_row};
    if (scrolled) first = std::max(first, 2);
    int last = std::max(last_written_row(model), model.cursor_row);
    return {std::min(first, model.cursor_row), last};
}

WindowPlan plan_window(const ScreenModel& model, bool scrolled, int columns, int rows) {
    RowsInUse use = rows_in_use(model, scrolled);
    int needed = use.last - use.first + 1;
    if (columns < DEFAULT_COLUMNS) return {0, std::min(needed, DEFAULT_ROWS)};
    if (rows >= model.rows) return {1, needed};
    if (needed > rows) return {0, needed};
    return {std::max(1, use.last - rows + 1), needed};
}

std::vector<std::string> window_notice(int columns, int rows, int rows_needed, bool timed) {
    std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<std::string> lines;
    wrap_into(lines,
              "Fereastra este prea mică: e nevoie de cel puțin " + size_text(DEFAULT_COLUMNS, rows_needed) +
                  ", acum are " + size_text(columns, rows) + ".",
              width);
    wrap_into(lines, "Măriți fereastra (maximizați-o) sau alegeți un font mai mic.", width);
    if (timed) wrap_into(lines, "Întrebarea este în curs: timpul curge în continuare.", width);
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(rows, 1))));
    return lines;
}

int rows_to_bring_up(int columns, int rows, int cursor_row) {
    return window_fits(columns, rows) && cursor_row > DEFAULT_ROWS ? cursor_row - DEFAULT_ROWS : 0;
}

int last_written_row(const ScreenModel& model) {
    for (int row = std::min(model.written_bound, model.rows); row >= 1; --row)
        if (row_written(model, row)) return row;
    return 0;
}

int prompt_row(const ScreenModel& model) {
    return std::max(last_written_row(model) + 1, model.cursor_column > 1 ? model.cursor_row + 1 : model.cursor_row);
}

std::string screen_line(const ScreenModel& model, int row, int width) {
    int end = std::min(model.columns, width);
    while (end > 0 && model.cells[index_of(model, end, row)].character == ' ') --end;
    std::string text;
    for (int column = 1; column <= end; ++column) text += static_cast<char>(model.cells[index_of(model, column, row)].character);
    return text;
}
