/*
 * Converts text in both directions, one character at a time, through the lookups of
 * console/code_page.h. Encoding does not stop at a fault: it records it, leaves the character out
 * and goes on, so one call reports all the faults of a text. The result is therefore complete only
 * if no fault was added.
 */
#include "tools/text_codec.h"

#include <cstdint>
#include <cstdio>

#include "console/code_page.h"

namespace {

std::string code_point_name(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

// C0, DEL and C1: none is a character a question can show.
bool control_character(char32_t character) {
    return character < 32 || (character >= 0x7F && character < 0xA0);
}

std::string fault_text(char32_t character) {
    if (control_character(character)) return "caracter de control " + code_point_name(character);
    std::string shown;
    append_utf8(shown, character);
    return "caracterul „" + shown + "” (" + code_point_name(character) + ") nu există în pagina de cod 852";
}


}  // namespace

std::string encode_text(std::string_view utf8, int first_column, std::vector<TextFault>& faults) {
    std::string bytes;
    int column = first_column;
    while (!utf8.empty()) {
        char32_t character = 0;
        int used = decode_utf8(utf8, character);
        if (used <= 0) {
            faults.push_back({column, "octet care nu face parte dintr-un caracter UTF-8 valid"});
            // Skips a single byte, so decoding can pick up again at the next valid character.
            utf8.remove_prefix(1);
        } else {
            // Control characters are refused before the table is asked. With first_column 5, "a",
            // a tab and "b" return "ab" and one fault at column 6.
            int byte = control_character(character) ? -1 : byte_of(character);
            if (byte < 0)
                faults.push_back({column, fault_text(character)});
            else
                bytes += static_cast<char>(byte);
            utf8.remove_prefix(static_cast<std::size_t>(used));
        }
        ++column;
    }
    return bytes;
}

std::string decode_text(std::string_view bytes, int& control_bytes) {
    std::string utf8;
    for (char c : bytes) {
        auto byte = static_cast<uint8_t>(c);
        // Adds to the caller's count without resetting it, so one counter can total several texts.
        if (byte < 32) ++control_bytes;
        append_utf8(utf8, glyph_of(byte));
    }
    return utf8;
}
