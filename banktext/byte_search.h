#pragma once
// The first of a few given bytes in a text, eight bytes at a time, for the readers' scans
// past plain text, where a loop over each byte and each sought one costs most of a read.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

// The first byte at or after `from` that is one of `sought`, npos when none. XOR with a
// sought byte leaves a byte zero, and subtracting one from a zero byte borrows into its
// high bit; a borrow only runs on from such a byte, so the first mark of a word is exact.
template <std::size_t N>
std::size_t find_first_of_bytes(std::string_view text, std::size_t from, const std::array<char, N>& sought) {
    constexpr uint64_t ONES = 0x0101010101010101;
    constexpr uint64_t HIGH = 0x8080808080808080;
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        std::array<uint64_t, N> words;
        for (std::size_t i = 0; i < N; ++i) words[i] = static_cast<uint8_t>(sought[i]) * ONES;
        for (; at + 8 <= text.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + at, sizeof word);
            // Each sought byte in turn, unrolled: a loop over them costs as much as the tests.
            uint64_t marks = [&]<std::size_t... I>(std::index_sequence<I...>) {
                return ((((word ^ words[I]) - ONES) & ~(word ^ words[I])) | ...);
            }(std::make_index_sequence<N>{});
            if ((marks & HIGH) != 0) return at + static_cast<std::size_t>(std::countr_zero(marks & HIGH)) / 8;
        }
    }
    for (; at < text.size(); ++at)
        for (char c : sought)
            if (text[at] == c) return at;
    return std::string_view::npos;
}
