#include "console/code_page.h"

#include <array>
#include <cstring>

#include "console/byte_search.h"

namespace {

// The glyph of every screen byte: 0 as a blank, 1 to 31 and 127 as the classic PC
// glyphs, 32 to 126 as ASCII, 128 to 255 as code page 852.
constexpr std::array<char32_t, 256> GLYPHS = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

// Characters the character set lacks that stand for one it has: Romanian keyboards
// type the comma-below letters, code page 852 holds the cedilla forms.
struct NearForm {
    char32_t character;
    uint8_t byte;
};
constexpr NearForm NEAR_FORMS[] = {
    {U'\u0218', 0xB8},  // Ș as Ş
    {U'\u0219', 0xAD},  // ș as ş
    {U'\u021A', 0xDD},  // Ț as Ţ
    {U'\u021B', 0xEE},  // ț as ţ
};

// The byte of each character the set holds past ASCII, found in one look: built once
// from the glyphs (the lowest byte of a glyph shown twice), then the near forms. 0: none.
constexpr char32_t HIGHEST_GLYPH = 0x25A0;
constexpr std::array<uint8_t, HIGHEST_GLYPH + 1> build_bytes_of_glyphs() {
    std::array<uint8_t, HIGHEST_GLYPH + 1> bytes{};
    for (int b = 255; b >= 127; --b) bytes[GLYPHS[static_cast<std::size_t>(b)]] = static_cast<uint8_t>(b);
    for (const NearForm& form : NEAR_FORMS)
        if (bytes[form.character] == 0) bytes[form.character] = form.byte;
    return bytes;
}
constexpr bool glyphs_within_table() {
    for (int b = 127; b < 256; ++b)
        if (GLYPHS[static_cast<std::size_t>(b)] > HIGHEST_GLYPH) return false;
    for (const NearForm& form : NEAR_FORMS)
        if (form.character > HIGHEST_GLYPH) return false;
    return true;
}
static_assert(glyphs_within_table());
constexpr std::array<uint8_t, HIGHEST_GLYPH + 1> BYTES_OF_GLYPHS = build_bytes_of_glyphs();

// The UTF-8 of every byte's glyph, for each way of writing the Romanian letters: a byte
// becomes text by one look. Every glyph is below U+10000, so three bytes at most.
struct GlyphUtf8 {
    char bytes[3];
    uint8_t length;
};
constexpr GlyphUtf8 utf8_of_glyph(char32_t c) {
    if (c < 0x80) return {{static_cast<char>(c), 0, 0}, 1};
    if (c < 0x800) return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
    return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))},
            3};
}
constexpr std::array<GlyphUtf8, 256> build_glyphs_utf8(RomanianLetters letters) {
    std::array<GlyphUtf8, 256> table{};
    for (int b = 0; b < 256; ++b) {
        char32_t glyph = GLYPHS[static_cast<std::size_t>(b)];
        if (letters == RomanianLetters::COMMA_BELOW)
            for (const NearForm& form : NEAR_FORMS)
                if (form.byte == b) glyph = form.character;
        table[static_cast<std::size_t>(b)] = utf8_of_glyph(glyph);
    }
    return table;
}
constexpr bool glyphs_below_10000() {
    for (char32_t glyph : GLYPHS)
        if (glyph >= 0x10000) return false;
    return true;
}
static_assert(glyphs_below_10000());
constexpr std::array<GlyphUtf8, 256> GLYPHS_UTF8_CEDILLA = build_glyphs_utf8(RomanianLetters::CEDILLA);
constexpr std::array<GlyphUtf8, 256> GLYPHS_UTF8_COMMA_BELOW = build_glyphs_utf8(RomanianLetters::COMMA_BELOW);

}  // namespace

char32_t glyph_of(uint8_t byte) { return GLYPHS[byte]; }

int byte_of(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<int>(character);
    if (character > HIGHEST_GLYPH || BYTES_OF_GLYPHS[character] == 0) return -1;
    return BYTES_OF_GLYPHS[character];
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int decode_utf8(std::string_view text, char32_t& character) {
    if (text.empty()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(0);
    int count;
    char32_t value;
    if (lead < 0x80) { character = lead; return 1; }
    if (lead >= 0xC2 && lead <= 0xDF) { count = 2; value = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { count = 3; value = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { count = 4; value = lead & 0x07; }
    else return -1;
    for (int i = 1; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= text.size()) return 0;
        if ((byte(i) & 0xC0) != 0x80) return -1;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((count == 3 && value < 0x800) || (count == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return -1;
    character = value;
    return count;
}

std::string screen_bytes_of(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        char32_t character = U'?';
        int length = decode_utf8(text, character);
        if (length <= 0) {
            length = 1;
            character = U'?';
        }
        int byte = byte_of(character);
        bytes += static_cast<char>(byte < 0 ? '?' : byte);
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return bytes;
}

std::string utf8_of_code_page(std::string_view bytes, RomanianLetters letters) {
    const std::array<GlyphUtf8, 256>& table =
        letters == RomanianLetters::COMMA_BELOW ? GLYPHS_UTF8_COMMA_BELOW : GLYPHS_UTF8_CEDILLA;
    // Printable ASCII is its own UTF-8: a text's plain start goes as it is, most texts
    // whole.
    std::size_t plain = printable_ascii_run(bytes);
    if (plain == bytes.size()) return std::string(bytes);
    std::string_view rest = bytes.substr(plain);
    // Each glyph's three bytes are written and the next glyph starts after those of its
    // length: the room is the result's own and two bytes, measured first, since a bank's
    // texts are held by the thousand and room for the longest result would triple them.
    std::size_t length = plain;
    for (char c : rest) length += table[static_cast<uint8_t>(c)].length;
    std::string utf8(length + 2, '\0');
    std::memcpy(utf8.data(), bytes.data(), plain);
    length = plain;
    for (char c : rest) {
        const GlyphUtf8& glyph = table[static_cast<uint8_t>(c)];
        std::memcpy(utf8.data() + length, glyph.bytes, sizeof glyph.bytes);
        length += glyph.length;
    }
    utf8.resize(length);
    return utf8;
}

bool code_page_of_utf8(std::string_view utf8, std::string& bytes) {
    bytes.clear();
    while (!utf8.empty()) {
        char32_t character = 0;
        int used = decode_utf8(utf8, character);
        int byte = used > 0 ? byte_of(character) : -1;
        if (byte < 0) return false;
        bytes += static_cast<char>(byte);
        utf8.remove_prefix(static_cast<std::size_t>(used));
    }
    return true;
}
