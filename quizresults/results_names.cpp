#include "quizresults/results_names.h"

#include "console/code_page.h"

namespace {

constexpr std::size_t LOG_NAME_FIELD = 29;  // the longest name that the log pads

// The letters with diacritics of the screen's code page (and the comma-below forms
// that Romanian text uses for two of them): each with its small form and its base.
struct Letter {
    char32_t capital;
    char32_t small;
    char base;
};
constexpr Letter LETTERS[] = {
    {U'Á', U'á', 'a'}, {U'Â', U'â', 'a'}, {U'Ă', U'ă', 'a'}, {U'Ä', U'ä', 'a'}, {U'Ą', U'ą', 'a'},
    {U'Ć', U'ć', 'c'}, {U'Č', U'č', 'c'}, {U'Ç', U'ç', 'c'}, {U'Ď', U'ď', 'd'}, {U'Đ', U'đ', 'd'},
    {U'É', U'é', 'e'}, {U'Ë', U'ë', 'e'}, {U'Ě', U'ě', 'e'}, {U'Ę', U'ę', 'e'}, {U'Í', U'í', 'i'},
    {U'Î', U'î', 'i'}, {U'Ĺ', U'ĺ', 'l'}, {U'Ľ', U'ľ', 'l'}, {U'Ł', U'ł', 'l'}, {U'Ń', U'ń', 'n'},
    {U'Ň', U'ň', 'n'}, {U'Ó', U'ó', 'o'}, {U'Ô', U'ô', 'o'}, {U'Ö', U'ö', 'o'}, {U'Ő', U'ő', 'o'},
    {U'Ŕ', U'ŕ', 'r'}, {U'Ř', U'ř', 'r'}, {U'Ś', U'ś', 's'}, {U'Š', U'š', 's'}, {U'Ş', U'ş', 's'},
    {U'Ș', U'ș', 's'}, {U'Ť', U'ť', 't'}, {U'Ţ', U'ţ', 't'}, {U'Ț', U'ț', 't'}, {U'Ú', U'ú', 'u'},
    {U'Ů', U'ů', 'u'}, {U'Ü', U'ü', 'u'}, {U'Ű', U'ű', 'u'}, {U'Ý', U'ý', 'y'}, {U'Ź', U'ź', 'z'},
    {U'Ž', U'ž', 'z'}, {U'Ż', U'ż', 'z'},
};

const Letter* letter_of(char32_t c) {
    for (const Letter& letter : LETTERS)
        if (letter.capital == c || letter.small == c) return &letter;
    return nullptr;
}

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Into `out`, replacing what it held: a caller folding name after name keeps one buffer.
void fold_into(std::string& out, std::string_view utf8, bool without_diacritics) {
    out.clear();
    std::string_view rest = trimmed(utf8);
    out.reserve(rest.size());
    while (!rest.empty()) {
        // No letter with a diacritic is ASCII, and names are mostly ASCII: a run of it is
        // copied at once and lowered in place.
        std::size_t ascii = 0;
        while (ascii < rest.size() && static_cast<unsigned char>(rest[ascii]) < 0x80) ++ascii;
        if (ascii > 0) {
            std::size_t from = out.size();
            out.append(rest.data(), ascii);
            for (std::size_t i = from; i < out.size(); ++i)
                if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + ('a' - 'A'));
            rest.remove_prefix(ascii);
            continue;
        }
        char32_t c = 0;
        int length = decode_utf8(rest, c);
        if (length <= 0) {  // not UTF-8: the byte as it is
            out += rest[0];
            rest.remove_prefix(1);
            continue;
        }
        rest.remove_prefix(static_cast<std::size_t>(length));
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        if (const Letter* letter = letter_of(c)) c = without_diacritics ? static_cast<char32_t>(letter->base) : letter->small;
        append_utf8(out, c);
    }
}

std::string folded(std::string_view utf8, bool without_diacritics) {
    std::string out;
    fold_into(out, utf8, without_diacritics);
    return out;
}

}  // namespace

std::size_t columns_of(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view logged_part(std::string_view utf8) {
    // A character is at least a byte: a short name need not be counted.
    if (utf8.size() > LOG_NAME_FIELD && columns_of(utf8) > LOG_NAME_FIELD) return utf8;
    while (utf8.ends_with(' ')) utf8.remove_suffix(1);
    return utf8;
}

std::string name_key(std::string_view utf8) { return folded(utf8, false); }
std::string loose_name_key(std::string_view utf8) { return folded(utf8, true); }

uint32_t NameNumbers::of(std::string_view utf8) {
    fold_into(folded_, utf8, false);
    uint64_t hash = text_hash(folded_);
    auto key = [this](uint32_t number) {
        std::size_t from = number == 0 ? 0 : ends_[number - 1];
        return std::string_view(keys_).substr(from, ends_[number] - from);
    };
    uint32_t number = index_.find(hash, [&](uint32_t n) { return key(n) == folded_; });
    if (number != HashedIndex::NONE) return number;
    number = static_cast<uint32_t>(ends_.size());
    keys_ += folded_;
    ends_.push_back(keys_.size());
    index_.add(hash, number);
    return number;
}
