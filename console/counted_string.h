#pragma once
// A text as the bank and the console keep it: one length byte, then the characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N>
struct CountedString {
    uint8_t length;   // 0 to N; a larger value comes only from a damaged file
    uint8_t text[N];  // bytes past `length` are not significant
};
static_assert(sizeof(CountedString<120>) == 121);

// The characters of a counted text; a length byte above the capacity is taken as the
// capacity, so nothing beyond the field is ever used.
template <std::size_t N>
std::string_view counted_view(const CountedString<N>& s) {
    return {reinterpret_cast<const char*>(s.text), std::min<std::size_t>(s.length, N)};
}

// Stores `text` cut to the capacity; the bytes past the new length keep what they held.
template <std::size_t N>
void set_counted(CountedString<N>& s, std::string_view text) {
    std::size_t n = std::min(text.size(), N);
    std::copy_n(reinterpret_cast<const uint8_t*>(text.data()), n, s.text);
    s.length = static_cast<uint8_t>(n);
}
