#pragma once
// The editor's console writes and reads, each followed at once by the check, so that a
// failed one stops the program with its number.
#include <cstdint>
#include <string_view>

void write_screen_text(std::string_view text);
void write_screen_number(int32_t value);
void write_screen_newline();
uint8_t take_char();  // the first character of a typed line (13 for an empty one)
