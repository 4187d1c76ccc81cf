#pragma once
// The text screen model: cells, one cursor, and the byte rules of console output.
// It knows nothing of the device that shows it; it keeps what changed since the device
// last looked, so that a device walks only those cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int DEFAULT_COLUMNS = 80;
inline constexpr int DEFAULT_ROWS = 25;
inline constexpr uint8_t DEFAULT_ATTRIBUTE = 0x07;

struct ScreenCell {
    uint8_t character;
    uint8_t attribute;
};

// The columns of one row changed since the device last looked; first = 0: none.
struct ChangedSpan {
    int first;
    int last;
};

struct ScreenModel {
    int columns;                    // size found at start-up
    int rows;
    std::vector<ScreenCell> cells;  // row-major, rows × columns
    std::vector<bool> written;      // per cell: the program wrote it, or cleared the screen
    std::vector<ChangedSpan> changed;  // per row (index row - 1); moves up with a scroll
    int cursor_column;              // 1-based
    int cursor_row;                 // 1-based
    uint8_t text_attribute;         // of everything written, cleared or scrolled in
    uint32_t scroll_count;          // scrolls so far, so that a device can scroll in step
    uint32_t bell_count;            // bells so far, so that a device can ring in step
    uint32_t clear_count;           // clears so far, so that a device can clear in step
};

extern ScreenModel screen;

// Sets the size and the cursor found by the device; every cell blank, nothing shown.
void screen_start(int columns, int rows, int cursor_column, int cursor_row, uint8_t attribute);

void clear_screen();
void move_cursor(uint8_t column, uint8_t row);  // out of range: nothing happens
uint8_t cursor_column();
uint8_t cursor_row();

// Applies the console output rules to each byte, shows the result, then the break check.
void console_write(std::string_view bytes);
// The same without the break check, for the program's own last words.
void console_show(std::string_view bytes);

ScreenCell screen_cell(int column, int row);  // 1-based
bool screen_cell_written(int column, int row);
std::string screen_row_text(int row);         // the row's characters, trailing blanks removed
