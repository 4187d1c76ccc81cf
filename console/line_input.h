#pragma once
// Typed input from the console input stream: the line typing and the reads built on it.
#include <cstdint>
#include "console/counted_string.h"

// Takes the pending characters up to the line end (at most `capacity`, 1 to 255) into
// `text`, then the line end step; returns the number taken.
int input_line(uint8_t* text, int capacity);
uint8_t input_char();
int32_t input_integer();  // 106 and 0 for a token that is not a number
void skip_line();
void line_end_step();

template <std::size_t N>
void input_line(CountedString<N>& field, int capacity = static_cast<int>(N)) {
    field.length = static_cast<uint8_t>(input_line(field.text, capacity < static_cast<int>(N) ? capacity : static_cast<int>(N)));
}

// The conversion of input_integer alone: false for a token that is not a number.
bool convert_integer(std::string_view token, int32_t& value);
