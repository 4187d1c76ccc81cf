#include "banktext/text_input.h"

#include <string>

namespace {

constexpr std::size_t PIECE_BYTES = 65536;

}  // namespace

TextInput::TextInput(std::string_view text, std::size_t piece_bytes)
    : whole_(text), text_(text), memory_piece_bytes_(piece_bytes), memory_(true) {}

TextInput::TextInput(PlatformFile file, bool rewindable)
    : memory_(false), file_(file), rewindable_(rewindable), buffer_(PIECE_BYTES) {}

std::string_view TextInput::next_piece() {
    if (memory_) {
        std::string_view piece = text_.substr(0, memory_piece_bytes_);
        text_.remove_prefix(piece.size());
        return piece;
    }
    if (failure_ != 0 || ended_) return {};
    std::size_t got = 0;
    failure_ = read_next(file_, buffer_.data(), buffer_.size(), got);
    // A short piece is the end: read_next fills the piece unless the file ends first.
    if (failure_ != 0 || got < buffer_.size()) ended_ = true;
    return failure_ != 0 ? std::string_view() : std::string_view(buffer_.data(), got);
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
