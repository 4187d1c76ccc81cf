#include "console/screen.h"

#include "console/device.h"
#include "console/keyboard.h"

ScreenModel screen;

namespace {

ScreenCell& cell_at(int column, int row) {
    return screen.cells[static_cast<std::size_t>((row - 1) * screen.columns + (column - 1))];
}

void scroll_up() {
    auto width = static_cast<std::ptrdiff_t>(screen.columns);
    std::copy(screen.cells.begin() + width, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - width, screen.cells.end(), ScreenCell{' ', screen.text_attribute});
    ++screen.scroll_count;
}

void line_feed() {
    if (screen.cursor_row < screen.rows)
        ++screen.cursor_row;
    else
        scroll_up();
}

void show_byte(uint8_t byte) {
    cell_at(screen.cursor_column, screen.cursor_row) = {byte, screen.text_attribute};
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
    screen.cells.assign(static_cast<std::size_t>(screen.columns * screen.rows), ScreenCell{' ', screen.text_attribute});
    screen.cursor_column = std::clamp(column, 1, screen.columns);
    screen.cursor_row = std::clamp(row, 1, screen.rows);
}

void clear_screen() {
    std::fill(screen.cells.begin(), screen.cells.end(), ScreenCell{' ', screen.text_attribute});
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

std::string screen_row_text(int row) {
    std::string text;
    for (int column = 1; column <= screen.columns; ++column)
        text += static_cast<char>(cell_at(column, row).character);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
