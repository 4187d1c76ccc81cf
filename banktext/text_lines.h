#pragma once
// A text cut into lines, as every line-based format reads it: LF, CR LF or a CR alone,
// mixed as they come, and a UTF-8 byte order mark skipped.
#include <deque>
#include <string>
#include <string_view>

#include "banktext/text_input.h"

struct TextLine {
    int number;
    std::string_view text;  // without its line end and the blanks at both ends
    int column;             // the column of text[0] in the line as written
};

// The lines of a text in turn, each read when it is asked for.
class LineReader {
public:
    explicit LineReader(TextInput& input) : input_(&input) {}
    // The next line, its text valid until the next call; false after the last.
    bool next(TextLine& line);

private:
    TextInput* input_;
    std::string_view piece_;  // what is left of the piece being read
    std::string carry_;       // a line begun in an earlier piece
    bool carried_ = false;    // the line last given is in carry_
    bool started_ = false;    // the byte order mark has been looked for
    bool after_cr_ = false;   // the last line ended with a CR that an LF may complete
    int number_ = 0;
};

// The lines in turn, with a look at those after the current one (kept until reached).
class LineWindow {
public:
    explicit LineWindow(TextInput& input) : reader_(input) {}
    // The next line becomes the current one; false after the last.
    bool advance();
    // The current line: a reference that stays valid, its text too, until advance().
    const TextLine& current() const { return current_; }
    // The line `count` lines after the current one (1 the next); false past the last.
    bool ahead(std::size_t count, TextLine& line);

private:
    struct HeldLine {
        int number;
        std::string text;
        int column;
    };
    LineReader reader_;
    TextLine current_{};
    std::string current_text_;  // the current line's own copy, once a look ahead needed it
    bool current_held_ = false;  // the current line's text is current_text_
    std::deque<HeldLine> ahead_;
};

// Blanks, tabs and no-break spaces.
std::string_view skip_blanks(std::string_view text, int& column);
std::string_view trim_blanks(std::string_view text);
