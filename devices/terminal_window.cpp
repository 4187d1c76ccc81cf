#include "devices/terminal_window.h"

#include <algorithm>

#include "console/code_page.h"

namespace {

void append_cursor_move(std::string& out, int column, int row) {
    out += "\x1b[" + std::to_string(row);
    if (column != 1) out += ';' + std::to_string(column);
    out += 'H';
}

std::size_t index_of(const ScreenModel& model, int column, int row) {
    return static_cast<std::size_t>((row - 1) * model.columns + (column - 1));
}

// The lowest row holding a character the program wrote; 0 when none does.
int last_written_row(const ScreenModel& model) {
    for (int row = model.rows; row >= 1; --row)
        for (int column = 1; column <= model.columns; ++column) {
            std::size_t index = index_of(model, column, row);
            if (model.written[index] && model.cells[index].character != ' ') return row;
        }
    return 0;
}

// The glyphs of one row up to its last character that is not blank, at most `width`.
void append_row_text(std::string& out, const ScreenModel& model, int row, int width) {
    int end = std::min(model.columns, width);
    while (end > 0 && model.cells[index_of(model, end, row)].character == ' ') --end;
    for (int column = 1; column <= end; ++column)
        append_utf8(out, glyph_of(model.cells[index_of(model, column, row)].character));
}

}  // namespace

bool window_fits(const TerminalWindow& window) {
    return window.columns >= DEFAULT_COLUMNS && window.rows >= DEFAULT_ROWS;
}

void render_scroll_region(std::string& out, TerminalWindow& window, TerminalView& view) {
    if (window.rows > DEFAULT_ROWS) {
        out += "\x1b[1;" + std::to_string(DEFAULT_ROWS) + "r";
        window.region_set = true;
    } else if (window.region_set) {
        out += "\x1b[r";
        window.region_set = false;
    } else {
        return;
    }
    view.cursor_column = view.cursor_row = 1;  // setting the margins homes the cursor
}

void render_window_notice(std::string& out, const TerminalWindow& window, TerminalView& view) {
    std::string notice = "Mariti fereastra la cel putin 80 x 25 (acum " + std::to_string(window.columns) + " x " +
                         std::to_string(window.rows) + ")";
    notice.resize(std::min<std::size_t>(notice.size(), static_cast<std::size_t>(std::max(window.columns, 1))));
    out += "\x1b[H\x1b[2J" + notice;
    view.cursor_column = view.cursor_row = 0;
}

void render_end(std::string& out, TerminalWindow& window, const ScreenModel& model) {
    int last = last_written_row(model);
    if (!window_fits(window)) {
        // The screen was not to be seen: what it holds follows as plain lines, so that
        // its last words (the break, a run-time error) stay in front of the person.
        out += "\x1b[H\x1b[2J";
        for (int row = 1; row <= last; ++row) {
            append_row_text(out, model, row, window.columns);
            out += "\r\n";
        }
        return;
    }
    if (window.region_set) {  // the prompt may go below the screen's rows
        out += "\x1b[r";
        window.region_set = false;
    }
    int row = std::max(last + 1, model.cursor_column > 1 ? model.cursor_row + 1 : model.cursor_row);
    if (row <= window.rows) {
        append_cursor_move(out, 1, row);
    } else {
        append_cursor_move(out, 1, window.rows);
        out.append(static_cast<std::size_t>(row - window.rows), '\n');
    }
}
