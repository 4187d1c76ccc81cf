#include "banktext/text_input.h"

#include <string>
#include <utility>

namespace {

constexpr std::size_t PIECE_BYTES = 65536;

}  // namespace

TextInput::TextInput(std::string_view text) : text_(text), memory_(true) {}

TextInput::TextInput(PlatformFile file) : memory_(false), file_(file), buffer_(PIECE_BYTES) {}

std::string_view TextInput::next_piece() {
    if (memory_) return std::exchange(text_, std::string_view());
    if (failure_ != 0 || file_.handle == NO_HANDLE) return {};
    std::size_t got = 0;
    failure_ = read_next(file_, buffer_.data(), buffer_.size(), got);
    // A short piece is the end: read_next fills the piece unless the file ends first.
    if (failure_ != 0 || got < buffer_.size()) file_ = NO_FILE;
    return failure_ != 0 ? std::string_view() : std::string_view(buffer_.data(), got);
}

std::string whole_text(TextInput& input) {
    std::string text;
    for (std::string_view piece = input.next_piece(); !piece.empty(); piece = input.next_piece()) text += piece;
    return text;
}
