#pragma once
// Text and cells many at a time, for the runs of text that fill a listing's pages
// (thousands of cells each, which g++ at -O2 walks a byte at a time): eight screen bytes
// as a word of 64 bits, and eight cells of two bytes, whose low byte is the character,
// as a vector of 16-bit lanes (g++'s vector types: one SSE2 register on x86-64). Only
// where the machine stores a word's low byte first (CELL_WORDS); elsewhere the callers
// go a cell at a time.
#include <bit>
#include <cstdint>
#include <cstring>

inline constexpr bool CELL_WORDS = std::endian::native == std::endian::little;

using CellLanes = uint16_t __attribute__((vector_size(16)));
using SignedLanes = int16_t __attribute__((vector_size(16)));
using ByteLanes = uint8_t __attribute__((vector_size(8)));
inline constexpr int LANES = 8;

inline uint64_t load_word(const void* from) {
    uint64_t word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

inline CellLanes load_lanes(const void* from) {
    CellLanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

inline void store_lanes(void* to, const CellLanes& lanes) { std::memcpy(to, &lanes, sizeof lanes); }

// Some byte of the word is below `bound` (1 to 128).
constexpr bool some_byte_below(uint64_t word, uint8_t bound) {
    constexpr uint64_t EACH_BYTE = 0x0101010101010101;
    return ((word - EACH_BYTE * bound) & ~word & EACH_BYTE * 0x80) != 0;
}

// Eight screen bytes as eight cells of `attribute`.
inline CellLanes cells_of(const char* bytes, uint8_t attribute) {
    ByteLanes eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return __builtin_convertvector(eight, CellLanes) | static_cast<uint16_t>(attribute << 8);
}

static_assert(!some_byte_below(0x2020202020202020, 14) && some_byte_below(0x20200D2020202020, 14) &&
              !some_byte_below(0xFFFFFFFFFFFFFFFF, 128) && some_byte_below(0xFF7FFFFFFFFFFFFF, 128));
