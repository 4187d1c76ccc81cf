#include "editor/editor_state.h"

#include <algorithm>

#include "console/errors.h"
#include "console/line_input.h"

EditorState editor;

std::string_view field_text(int offset, int capacity) {
    const uint8_t* field = editor.record_buffer + offset;
    return {reinterpret_cast<const char*>(field + 1), std::min<std::size_t>(field[0], capacity)};
}

void type_field(int offset, int capacity) {
    uint8_t* field = editor.record_buffer + offset;
    int taken = input_line(field + 1, capacity);
    io_check();
    field[0] = static_cast<uint8_t>(taken);
}
