#include "console/output.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "console/errors.h"
#include "console/screen.h"
#include "console/text_file.h"

namespace {

constexpr int MAX_DECIMALS = 11;
constexpr int MAX_SIGNIFICANT_DIGITS = 11;

// One write of the whole padded field: on the console that is one show and one break check.
void write_padded(TextStream& destination, std::string_view text, int width) {
    if (io_error != 0) return;
    std::string field;
    if (width > static_cast<int>(text.size())) field.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    field += text;
    if (destination.kind == StreamKind::CONSOLE_OUTPUT) {
        if (destination.mode != StreamMode::WRITING) {
            set_io_error(ERROR_NOT_OPEN_FOR_OUTPUT);
            return;
        }
        console_write(field);
    } else {
        write_text(destination, field);
    }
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

    // The exact decimal expansion of |x|: a double has at most 1074 fractional digits.
    char exact[1500];
    std::snprintf(exact, sizeof exact, "%.1080f", std::fabs(value));
    std::string text = exact;
    std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    auto integer_digits = static_cast<std::ptrdiff_t>(point);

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
    write_padded(destination, std::to_string(value), width);
}

void put_fixed(TextStream& destination, double value, int16_t width, int decimals) {
    write_padded(destination, fixed_form(value, decimals), width);
}

void put_newline(TextStream& destination) { write_padded(destination, "\r\n", 0); }
