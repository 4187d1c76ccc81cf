#pragma once
// One text between UTF-8 and the screen's code page 852 bytes, by the one table of
// console/code_page.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TextFaultKind : uint8_t {
    LACKING,      // a character that code page 852 lacks
    PUNCTUATION,  // a typographic mark it lacks, which has an ASCII form
    BAD_BYTES,    // invalid UTF-8 or a control character
};

// Something in a line of text that a bank cannot hold.
struct TextFault {
    int column;           // 1-based, in characters; an invalid UTF-8 byte counts as one
    std::string message;  // what is wrong, in words for the teacher
    TextFaultKind kind;
};

// A typographic mark written in its ASCII form, at its column of the line.
struct TextReplacement {
    int column;
    std::string from;  // UTF-8
    std::string to;
};

// The screen bytes of a UTF-8 text. Invalid UTF-8, control characters and characters
// that code page 852 lacks are faults; `first_column` is the column of text[0] in its line.
// With `replacements`, the typographic marks that have an ASCII form take it and each is
// listed there instead of being a fault.
std::string encode_text(std::string_view utf8, int first_column, std::vector<TextFault>& faults,
                        std::vector<TextReplacement>* replacements = nullptr);
// The same appended to `bytes`, for a caller that keeps its room from text to text.
void append_encoded(std::string& bytes, std::string_view utf8, int first_column, std::vector<TextFault>& faults,
                    std::vector<TextReplacement>* replacements = nullptr);

// The UTF-8 of stored screen bytes, each as the glyph the screen shows for it but the
// cedilla letters ş ţ Ş Ţ, which go out in today's comma-below forms ș ț Ș Ț. A byte
// below 32 (never typed at the console, so found only in a damaged bank) thus stays on
// its line as a PC glyph that import does not take back; `control_bytes` counts them.
std::string decode_text(std::string_view bytes, int& control_bytes);
