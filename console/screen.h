#pragma once
// The text screen model: cells, one cursor, and the byte rules of console output. It
// knows nothing of the device that shows it: it reports what changed (ScreenDamage),
// and the console hands that to the device and starts it afresh.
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

// The columns of one row changed; first = 0: none.
struct ChangedSpan {
    int first;
    int last;
};

// What changed since the device was last brought in line. Scrolls come first, then the
// cells: a span moves up with its row, so it names the cells where they stand now. After
// a clear (`cleared`) every cell not named is blank.
struct ScreenDamage {
    std::vector<ChangedSpan> rows;  // per row (index row - 1)
    int first_row;                  // the rows that may hold a span: first_row to last_row (0: none)
    int last_row;
    uint32_t scrolls;               // whole-screen scrolls up by one row (since the clear, after one)
    uint32_t bells;
    bool cleared;
    bool cursor_moved;
    // The bytes of the console writes, kept only for a device that shows a stream
    // (keep_written, which the device sets as it starts).
    bool keep_written = true;
    std::string written;
};

struct ScreenModel {
    int columns;
    int rows;
    std::vector<ScreenCell> cells;  // row-major, rows × columns
    // Per cell: the program wrote it, or cleared the screen; what else stands there is
    // what the window held before the program started. Once the screen has been cleared
    // every cell is written for good (all_written), and the array is no longer kept:
    // cell_written reads the two.
    std::vector<uint8_t> written;
    bool all_written;
    // No row below this one holds a cell the program wrote with a character in it: where
    // a look for the last such row starts, so that it need not walk the blank rows.
    int written_bound;
    int cursor_column;              // 1-based
    int cursor_row;                 // 1-based
    uint8_t text_attribute;         // of everything written, cleared or scrolled in
    ScreenDamage damage;
};

// The size and the cursor found by the device; every cell blank, nothing shown.
void screen_start(ScreenModel& model, int columns, int rows, int cursor_column, int cursor_row, uint8_t attribute);
// Every cell blank, the cursor at the top left.
void screen_clear(ScreenModel& model);
// False (and nothing happens) when the place is off the screen.
bool screen_place_cursor(ScreenModel& model, int column, int row);
// The console output rules for each byte: BEL rings, BS, LF and CR move the cursor, every
// other byte is shown and moves it on, the last row scrolling up.
void screen_write(ScreenModel& model, std::string_view bytes);
// A fresh record of damage, as after the device has shown everything.
void screen_damage_shown(ScreenModel& model);

inline std::size_t cell_index(const ScreenModel& model, int column, int row) {
    return static_cast<std::size_t>((row - 1) * model.columns + (column - 1));
}
inline bool cell_written(const ScreenModel& model, std::size_t index) {
    return model.all_written || model.written[index] != 0;
}
inline ScreenCell screen_cell(const ScreenModel& model, int column, int row) {  // 1-based
    return model.cells[cell_index(model, column, row)];
}
// The row's characters, trailing blanks removed.
std::string screen_row_text(const ScreenModel& model, int row);
