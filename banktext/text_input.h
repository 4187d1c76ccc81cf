#pragma once
// A text taken a piece at a time, from memory or from a file read in turn, so that a
// reader holds no more of a long text than the lines it is at.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class TextInput {
public:
    explicit TextInput(std::string_view text);  // the whole text, as one piece
    explicit TextInput(PlatformFile file);      // read in turn; the caller closes it

    // The next piece, valid until the next call; empty at the end and after a failed read.
    std::string_view next_piece();
    // The error number of a failed read, 0 while none failed.
    uint16_t failure() const { return failure_; }

private:
    std::string_view text_;
    bool memory_;
    PlatformFile file_ = NO_FILE;
    std::vector<char> buffer_;
    uint16_t failure_ = 0;
};

// The rest of the input in one string, for a format read whole.
std::string whole_text(TextInput& input);
