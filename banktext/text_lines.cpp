#include "banktext/text_lines.h"

#include <cstring>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";

// The bytes of one blank at the start or the end of `text`, 0 when there is none.
std::size_t blank_at_start(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) return 1;
    return text.starts_with(NO_BREAK_SPACE) ? NO_BREAK_SPACE.size() : 0;
}

std::size_t blank_at_end(std::string_view text) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) return 1;
    return text.ends_with(NO_BREAK_SPACE) ? NO_BREAK_SPACE.size() : 0;
}

// Where the first CR or LF stands: the LF first, then a CR before it, each by memchr, which
// goes through the bytes many at a time where a loop over both goes one by one.
std::size_t line_end(std::string_view text) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    std::size_t end = lf == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    const void* cr = std::memchr(text.data(), '\r', end);
    if (cr != nullptr) return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    return lf == nullptr ? std::string_view::npos : end;
}

std::string_view trim_end(std::string_view text) {
    for (std::size_t blank = blank_at_end(text); blank != 0; blank = blank_at_end(text)) text.remove_suffix(blank);
    return text;
}

}  // namespace

std::string_view skip_blanks(std::string_view text, int& column) {
    for (std::size_t blank = blank_at_start(text); blank != 0; blank = blank_at_start(text)) {
        text.remove_prefix(blank);
        ++column;
    }
    return text;
}

std::string_view trim_blanks(std::string_view text) {
    int column = 0;
    return trim_end(skip_blanks(text, column));
}

bool LineReader::next(TextLine& line) {
    if (carried_) carry_.clear();
    carried_ = false;
    for (;;) {
        if (piece_.empty()) {
            piece_ = input_->next_piece();
            if (!started_) {
                started_ = true;
                if (piece_.starts_with(BYTE_ORDER_MARK)) piece_.remove_prefix(BYTE_ORDER_MARK.size());
            }
            if (piece_.empty()) {
                // A last line without its line end.
                if (carry_.empty()) return false;
                carried_ = true;
                break;
            }
        }
        if (after_cr_) {
            after_cr_ = false;
            if (piece_.front() == '\n') {
                piece_.remove_prefix(1);
                continue;
            }
        }
        std::size_t end = line_end(piece_);
        if (end == std::string_view::npos) {
            carry_ += piece_;
            piece_ = {};
            continue;
        }
        std::string_view raw = piece_.substr(0, end);
        if (!carry_.empty()) {
            carry_ += raw;
            carried_ = true;
        }
        std::size_t next = end + 1;
        if (piece_[end] == '\r' && next < piece_.size() && piece_[next] == '\n') ++next;
        after_cr_ = piece_[end] == '\r' && next == piece_.size();
        piece_.remove_prefix(next);
        if (!carried_) {
            int column = 1;
            line = {++number_, trim_end(skip_blanks(raw, column)), column};
            return true;
        }
        break;
    }
    int column = 1;
    line = {++number_, trim_end(skip_blanks(carry_, column)), column};
    return true;
}

bool LineWindow::advance() {
    current_held_ = !ahead_.empty();
    if (ahead_.empty()) return reader_.next(current_);
    HeldLine& next = ahead_.front();
    current_text_.swap(next.text);
    current_ = {next.number, current_text_, next.column};
    ahead_.pop_front();
    return true;
}

bool LineWindow::ahead(std::size_t count, TextLine& line) {
    // Reading on would take the current line's text from under it.
    if (!current_held_) {
        current_text_.assign(current_.text);
        current_.text = current_text_;
        current_held_ = true;
    }
    while (ahead_.size() < count) {
        TextLine read{};
        if (!reader_.next(read)) return false;
        ahead_.push_back({read.number, std::string(read.text), read.column});
    }
    const HeldLine& held = ahead_[count - 1];
    line = {held.number, held.text, held.column};
    return true;
}
