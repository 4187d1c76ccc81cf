#pragma once
// One text between UTF-8 and the screen's code page 852 bytes, by the one table of
// console/code_page.h.
#include <string>
#include <string_view>
#include <vector>

// Something in a line of text that a bank cannot hold.
struct TextFault {
    int column;           // 1-based, in characters; an invalid UTF-8 byte counts as one
    std::string message;  // what is wrong, in words for the teacher
};

// The screen bytes of a UTF-8 text. Invalid UTF-8, control characters and characters
// that code page 852 lacks are faults; `first_column` is the column of text[0] in its line.
std::string encode_text(std::string_view utf8, int first_column, std::vector<TextFault>& faults);

// The UTF-8 of stored screen bytes, each as the glyph the screen shows for it. A byte
// below 32 (never typed at the console, so found only in a damaged bank) thus stays on
// its line as a PC glyph that import does not take back; `control_bytes` counts them.
std::string decode_text(std::string_view bytes, int& control_bytes);
