#include "banktext/text_codec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/byte_search.h"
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

// A two-byte sequence, which every letter of code page 852 is, without the general decoder;
// 0 when `text` does not start with one.
char32_t two_byte_character(std::string_view text) {
    if (text.size() < 2) return 0;
    auto lead = static_cast<uint8_t>(text[0]);
    auto next = static_cast<uint8_t>(text[1]);
    if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) return 0;
    return static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F));
}
}  // namespace

void append_encoded(std::string& bytes, std::string_view utf8, int first_column, std::vector<TextFault>& faults,
                    std::vector<TextReplacement>* replacements) {
    // No character takes more bytes on the screen than in UTF-8 (an ASCII form is no longer
    // than its mark), so the text's length is room enough, written through and then cut.
    std::size_t start = bytes.size();
    bytes.resize(start + utf8.size());
    char* out = bytes.data() + start;
    int column = first_column;
    while (!utf8.empty()) {
        std::size_t run = printable_ascii_run(utf8);
        if (run > 0) {
            std::memcpy(out, utf8.data(), run);
            out += run;
            utf8.remove_prefix(run);
            column += static_cast<int>(run);
            continue;
        }
        char32_t character = two_byte_character(utf8);
        int used = character != 0 ? 2 : decode_utf8(utf8, character);
        if (used <= 0) {
            faults.push_back({column, "octet care nu face parte dintr-un caracter UTF-8 valid", TextFaultKind::BAD_BYTES});
            utf8.remove_prefix(1);
        } else {
            int byte = control_character(character) ? -1 : byte_of(character);
            const AsciiForm* form = byte < 0 && replacements != nullptr ? ascii_form(character) : nullptr;
            if (form != nullptr) {
                std::memcpy(out, form->ascii.data(), form->ascii.size());
                out += form->ascii.size();
                replacements->push_back({column, utf8_of(character), std::string(form->ascii)});
            } else if (byte < 0) {
                faults.push_back(fault_of(column, character));
            } else {
                *out++ = static_cast<char>(byte);
            }
            utf8.remove_prefix(static_cast<std::size_t>(used));
        }
        ++column;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

std::string encode_text(std::string_view utf8, int first_column, std::vector<TextFault>& faults,
                        std::vector<TextReplacement>* replacements) {
    std::string bytes;
    bytes.reserve(utf8.size());
    append_encoded(bytes, utf8, first_column, faults, replacements);
    return bytes;
}

std::string decode_text(std::string_view bytes, int& control_bytes) {
    for (char c : bytes)
        if (static_cast<uint8_t>(c) < 32) ++control_bytes;
    return utf8_of_code_page(bytes, RomanianLetters::COMMA_BELOW);
}
