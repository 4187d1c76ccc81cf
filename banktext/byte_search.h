#pragma once
// Scans past plain text sixteen bytes at a time, for the readers, where a loop over each
// byte costs most of a read. Where the processor has no such compares (SSE2, which every
// x86-64 has), the same loops go a byte at a time.
#include <array>
#include <bit>
#include <cstddef>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first byte at or after `from` that is one of `sought`, npos when none.
template <std::size_t N>
std::size_t find_first_of_bytes(std::string_view text, std::size_t from, const std::array<char, N>& sought) {
    std::size_t at = from;
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // Each sought byte in turn, unrolled: a loop over them costs as much as the compares.
        __m128i found = [&]<std::size_t... I>(std::index_sequence<I...>) {
            __m128i any = _mm_setzero_si128();
            ((any = _mm_or_si128(any, _mm_cmpeq_epi8(block, _mm_set1_epi8(sought[I])))), ...);
            return any;
        }(std::make_index_sequence<N>{});
        if (int marks = _mm_movemask_epi8(found); marks != 0)
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(marks)));
    }
#endif
    for (; at < text.size(); ++at)
        for (char c : sought)
            if (text[at] == c) return at;
    return std::string_view::npos;
}

// How many bytes at the start of `text` are printable ASCII (32 to 126).
inline std::size_t printable_ascii_run(std::string_view text) {
    std::size_t run = 0;
#if defined(__SSE2__)
    // Compared as signed bytes, those of 128 and above are below 32.
    const __m128i below = _mm_set1_epi8(32);
    const __m128i above = _mm_set1_epi8(126);
    for (; run + 16 <= text.size(); run += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + run));
        __m128i other = _mm_or_si128(_mm_cmplt_epi8(block, below), _mm_cmpgt_epi8(block, above));
        if (int marks = _mm_movemask_epi8(other); marks != 0)
            return run + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(marks)));
    }
#endif
    while (run < text.size() && text[run] >= 32 && text[run] < 127) ++run;
    return run;
}
