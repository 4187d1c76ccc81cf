#include "console/screen.h"

#include "console/device.h"
#include "console/keyboard.h"

ScreenModel screen;

namespace {

std::size_t index_of(int column, int row) {
    return static_cast<std::size_t>((row - 1) * screen.columns + (column - 1));
}

ScreenCell& cell_at(int column, int row) { return screen.cells[index_of(column, row)]; }

void note_change(int column, int row) {
    ChangedSpan& span = screen.changed[static_cast<std::size_t>(row - 1)];
    if (span.first == 0 || column < span.first) span.first = column;
    if (column > span.last) span.last = column;
}

void scroll_up() {
    auto width = static_cast<std::ptrdiff_t>(screen.columns);
    std::copy(screen.cells.begin() + width, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - width, screen.cells.end(), ScreenCell{' ', screen.text_attribute});
    std::copy(screen.written.begin() + width, screen.written.end(), screen.written.begin());
    std::fill(screen.written.end() - width, screen.written.end(), true);
    // A device scrolls as the model did, so what changed moves up with its cells; the
    // blank row scrolled in is blank on the device too.
    std::copy(screen.changed.begin() + 1, screen.changed.end(), screen.changed.begin());
    screen.changed.back() = ChangedSpan{0, 0};
    ++screen.scroll_count;
}

void line_feed() {
    if (screen.cursor_row < screen.rows)
        ++screen.cursor_row;
    else
        scroll_up();
}

void show_byte(uint8_t byte) {
    std::size_t index = index_of(screen.cursor_column, screen.cursor_row);
    screen.cells[index] = {byte, screen.text_attribute};
    screen.written[index] = true;
    note_change(screen.cursor_column, screen.cursor_row);
    if (screen.cursor_column < screen.columns) {
        ++screen.cursor_column;
    } else {
        // The cursor leaves the last column at once; in the bottom right cell that scrolls.
        screen.cursor_column = 1;
        line_feed();
    }
}

void write_byte(uint8_t byte) {
    switch (byte) {
    case 7: ++screen.bell_count; break;
    case 8: if (screen.cursor_column > 1) --screen.cursor_column; break;
    case 10: line_feed(); break;
    case 13: screen.cursor_column = 1; break;
    default: show_byte(byte); break;
    }
}

}  // namespace

void screen_start(int columns, int rows, int column, int row, uint8_t attribute) {
    screen = ScreenModel{};
    screen.columns = columns > 0 ? columns : DEFAULT_COLUMNS;
    screen.rows = rows > 0 ? rows : DEFAULT_ROWS;
    screen.text_attribute = attribute & 0x7F;  // blinking off
    auto size = static_cast<std::size_t>(screen.columns * screen.rows);
    screen.cells.assign(size, ScreenCell{' ', screen.text_attribute});
    screen.written.assign(size, false);
    screen.changed.assign(static_cast<std::size_t>(screen.rows), ChangedSpan{0, 0});
    screen.cursor_column = std::clamp(column, 1, screen.columns);
    screen.cursor_row = std::clamp(row, 1, screen.rows);
}

void clear_screen() {
    std::fill(screen.cells.begin(), screen.cells.end(), ScreenCell{' ', screen.text_attribute});
    // A device blanks itself whole for a clear, so nothing before it is left to show.
    std::fill(screen.written.begin(), screen.written.end(), true);
    std::fill(screen.changed.begin(), screen.changed.end(), ChangedSpan{0, 0});
    screen.cursor_column = 1;
    screen.cursor_row = 1;
    ++screen.clear_count;
    device_show({});
}

void move_cursor(uint8_t column, uint8_t row) {
    if (column < 1 || column > screen.columns || row < 1 || row > screen.rows) return;
    screen.cursor_column = column;
    screen.cursor_row = row;
    device_show({});
}

uint8_t cursor_column() { return static_cast<uint8_t>(screen.cursor_column); }
uint8_t cursor_row() { return static_cast<uint8_t>(screen.cursor_row); }

void console_show(std::string_view bytes) {
    for (char c : bytes) write_byte(static_cast<uint8_t>(c));
    device_show(bytes);
}

void console_write(std::string_view bytes) {
    console_show(bytes);
    break_check();
}

ScreenCell screen_cell(int column, int row) { return cell_at(column, row); }

bool screen_cell_written(int column, int row) { return screen.written[index_of(column, row)]; }


std::string screen_row_text(int row) {
    std::string text;
    for (int column = 1; column <= screen.columns; ++column)
        text += static_cast<char>(cell_at(column, row).character);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
