#pragma once
// Text and cells a word of 64 bits at a time, for the runs of text that fill a listing's
// pages (thousands of cells each, which g++ at -O2 walks a byte at a time): eight screen
// bytes to a word, or four cells of two bytes whose low byte is the character. Only
// where the machine stores a word's low byte first (CELL_WORDS); elsewhere the callers
// go a cell at a time.
#include <bit>
#include <cstdint>
#include <cstring>

inline constexpr bool CELL_WORDS = std::endian::native == std::endian::little;

inline uint64_t load_word(const void* from) {
    uint64_t word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

inline void store_word(void* to, uint64_t word) { std::memcpy(to, &word, sizeof word); }

inline constexpr uint64_t EACH_BYTE = 0x0101010101010101;
inline constexpr uint64_t EACH_CELL = 0x0001000100010001;
inline constexpr uint64_t CELL_LOW_BYTES = 0x00FF00FF00FF00FF;

// Some byte of the word is below `bound` (1 to 128).
constexpr bool some_byte_below(uint64_t word, uint8_t bound) {
    return ((word - EACH_BYTE * bound) & ~word & EACH_BYTE * 0x80) != 0;
}

// The four bytes of the word's low half as four cells of `attribute`.
constexpr uint64_t cells_of(uint64_t four_bytes, uint8_t attribute) {
    uint64_t word = four_bytes & 0xFFFFFFFF;
    word = (word | word << 16) & 0x0000FFFF0000FFFF;
    word = (word | word << 8) & CELL_LOW_BYTES;
    return word | EACH_CELL * (uint64_t{attribute} << 8);
}

// The low bytes of four cells, as the four bytes of the word's low half.
constexpr uint64_t low_bytes_of(uint64_t cells) {
    uint64_t word = cells & CELL_LOW_BYTES;
    word = (word | word >> 8) & 0x0000FFFF0000FFFF;
    return (word | word >> 16) & 0xFFFFFFFF;
}

inline constexpr uint64_t CELL_TOP_BITS = 0x8000800080008000;

// The top bit of each cell of the word that is not zero.
constexpr uint64_t nonzero_cells(uint64_t cells) {
    constexpr uint64_t LOW_BITS = ~CELL_TOP_BITS;
    return (((cells & LOW_BITS) + LOW_BITS) | cells) & CELL_TOP_BITS;
}

// The top bit of each cell of the word whose value (below 0x8000) is `bound` or above.
constexpr uint64_t cells_at_least(uint64_t cells, uint16_t bound) {
    return (cells + EACH_CELL * static_cast<uint16_t>(0x8000 - bound)) & CELL_TOP_BITS;
}

static_assert(!some_byte_below(0x2020202020202020, 14) && some_byte_below(0x20200D2020202020, 14) &&
              !some_byte_below(0xFFFFFFFFFFFFFFFF, 128) && some_byte_below(0xFF7FFFFFFFFFFFFF, 128));
static_assert(cells_of(0x44434241, 0x07) == 0x0744074307420741 && low_bytes_of(0x0744074307420741) == 0x44434241);
static_assert(nonzero_cells(0x0000010000FF0000) == 0x0000800080000000);
static_assert(cells_at_least(0x0100007F0020001F, 32) == 0x8000800080000000 &&
              cells_at_least(0x0100007F0020001F, 127) == 0x8000800000000000);
