#include "banktext/text_encoding.h"

#include "console/code_page.h"

namespace {

// Bytes 128 to 255 of code page 1250; 0 where it has no character.
constexpr char16_t CODE_PAGE_1250[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

bool valid_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        char32_t character = 0;
        int used = decode_utf8(bytes, character);
        if (used <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(used));
    }
    return true;
}

// A byte with no character stays a fault for the reader: U+FFFD, which no bank holds.
std::string from_code_page_1250(std::string_view bytes) {
    std::string utf8;
    for (char c : bytes) {
        auto byte = static_cast<uint8_t>(c);
        char32_t character = byte < 128 ? byte : CODE_PAGE_1250[byte - 128];
        append_utf8(utf8, character == 0 ? U'\uFFFD' : character);
    }
    return utf8;
}

std::string from_utf16(std::string_view bytes, bool big_endian) {
    std::string utf8;
    auto unit = [&](std::size_t at) {
        auto first = static_cast<uint8_t>(bytes[at]);
        auto second = static_cast<uint8_t>(bytes[at + 1]);
        return static_cast<char32_t>(big_endian ? first << 8 | second : second << 8 | first);
    };
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t character = unit(at);
        if (character >= 0xD800 && character < 0xDC00 && at + 3 < bytes.size()) {
            char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        append_utf8(utf8, character >= 0xD800 && character < 0xE000 ? U'\uFFFD' : character);
    }
    return utf8;
}

}  // namespace

FoundEncoding encoding_of(TextInput& input) {
    std::string_view piece = input.next_piece();
    if (piece.starts_with("\xEF\xBB\xBF")) return FoundEncoding::UTF8_MARKED;
    if (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF")) return FoundEncoding::UTF16;
    std::string cut;  // the start of a character that the last piece's end cut off
    for (; !piece.empty(); piece = input.next_piece()) {
        std::string joined = cut + std::string(piece.substr(0, 4));
        std::size_t at = 0;
        if (!cut.empty()) {
            char32_t character = 0;
            int used = decode_utf8(joined, character);
            // Still short: only the last piece can be, and a text cannot end inside a character.
            if (used <= 0) return FoundEncoding::CODE_PAGE_1250;
            at = static_cast<std::size_t>(used) - cut.size();
            cut.clear();
        }
        while (at < piece.size()) {
            if (static_cast<uint8_t>(piece[at]) < 0x80) {
                ++at;
                continue;
            }
            char32_t character = 0;
            int used = decode_utf8(piece.substr(at), character);
            if (used < 0) return FoundEncoding::CODE_PAGE_1250;
            if (used == 0) {
                cut = std::string(piece.substr(at));
                break;
            }
            at += static_cast<std::size_t>(used);
        }
    }
    return cut.empty() ? FoundEncoding::UTF8 : FoundEncoding::CODE_PAGE_1250;
}

std::string_view utf8_text(std::string_view bytes, FoundEncoding& found, std::string& converted) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        found = FoundEncoding::UTF8_MARKED;
        return bytes.substr(3);
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        found = FoundEncoding::UTF16;
        converted = from_utf16(bytes.substr(2), bytes[0] == '\xFE');
        return converted;
    }
    if (valid_utf8(bytes)) {
        found = FoundEncoding::UTF8;
        return bytes;
    }
    found = FoundEncoding::CODE_PAGE_1250;
    converted = from_code_page_1250(bytes);
    return converted;
}
