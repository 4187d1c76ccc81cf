#include "banktext/text_codec.h"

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

// The typographic marks that word processors put in place of ASCII ones.
struct AsciiForm {
    char32_t mark;
    std::string_view ascii;
};
constexpr AsciiForm ASCII_FORMS[] = {
    {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u201E', "\""}, {U'\u2018', "'"},   {U'\u2019', "'"},
    {U'\u2013', "-"},  {U'\u2014', "-"},  {U'\u2026', "..."},
};

const AsciiForm* ascii_form(char32_t character) {
    for (const AsciiForm& form : ASCII_FORMS)
        if (form.mark == character) return &form;
    return nullptr;
}

std::string utf8_of(char32_t character) {
    std::string shown;
    append_utf8(shown, character);
    return shown;
}

TextFault fault_of(int column, char32_t character) {
    if (control_character(character))
        return {column, "caracter de control " + code_point_name(character), TextFaultKind::BAD_BYTES};
    std::string text = "caracterul „" + utf8_of(character) + "” (" + code_point_name(character) +
                       ") nu există în pagina de cod 852";
    if (const AsciiForm* form = ascii_form(character))
        return {column, text + "; --ascii-punctuation îl scrie „" + std::string(form->ascii) + "”",
                TextFaultKind::PUNCTUATION};
    return {column, text, TextFaultKind::LACKING};
}


}  // namespace

std::string encode_text(std::string_view utf8, int first_column, std::vector<TextFault>& faults,
                        std::vector<TextReplacement>* replacements) {
    std::string bytes;
    bytes.reserve(utf8.size());
    int column = first_column;
    while (!utf8.empty()) {
        // Printable ASCII is its own screen byte: a run of it goes at once.
        std::size_t run = 0;
        while (run < utf8.size() && utf8[run] >= 32 && utf8[run] < 127) ++run;
        if (run > 0) {
            bytes.append(utf8.data(), run);
            utf8.remove_prefix(run);
            column += static_cast<int>(run);
            continue;
        }
        char32_t character = 0;
        int used = decode_utf8(utf8, character);
        if (used <= 0) {
            faults.push_back({column, "octet care nu face parte dintr-un caracter UTF-8 valid", TextFaultKind::BAD_BYTES});
            utf8.remove_prefix(1);
        } else {
            int byte = control_character(character) ? -1 : byte_of(character);
            const AsciiForm* form = byte < 0 && replacements != nullptr ? ascii_form(character) : nullptr;
            if (form != nullptr) {
                bytes += form->ascii;
                replacements->push_back({column, utf8_of(character), std::string(form->ascii)});
            } else if (byte < 0) {
                faults.push_back(fault_of(column, character));
            } else {
                bytes += static_cast<char>(byte);
            }
            utf8.remove_prefix(static_cast<std::size_t>(used));
        }
        ++column;
    }
    return bytes;
}

std::string decode_text(std::string_view bytes, int& control_bytes) {
    for (char c : bytes)
        if (static_cast<uint8_t>(c) < 32) ++control_bytes;
    return utf8_of_code_page(bytes, RomanianLetters::COMMA_BELOW);
}
