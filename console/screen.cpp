#include "console/screen.h"

#include <cstddef>
#include <cstring>

#include "console/cell_words.h"
#include "console/cell_fill.h"

namespace {

// The columns `first` to `last` of `row` changed.
void note_change(ScreenModel& model, int first, int last, int row) {
    ScreenDamage& damage = model.damage;
    ChangedSpan& span = damage.rows[static_cast<std::size_t>(row - 1)];
    if (span.first == 0 || first < span.first) span.first = first;
    if (last > span.last) span.last = last;
    if (damage.first_row == 0 || row < damage.first_row) damage.first_row = row;
    if (row > damage.last_row) damage.last_row = row;
}

// Rows move, not cells: one move of each array.
void scroll_up(ScreenModel& model) {
    std::size_t width = static_cast<std::size_t>(model.columns);
    std::size_t kept = model.cells.size() - width;
    std::memmove(model.cells.data(), model.cells.data() + width, kept * sizeof(ScreenCell));
    fill_cells(model.cells.data() + kept, width, ScreenCell{' ', model.text_attribute});
    if (!model.all_written) {
        std::memmove(model.written.data(), model.written.data() + width, kept);
        std::fill(model.written.begin() + static_cast<std::ptrdiff_t>(kept), model.written.end(), uint8_t{1});
    }
    // A device scrolls as the model did, so what changed moves up with its cells; the
    // blank row scrolled in is blank on the device too.
    ScreenDamage& damage = model.damage;
    std::vector<ChangedSpan>& spans = damage.rows;
    std::copy(spans.begin() + 1, spans.end(), spans.begin());
    spans.back() = ChangedSpan{0, 0};
    if (damage.first_row > 1) --damage.first_row;
    if (damage.last_row > 0) --damage.last_row;
    if (damage.last_row == 0) damage.first_row = 0;
    ++damage.scrolls;
    if (model.written_bound > 0) --model.written_bound;
}

void line_feed(ScreenModel& model) {
    if (model.cursor_row < model.rows)
        ++model.cursor_row;
    else
        scroll_up(model);
}

void show_byte(ScreenModel& model, uint8_t byte) {
    std::size_t index = cell_index(model, model.cursor_column, model.cursor_row);
    model.cells[index] = {byte, model.text_attribute};
    if (!model.all_written) model.written[index] = 1;
    model.written_bound = std::max(model.written_bound, model.cursor_row);
    note_change(model, model.cursor_column, model.cursor_column, model.cursor_row);
    if (model.cursor_column < model.columns) {
        ++model.cursor_column;
    } else {
        // The cursor leaves the last column at once; in the bottom right cell that scrolls.
        model.cursor_column = 1;
        line_feed(model);
    }
}

// BEL, BS, LF and CR act; every other byte is shown. Text is mostly bytes above 13, so
// that is looked at first.
bool is_shown(uint8_t byte) {
    constexpr unsigned ACTING = 1u << 7 | 1u << 8 | 1u << 10 | 1u << 13;
    return byte > 13 || ((ACTING >> byte) & 1u) == 0;
}

// The first of `room` bytes that are shown, up to one that acts, as cells of
// `attribute`; returns how many. Eight at a time while none of them is below 14, each
// word looked at and stored in one pass; a run's last few bytes as the eight that end
// it, stored again over cells just stored with the same values.
std::size_t put_shown(ScreenCell* cells, const char* bytes, std::size_t room, uint8_t attribute) {
    static_assert(sizeof(ScreenCell) == 2 && offsetof(ScreenCell, character) == 0);
    std::size_t length = 0;
    if constexpr (CELL_WORDS) {
        while (length + LANES <= room && !some_byte_below(load_word(bytes + length), 14)) {
            store_lanes(cells + length, cells_of(bytes + length, attribute));
            length += LANES;
        }
        if (length >= LANES && length + LANES > room && !some_byte_below(load_word(bytes + room - LANES), 14)) {
            store_lanes(cells + room - LANES, cells_of(bytes + room - LANES, attribute));
            return room;
        }
    }
    for (; length < room && is_shown(static_cast<uint8_t>(bytes[length])); ++length)
        cells[length] = ScreenCell{static_cast<uint8_t>(bytes[length]), attribute};
    return length;
}

// The bytes at the start of `bytes` that are shown and end before the row's last column
// (where the cursor wraps), written at once: text comes in such runs, and a cell at a
// time was most of a listing's cost. Returns how many it wrote.
std::size_t show_run(ScreenModel& model, std::string_view bytes) {
    std::size_t room = std::min(bytes.size(), static_cast<std::size_t>(model.columns - model.cursor_column));
    std::size_t index = cell_index(model, model.cursor_column, model.cursor_row);
    std::size_t length = put_shown(model.cells.data() + index, bytes.data(), room, model.text_attribute);
    if (length == 0) return 0;
    if (!model.all_written) std::fill_n(model.written.begin() + static_cast<std::ptrdiff_t>(index), length, uint8_t{1});
    model.written_bound = std::max(model.written_bound, model.cursor_row);
    note_change(model, model.cursor_column, model.cursor_column + static_cast<int>(length) - 1, model.cursor_row);
    model.cursor_column += static_cast<int>(length);
    return length;
}

void write_byte(ScreenModel& model, uint8_t byte) {
    switch (byte) {
    case 7: ++model.damage.bells; break;
    case 8: if (model.cursor_column > 1) --model.cursor_column; break;
    case 10: line_feed(model); break;
    case 13: model.cursor_column = 1; break;
    default: show_byte(model, byte); break;
    }
}

}  // namespace

void screen_start(ScreenModel& model, int columns, int rows, int column, int row, uint8_t attribute) {
    bool keep_written = model.damage.keep_written;
    model = ScreenModel{};
    model.damage.keep_written = keep_written;
    model.columns = columns > 0 ? columns : DEFAULT_COLUMNS;
    model.rows = rows > 0 ? rows : DEFAULT_ROWS;
    model.text_attribute = attribute & 0x7F;  // blinking off
    auto size = static_cast<std::size_t>(model.columns * model.rows);
    model.cells.assign(size, ScreenCell{' ', model.text_attribute});
    model.written.assign(size, 0);
    model.cursor_column = std::clamp(column, 1, model.columns);
    model.cursor_row = std::clamp(row, 1, model.rows);
    screen_damage_shown(model);
}

void screen_clear(ScreenModel& model) {
    fill_cells(model.cells, ScreenCell{' ', model.text_attribute});
    // A device blanks itself whole for a clear, so nothing before it is left to show.
    model.all_written = true;
    model.written_bound = 0;  // written, but blank
    std::fill(model.damage.rows.begin(), model.damage.rows.end(), ChangedSpan{0, 0});
    model.damage.first_row = model.damage.last_row = 0;
    model.damage.cleared = true;
    model.damage.scrolls = 0;  // what scrolled before the clear is gone with it
    model.damage.cursor_moved = true;
    model.cursor_column = 1;
    model.cursor_row = 1;
}

bool screen_place_cursor(ScreenModel& model, int column, int row) {
    if (column < 1 || column > model.columns || row < 1 || row > model.rows) return false;
    model.cursor_column = column;
    model.cursor_row = row;
    model.damage.cursor_moved = true;
    return true;
}

void screen_write(ScreenModel& model, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<uint8_t>(bytes[at]);
        if (is_shown(byte)) {
            if (std::size_t run = show_run(model, bytes.substr(at))) {
                at += run;
                continue;
            }
        }
        write_byte(model, byte);  // a code that acts, or a byte in the last column
        ++at;
    }
    if (model.damage.keep_written) model.damage.written += bytes;
}

void screen_damage_shown(ScreenModel& model) {
    ScreenDamage& damage = model.damage;
    if (damage.rows.size() != static_cast<std::size_t>(model.rows)) {
        damage.rows.assign(static_cast<std::size_t>(model.rows), ChangedSpan{0, 0});
    } else if (damage.first_row != 0) {
        auto first = damage.rows.begin() + (damage.first_row - 1);
        std::fill(first, damage.rows.begin() + damage.last_row, ChangedSpan{0, 0});
    }
    damage.first_row = damage.last_row = 0;
    damage.scrolls = 0;
    damage.bells = 0;
    damage.cleared = false;
    damage.cursor_moved = false;
    damage.written.clear();
}

std::string screen_row_text(const ScreenModel& model, int row) {
    std::string text;
    for (int column = 1; column <= model.columns; ++column) text += static_cast<char>(screen_cell(model, column, row).character);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
