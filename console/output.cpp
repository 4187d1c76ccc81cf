#include "console/output.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/text_file.h"

namespace {

constexpr int MAX_DECIMALS = 11;
constexpr int MAX_SIGNIFICANT_DIGITS = 11;

// The field in one write: on the console that is one show and one break check.
void write_field(TextStream& destination, std::string_view field) {
    if (destination.kind == StreamKind::CONSOLE_OUTPUT) {
        if (destination.mode != StreamMode::WRITING) {
            destination.errors->set(RUN_ERROR_NOT_OPEN_FOR_OUTPUT);
            return;
        }
        destination.console->write(field);
    } else {
        write_text(destination, field);
    }
}

// Apart from write_padded, which most texts pass through unpadded: the string built here
// would give every write its frame.
[[gnu::noinline]] void write_with_padding(TextStream& destination, std::string_view text, int width) {
    std::string padded(static_cast<std::size_t>(width) - text.size(), ' ');
    padded += text;
    write_field(destination, padded);
}

// The text padded on the left to `width`, in one write.
void write_padded(TextStream& destination, std::string_view text, int width) {
    if (destination.errors->failed()) return;
    if (width <= static_cast<int>(text.size()))  // most texts go out as they are
        write_field(destination, text);
    else
        write_with_padding(destination, text, width);
}

std::string decimal_of(uint64_t value) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Sets the bits of `value` into little-endian limbs from bit `bit` on.
void place_bits(std::vector<uint32_t>& limbs, int bit, uint64_t value) {
    for (; value != 0; value >>= 1, ++bit)
        if ((value & 1) != 0) limbs[static_cast<std::size_t>(bit / 32)] |= uint32_t{1} << (bit % 32);
}

// The decimal digits of mantissa × 2^shift for a shift that takes it past 64 bits: by
// long division in base 10^9 (the programs never write such values; kept exact).
std::string big_integer_digits(uint64_t mantissa, int shift) {
    std::vector<uint32_t> limbs(static_cast<std::size_t>(shift / 32 + 3), 0);  // least significant first
    place_bits(limbs, shift, mantissa);
    std::string digits;
    for (;;) {
        while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
        if (limbs.empty()) break;
        uint64_t remainder = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            uint64_t part = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<uint32_t>(part / 1000000000);
            remainder = part % 1000000000;
        }
        std::string group = decimal_of(remainder);
        group.insert(0, 9 - group.size(), '0');
        digits.insert(0, group);
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits;
}

// The first `count` decimals of mantissa / 2^bits (below 1), cut, not rounded.
std::string fraction_digits(uint64_t mantissa, int bits, int count) {
    std::string digits;
    if (bits <= 60) {  // times 10 stays within 64 bits
        uint64_t mask = (uint64_t{1} << bits) - 1;
        uint64_t rest = mantissa & mask;
        for (int i = 0; i < count; ++i) {
            rest *= 10;
            digits += static_cast<char>('0' + (rest >> bits));
            rest &= mask;
        }
        return digits;
    }
    // Fixed point with the binary point on a limb boundary: limbs[0..n) the fraction,
    // limbs[n] the digit that each multiplication by 10 carries out of it.
    std::size_t n = static_cast<std::size_t>((bits + 31) / 32);
    std::vector<uint32_t> limbs(n + 1, 0);
    int offset = static_cast<int>(n) * 32 - bits;
    place_bits(limbs, offset, mantissa);
    for (int i = 0; i < count; ++i) {
        uint64_t carry = 0;
        for (std::size_t j = 0; j <= n; ++j) {
            uint64_t part = uint64_t{limbs[j]} * 10 + carry;
            limbs[j] = static_cast<uint32_t>(part);
            carry = part >> 32;
        }
        digits += static_cast<char>('0' + limbs[n]);
        limbs[n] = 0;
    }
    return digits;
}

// The exact decimal expansion of a finite |x|: its integer digits ("0" below 1) and
// its first `decimals` fraction digits, cut. Every double is mantissa × 2^shift, so
// both parts are whole-number arithmetic. The two are read from the number's bits, so
// that the programs need no maths library.
void exact_digits(double magnitude, int decimals, std::string& integer, std::string& fraction) {
    constexpr int FRACTION_BITS = 52;
    constexpr int EXPONENT_BIAS = 1023 + FRACTION_BITS;
    const auto pattern = std::bit_cast<uint64_t>(magnitude);
    const auto biased = static_cast<int>((pattern >> FRACTION_BITS) & 0x7FF);
    uint64_t mantissa = pattern & ((uint64_t{1} << FRACTION_BITS) - 1);
    if (biased != 0) mantissa |= uint64_t{1} << FRACTION_BITS;  // the leading 1 of a normal number
    int shift = (biased != 0 ? biased : 1) - EXPONENT_BIAS;
    if (mantissa == 0) {
        integer = "0";
        fraction.assign(static_cast<std::size_t>(decimals), '0');
        return;
    }
    int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    shift += zeros;
    if (shift >= 0) {
        integer = shift < 64 - static_cast<int>(std::bit_width(mantissa)) ? decimal_of(mantissa << shift) : big_integer_digits(mantissa, shift);
        fraction.assign(static_cast<std::size_t>(decimals), '0');
        return;
    }
    int bits = -shift;
    integer = decimal_of(bits < 64 ? mantissa >> bits : 0);
    fraction = fraction_digits(mantissa, bits, decimals);
}

// Adds one unit at the last digit of `digits`, carrying leftwards; may grow by a digit.
void round_up(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string fixed_form(double value, int decimals) {
    if (decimals > MAX_DECIMALS) decimals = MAX_DECIMALS;
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");

    // The exact digits up to the first one dropped at the d-th decimal: the rounding
    // looks at that one alone.
    std::string digits, fraction;
    exact_digits(std::fabs(value), decimals + 1, digits, fraction);
    auto integer_digits = static_cast<std::ptrdiff_t>(digits.size());
    digits += fraction;

    // Keep the digits up to the d-th decimal, or up to the 11th significant digit
    // when that comes first; round half away from zero on the first digit dropped.
    std::ptrdiff_t keep = integer_digits + decimals;
    std::size_t first_significant = digits.find_first_not_of('0');
    if (first_significant != std::string::npos)
        keep = std::min<std::ptrdiff_t>(keep, static_cast<std::ptrdiff_t>(first_significant) + MAX_SIGNIFICANT_DIGITS);
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    kept.append(static_cast<std::size_t>(integer_digits + decimals - keep), '0');
    if (up) {
        // Round at the last kept digit, which may lie before trailing zeros.
        std::size_t zeros = static_cast<std::size_t>(integer_digits + decimals - keep);
        std::string head = kept.substr(0, kept.size() - zeros);
        std::size_t before = head.size();
        round_up(head);
        if (head.size() > before) ++integer_digits;
        kept = head + std::string(zeros, '0');
    }

    std::string integer_part = kept.substr(0, static_cast<std::size_t>(integer_digits));
    integer_part.erase(0, std::min(integer_part.find_first_not_of('0'), integer_part.size() - 1));
    if (integer_part.empty()) integer_part.assign(1, '0');
    std::string result;
    if (value < 0) result.push_back('-');
    result.append(integer_part);
    if (decimals > 0) {
        result.push_back('.');
        result.append(kept, static_cast<std::size_t>(integer_digits));
    }
    return result;
}

void put_text(TextStream& destination, std::string_view text, int16_t width) {
    write_padded(destination, text, width);
}

void put_char(TextStream& destination, uint8_t character, int16_t width) {
    char c = static_cast<char>(character);
    write_padded(destination, std::string_view(&c, 1), width);
}

void put_number(TextStream& destination, int32_t value, int16_t width) {
    char text[12];
    write_padded(destination, std::string_view(text, std::to_chars(text, text + sizeof text, value).ptr), width);
}

void put_fixed(TextStream& destination, double value, int16_t width, int decimals) {
    write_padded(destination, fixed_form(value, decimals), width);
}

void put_newline(TextStream& destination) { write_padded(destination, "\r\n", 0); }
