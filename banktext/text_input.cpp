#include "banktext/text_input.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t PIECE_BYTES = 65536;

}  // namespace

TextInput::TextInput(std::string_view text, std::size_t piece_bytes)
    : whole_(text), text_(text), memory_piece_bytes_(piece_bytes), memory_(true) {}

TextInput::TextInput(PlatformFile file, bool rewindable) : memory_(false), file_(file), rewindable_(rewindable) {}

std::string_view TextInput::next_piece() {
    if (memory_) {
        std::string_view piece = text_.substr(0, memory_piece_bytes_);
        text_.remove_prefix(piece.size());
        return piece;
    }
    if (buffer_.empty()) buffer_.resize(PIECE_BYTES);
    return {buffer_.data(), next_piece_into(buffer_.data())};
}

std::size_t TextInput::next_piece_into(char* room) {
    if (memory_) {
        std::string_view piece = next_piece();
        std::memcpy(room, piece.data(), piece.size());
        return piece.size();
    }
    if (failure_ != 0 || ended_) return 0;
    std::size_t got = 0;
    failure_ = read_next(file_, room, PIECE_BYTES, got);
    // A short piece is the end: read_next fills the piece unless the file ends first.
    if (failure_ != 0 || got < PIECE_BYTES) ended_ = true;
    return failure_ != 0 ? 0 : got;
}

std::size_t TextInput::next_piece_bytes() const {
    if (memory_) return std::min(text_.size(), memory_piece_bytes_);
    return failure_ != 0 || ended_ ? 0 : PIECE_BYTES;
}

bool TextInput::rewind() {
    if (memory_) {
        text_ = whole_;
        return true;
    }
    if (!rewindable_ || failure_ != 0) return false;
    failure_ = seek_file(file_, 0);
    ended_ = false;
    return failure_ == 0;
}

std::string whole_text(TextInput& input) {
    std::string text;
    for (std::string_view piece = input.next_piece(); !piece.empty(); piece = input.next_piece()) text += piece;
    return text;
}
