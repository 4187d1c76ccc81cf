#include "quizresults/fixed_decimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Below this every half is a double and a figure's fraction is found exactly.
constexpr double LARGEST = 4503599627370496.0;  // 2^52

char* printed(char* into, double value, int decimals) {
    char text[MOST_DECIMAL_BYTES + 1];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::size_t length = std::strlen(text);
    std::memcpy(into, text, length);
    return into + length;
}

}  // namespace

// The exact value × 10^decimals and its double lie on the same side of every half, since
// rounding keeps order and the halves are doubles: unless the double is the half itself,
// its nearest whole number is the one a correctly rounded print shows. The ties, and the
// negative figures that round to zero, are left to the print, which decides those its own way.
char* put_decimals(char* into, double value, int decimals) {
    static constexpr double SCALE[] = {1.0, 10.0, 100.0};
    static constexpr uint64_t UNIT[] = {1, 10, 100};
    if (decimals < 0 || decimals > 2) return printed(into, value, decimals);
    double scaled = std::fabs(value) * SCALE[decimals];
    if (!(scaled < LARGEST)) return printed(into, value, decimals);  // NaN too
    double whole = std::floor(scaled);
    double fraction = scaled - whole;
    if (fraction == 0.5) return printed(into, value, decimals);
    uint64_t rounded = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (rounded == 0 && std::signbit(value)) return printed(into, value, decimals);
    if (std::signbit(value)) *into++ = '-';
    uint64_t unit = UNIT[decimals];
    into = std::to_chars(into, into + 20, rounded / unit).ptr;
    if (decimals == 0) return into;
    *into++ = '.';
    uint64_t rest = rounded % unit;
    for (uint64_t place = unit / 10; place > 0; place /= 10) {
        *into++ = static_cast<char>('0' + rest / place);
        rest %= place;
    }
    return into;
}
