#include "devices/console_cells.h"

#include <algorithm>

#include "console/code_page.h"

namespace {

// Holds no screen byte: after a clear (or scrolls of the whole screen), every cell
// differs from it and is written.
constexpr ScreenCell UNKNOWN{0, 0xFF};

// The most bells one change rings: a run of them is one sound anyway.
constexpr uint32_t MOST_BELLS = 3;

bool same(const ScreenCell& a, const ScreenCell& b) { return a.character == b.character && a.attribute == b.attribute; }

void scroll_view(ConsoleView& view, int lines, uint8_t attribute) {
    auto shift = static_cast<std::ptrdiff_t>(lines * view.columns);
    std::copy(view.cells.begin() + shift, view.cells.end(), view.cells.begin());
    std::fill(view.cells.end() - shift, view.cells.end(), ScreenCell{' ', attribute});
}

}  // namespace

void console_view_start(ConsoleView& view, const ScreenModel& model) {
    view = ConsoleView{model.columns, model.rows, model.cells, model.scroll_count, model.bell_count,
                       model.clear_count};
}

ConsoleChange console_change(ConsoleView& view, const ScreenModel& model) {
    ConsoleChange change{};
    if (model.clear_count != view.clear_count) {
        std::fill(view.cells.begin(), view.cells.end(), UNKNOWN);  // the clear is drawn as its cells
    } else if (model.scroll_count - view.scroll_count >= static_cast<uint32_t>(view.rows)) {
        std::fill(view.cells.begin(), view.cells.end(), UNKNOWN);  // scrolled away whole: drawn anew
    } else if (model.scroll_count != view.scroll_count) {
        change.scrolls = static_cast<int>(model.scroll_count - view.scroll_count);
        scroll_view(view, change.scrolls, model.text_attribute);
    }
    change.bells = static_cast<int>(std::min(model.bell_count - view.bell_count, MOST_BELLS));
    view.clear_count = model.clear_count;
    view.scroll_count = model.scroll_count;
    view.bell_count = model.bell_count;

    change.left = view.columns + 1;
    change.top = view.rows + 1;
    for (int row = 1; row <= view.rows; ++row) {
        for (int column = 1; column <= view.columns; ++column) {
            auto i = static_cast<std::size_t>((row - 1) * view.columns + (column - 1));
            if (same(view.cells[i], model.cells[i])) continue;
            view.cells[i] = model.cells[i];
            change.cells = true;
            change.left = std::min(change.left, column);
            change.right = std::max(change.right, column);
            change.top = std::min(change.top, row);
            change.bottom = std::max(change.bottom, row);
        }
    }
    if (!change.cells) change.left = change.top = 0;
    return change;
}

void console_view_redraw(ConsoleView& view, const ScreenModel& model) {
    std::fill(view.cells.begin(), view.cells.end(), UNKNOWN);
    view.scroll_count = model.scroll_count;
    view.clear_count = model.clear_count;
}

char16_t console_glyph(uint8_t byte) { return static_cast<char16_t>(glyph_of(byte)); }
