#pragma once
// The screen model as the Windows console's cells: what changed since the console was
// last brought in line, as one rectangle to write, the scrolls and the bells. Pure, so
// that it is tested on any platform; the device does the writing.
#include <cstdint>
#include <vector>

#include "console/screen.h"

struct ConsoleView {
    int columns;
    int rows;
    std::vector<ScreenCell> cells;  // what the console shows, in the model's terms
    uint32_t scroll_count;          // the model's scrolls, bells and clears already shown
    uint32_t bell_count;
    uint32_t clear_count;
};

struct ConsoleChange {
    int scrolls;   // scroll the screen up by this many rows (fewer than all) first, blank rows in the text attribute
    int bells;     // then ring this many times
    bool cells;    // then write the model's cells from (left, top) to (right, bottom), 1-based
    int left, top, right, bottom;
};

// The console as the device found it, the model holding the same cells.
void console_view_start(ConsoleView& view, const ScreenModel& model);
// What brings the console from `view` to `model`; `view` then holds the model.
ConsoleChange console_change(ConsoleView& view, const ScreenModel& model);
// After the console's content was lost or moved (the window resized, the screen drawn
// at another place): the next change writes every cell of the model, without scrolls.
void console_view_redraw(ConsoleView& view, const ScreenModel& model);
// The UTF-16 glyph of a cell's screen byte, as the console shows it.
char16_t console_glyph(uint8_t byte);
