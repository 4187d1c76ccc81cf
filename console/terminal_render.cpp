#include "console/terminal_render.h"

#include <algorithm>

#include "console/code_page.h"

namespace {

// Unchanged cells up to this many between two changed ones are sent again: cheaper
// than placing the cursor anew.
constexpr int LONGEST_RESENT_GAP = 4;

std::size_t index_of(const TerminalView& view, int column, int row) {
    return static_cast<std::size_t>((row - 1) * view.columns + (column - 1));
}

void place_cursor(std::string& out, TerminalView& view, int column, int row) {
    if (view.cursor_column == column && view.cursor_row == row) return;
    out += "\x1b[";
    out += std::to_string(row);
    if (column != 1) {
        out += ';';
        out += std::to_string(column);
    }
    out += 'H';
    view.cursor_column = column;
    view.cursor_row = row;
}

// The terminal scrolls as the model did; what it showed before scrolls along.
void scroll(std::string& out, TerminalView& view, uint32_t count) {
    int lines = static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(view.rows)));
    place_cursor(out, view, 1, view.rows);
    out.append(static_cast<std::size_t>(lines), '\n');
    auto shift = static_cast<std::ptrdiff_t>(lines * view.columns);
    std::copy(view.cells.begin() + shift, view.cells.end(), view.cells.begin());
    std::fill(view.cells.end() - shift, view.cells.end(), uint16_t{' '});
}

// The cells a write showed a byte in, in the coordinates after its scrolls: a blank
// written over a foreign cell must reach the terminal though the model did not change.
void mark_written(TerminalView& view, std::string_view written, uint32_t scrolls) {
    struct Touched { int column, row; uint32_t scrolls_before; };
    std::vector<Touched> touched;
    int column = view.model_column, row = view.model_row;
    uint32_t count = 0;
    auto line_feed = [&] { if (row < view.rows) ++row; else ++count; };
    for (char c : written) {
        switch (static_cast<uint8_t>(c)) {
        case 7: break;
        case 8: if (column > 1) --column; break;
        case 10: line_feed(); break;
        case 13: column = 1; break;
        default:
            touched.push_back({column, row, count});
            if (column < view.columns) ++column;
            else { column = 1; line_feed(); }
        }
    }
    if (count != scrolls) return;  // not the write that made this change: mark nothing
    for (const Touched& t : touched) {
        int final_row = t.row - static_cast<int>(count - t.scrolls_before);
        if (final_row < 1) continue;
        uint16_t& cell = view.cells[index_of(view, t.column, final_row)];
        if (cell == FOREIGN_CELL) cell = UNKNOWN_CELL;
    }
}

bool differs(const TerminalView& view, const ScreenModel& model, int column, int row) {
    uint16_t shown = view.cells[index_of(view, column, row)];
    if (shown == FOREIGN_CELL) return false;
    return shown != model.cells[index_of(view, column, row)].character;
}

// A gap of unchanged cells worth sending again: short, and nothing foreign in it.
int resendable_gap(const TerminalView& view, const ScreenModel& model, int column, int row) {
    for (int gap = 0; gap <= LONGEST_RESENT_GAP && column + gap <= view.columns; ++gap) {
        if (differs(view, model, column + gap, row)) return gap;
        if (view.cells[index_of(view, column + gap, row)] == FOREIGN_CELL) return -1;
    }
    return -1;
}

void render_row(std::string& out, TerminalView& view, const ScreenModel& model, int row) {
    int column = 1;
    while (column <= view.columns) {
        if (!differs(view, model, column, row)) { ++column; continue; }
        // A few known cells between the terminal's cursor and the change: resent.
        if (view.cursor_row == row && view.cursor_column < column &&
            resendable_gap(view, model, view.cursor_column, row) == column - view.cursor_column)
            column = view.cursor_column;
        place_cursor(out, view, column, row);
        int end = column;  // one past the last cell of the run
        for (;;) {
            while (end <= view.columns && differs(view, model, end, row)) ++end;
            int gap = end <= view.columns ? resendable_gap(view, model, end, row) : -1;
            if (gap <= 0) break;
            end += gap;
        }
        for (int c = column; c < end; ++c) {
            uint8_t byte = model.cells[index_of(view, c, row)].character;
            append_utf8(out, glyph_of(byte));
            view.cells[index_of(view, c, row)] = byte;
        }
        // In the last column the terminal's cursor waits for a deferred wrap: not known.
        view.cursor_column = end <= view.columns ? end : 0;
        view.cursor_row = end <= view.columns ? row : 0;
        column = end;
    }
}

}  // namespace

void render_start(TerminalView& view, const ScreenModel& model) {
    view = TerminalView{};
    view.columns = model.columns;
    view.rows = model.rows;
    view.cells.assign(static_cast<std::size_t>(model.columns * model.rows), FOREIGN_CELL);
    view.cursor_column = view.model_column = model.cursor_column;
    view.cursor_row = view.model_row = model.cursor_row;
    view.scroll_count = model.scroll_count;
    view.bell_count = model.bell_count;
    view.clear_count = model.clear_count;
}

std::string render_changes(TerminalView& view, const ScreenModel& model, std::string_view written) {
    std::string out;
    uint32_t scrolls = model.scroll_count - view.scroll_count;
    if (scrolls > 0) scroll(out, view, scrolls);
    mark_written(view, written, scrolls);
    if (model.clear_count != view.clear_count &&
        std::any_of(view.cells.begin(), view.cells.end(), [](uint16_t c) { return c != ' '; })) {
        out += "\x1b[2J";
        std::fill(view.cells.begin(), view.cells.end(), uint16_t{' '});
    }
    for (int row = 1; row <= view.rows; ++row) render_row(out, view, model, row);
    out.append(model.bell_count - view.bell_count, '\a');
    view.scroll_count = model.scroll_count;
    view.bell_count = model.bell_count;
    view.clear_count = model.clear_count;
    view.model_column = model.cursor_column;
    view.model_row = model.cursor_row;
    return out;
}

std::string render_redraw(TerminalView& view, const ScreenModel& model) {
    std::string out = "\x1b[H\x1b[2J";
    view.cursor_column = view.cursor_row = 1;
    std::fill(view.cells.begin(), view.cells.end(), uint16_t{' '});
    for (int row = 1; row <= view.rows; ++row) render_row(out, view, model, row);
    place_cursor(out, view, model.cursor_column, model.cursor_row);
    view.scroll_count = model.scroll_count;
    view.bell_count = model.bell_count;  // a bell already rung is not rung again
    view.clear_count = model.clear_count;
    view.model_column = model.cursor_column;
    view.model_row = model.cursor_row;
    return out;
}

std::string render_cursor(TerminalView& view, const ScreenModel& model) {
    std::string out;
    place_cursor(out, view, model.cursor_column, model.cursor_row);
    return out;
}

std::string render_plain(std::string_view written) {
    std::string out;
    for (char c : written) {
        auto byte = static_cast<uint8_t>(c);
        if (byte == 7 || byte == 8 || byte == 10 || byte == 13) out += c;
        else append_utf8(out, glyph_of(byte));
    }
    return out;
}
