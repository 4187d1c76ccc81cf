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
    // A text in memory, in pieces of `piece_bytes` (all of it in one, unless given).
    explicit TextInput(std::string_view text, std::size_t piece_bytes = std::string_view::npos);
    // Read in turn; the caller closes it. `rewindable`: a file that may be read again from
    // its start (a regular file, not a pipe).
    TextInput(PlatformFile file, bool rewindable);

    // The next piece, valid until the next call; empty at the end and after a failed read.
    std::string_view next_piece();
    // The same piece read or copied into a buffer of the caller's with room for
    // next_piece_bytes(), for a reader that parses from a buffer of its own; its length.
    std::size_t next_piece_into(char* room);
    // The most the next piece may hold; 0 once the input is known to have ended.
    std::size_t next_piece_bytes() const;
    // Back to the start, for a format that reads its text twice: false where the input
    // cannot go back (a pipe) or the seek failed (its failure() then tells why).
    bool rewind();
    // The error number of a failed read, 0 while none failed.
    uint16_t failure() const { return failure_; }

private:
    std::string_view whole_;  // a text in memory, all of it
    std::string_view text_;   // what is left of it
    std::size_t memory_piece_bytes_ = 0;
    bool memory_;
    PlatformFile file_ = NO_FILE;
    bool rewindable_ = true;
    bool ended_ = false;
    std::vector<char> buffer_;  // for next_piece, made when first asked for
    uint16_t failure_ = 0;
};

// The rest of the input in one string, for a format read whole.
std::string whole_text(TextInput& input);
