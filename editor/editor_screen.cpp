#include "editor/editor_screen.h"

#include "console/errors.h"
#include "console/line_input.h"
#include "console/output.h"

void write_screen_text(std::string_view text) {
    put_text(console_output, text);
    io_check();
}

void write_screen_number(int32_t value) {
    put_number(console_output, value);
    io_check();
}

void write_screen_newline() {
    put_newline(console_output);
    io_check();
}

uint8_t take_char() {
    uint8_t character = input_char();
    io_check();
    return character;
}
