#pragma once
// The screen model as bytes for a real terminal: only the cells that changed, the
// model's scrolls and bells, and the cursor placed explicitly. Pure, so that the bytes
// sent for a change are tested without a terminal.
//
// Sent, and nothing else (no colours: text keeps the terminal's own):
//   ESC [ row ; column H   place the cursor (ESC [ row H for column 1)
//   LF in the last row     scroll the whole screen up by one row
//   ESC [ 2 J              blank the whole screen (a cleared model)
//   BEL                    the bell
//   UTF-8 characters       the glyphs of the screen bytes (code page 852)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

// A cell showing what the terminal held before the program started: the model has a
// blank there that was never written, so the cell is left as it is.
inline constexpr uint16_t FOREIGN_CELL = 0x100;
// A cell whose content on the terminal is unknown and must be sent.
inline constexpr uint16_t UNKNOWN_CELL = 0x101;

struct TerminalView {
    int columns;                 // the model's size
    int rows;
    std::vector<uint16_t> cells; // the screen byte each cell shows, or one of the two above
    int cursor_column;           // where the terminal's cursor is; 0 when not known
    int cursor_row;
    int model_column;            // the model's cursor at the last show: where a write starts
    int model_row;
    uint32_t scroll_count;       // the model's scrolls and bells already shown
    uint32_t bell_count;
    uint32_t clear_count;        // the model's clears already shown
};

// The terminal as found at start-up: everything foreign, the cursor where the model has it.
void render_start(TerminalView& view, const ScreenModel& model);
// The bytes that bring the cells of the terminal from `view` to `model` after a change
// that `written` (the bytes of a console write, empty for a clear or a cursor move)
// caused; `view` then holds the result. The cursor is left wherever the last cell sent
// put it: a run of writes that change little (a tick display) costs no placements.
std::string render_changes(TerminalView& view, const ScreenModel& model, std::string_view written);
// The bytes that draw the whole screen again from the model, whatever the terminal shows
// now (after the program was stopped and the shell wrote on it); the cursor is then
// placed where the model has it.
std::string render_redraw(TerminalView& view, const ScreenModel& model);
// The bytes that put the terminal's cursor where the model has it (none when it is
// there already): sent before the program waits, so that a person sees it in its place.
std::string render_cursor(TerminalView& view, const ScreenModel& model);
// The bytes of a write for a device that is not a terminal: glyphs as UTF-8, and the
// four codes the model acts on (BEL, BS, LF, CR) as themselves.
std::string render_plain(std::string_view written);
