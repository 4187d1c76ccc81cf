#pragma once
// Scans past plain text sixteen bytes at a time, for the text readers, where a loop over each
// byte costs most of a read. Where the processor has no such compares (SSE2, which every
// x86-64 has), the same scans go a byte at a time.
#include <array>
#include <bit>
#include <cstddef>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_search {

// The first byte at or after `from` that `marked` takes, npos when none. `marks_of` gives
// the same for the sixteen bytes at a pointer, one bit a byte, the first in bit 0.
template <typename Marks, typename Marked>
std::size_t first_marked(std::string_view text, std::size_t from, Marks marks_of, Marked marked) {
    std::size_t at = from;
#if defined(__SSE2__)
    if (text.size() >= 16 && at < text.size()) {
        for (; at + 16 <= text.size(); at += 16)
            if (unsigned marks = marks_of(text.data() + at); marks != 0)
                return at + static_cast<std::size_t>(std::countr_zero(marks));
        if (at == text.size()) return std::string_view::npos;
        // The last few bytes as the end of the text's last sixteen, those before them left out.
        std::size_t last = text.size() - 16;
        unsigned marks = marks_of(text.data() + last) >> (at - last);
        return marks == 0 ? std::string_view::npos : at + static_cast<std::size_t>(std::countr_zero(marks));
    }
#else
    (void)marks_of;
#endif
    for (; at < text.size(); ++at)
        if (marked(text[at])) return at;
    return std::string_view::npos;
}

}  // namespace byte_search

// The first byte at or after `from` that is one of `sought`, npos when none.
template <std::size_t N>
std::size_t find_first_of_bytes(std::string_view text, std::size_t from, const std::array<char, N>& sought) {
    auto marked = [&](char c) {
        for (char wanted : sought)
            if (c == wanted) return true;
        return false;
    };
#if defined(__SSE2__)
    auto marks_of = [&](const char* bytes) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        // Each sought byte in turn, unrolled: a loop over them costs as much as the compares.
        __m128i found = [&]<std::size_t... I>(std::index_sequence<I...>) {
            __m128i any = _mm_setzero_si128();
            ((any = _mm_or_si128(any, _mm_cmpeq_epi8(block, _mm_set1_epi8(sought[I])))), ...);
            return any;
        }(std::make_index_sequence<N>{});
        return static_cast<unsigned>(_mm_movemask_epi8(found));
    };
#else
    auto marks_of = [](const char*) { return 0u; };
#endif
    return byte_search::first_marked(text, from, marks_of, marked);
}

// How many bytes at the start of `text` are printable ASCII (32 to 126).
inline std::size_t printable_ascii_run(std::string_view text) {
    auto marked = [](char c) { return c < 32 || c >= 127; };
#if defined(__SSE2__)
    auto marks_of = [](const char* bytes) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        // Compared as signed bytes, those of 128 and above are below 32.
        __m128i other = _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(32)), _mm_cmpgt_epi8(block, _mm_set1_epi8(126)));
        return static_cast<unsigned>(_mm_movemask_epi8(other));
    };
#else
    auto marks_of = [](const char*) { return 0u; };
#endif
    std::size_t other = byte_search::first_marked(text, 0, marks_of, marked);
    return other == std::string_view::npos ? text.size() : other;
}
