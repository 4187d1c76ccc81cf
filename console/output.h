#pragma once
// Formatted output to the console or a text file. A width never cuts, it only pads on the left.
#include <cstdint>
#include <string>
#include <string_view>
#include "console/counted_string.h"
#include "console/text_stream.h"

void put_text(TextStream& destination, std::string_view text, int16_t width = 0);
void put_char(TextStream& destination, uint8_t character, int16_t width = 0);
void put_number(TextStream& destination, int32_t value, int16_t width = 0);
void put_fixed(TextStream& destination, double value, int16_t width, int decimals);
void put_newline(TextStream& destination);

template <std::size_t N>
void put_text(TextStream& destination, const CountedString<N>& text, int16_t width = 0) {
    put_text(destination, counted_view(text), width);
}

// The fixed-point form alone: "-" for a negative value, rounding half away from zero,
// at most 11 significant digits.
std::string fixed_form(double value, int decimals);
