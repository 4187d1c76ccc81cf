#include "quizresults/fixed_decimals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "quizresults/results_report.h"

namespace {

std::string put(double value, int decimals) {
    char text[MOST_DECIMAL_BYTES];
    return std::string(text, put_decimals(text, value, decimals));
}

// The first value, if any, whose figure differs from the formatted print's.
void expect_as_printed(const std::vector<double>& values, int decimals) {
    for (double value : values) {
        std::string printed = decimal_text(value, decimals);
        if (put(value, decimals) != printed) {
            ADD_FAILURE() << "value " << std::hexfloat << value << " with " << decimals << " decimals: "
                          << put(value, decimals) << " against " << printed;
            return;
        }
    }
}

double from_bits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Each value and its next few neighbours either side.
std::vector<double> with_neighbours(const std::vector<double>& values) {
    std::vector<double> all;
    for (double value : values) {
        double below = value, above = value;
        all.push_back(value);
        for (int step = 0; step < 4; ++step) {
            below = std::nextafter(below, -INFINITY);
            above = std::nextafter(above, INFINITY);
            all.push_back(below);
            all.push_back(above);
        }
    }
    return all;
}

// The page's shares: 100 × part / whole, and the facility, whose points go by halves.
TEST(FixedDecimals, PrintsEverySharePercentAsPrinted) {
    std::vector<double> values;
    for (int whole = 1; whole <= 400; ++whole)
        for (int half_points = 0; half_points <= 2 * whole; ++half_points) {
            values.push_back(100.0 * (static_cast<double>(half_points) / whole));
            values.push_back(100.0 * ((half_points / 2.0) / whole));
        }
    expect_as_printed(values, 0);
}

// The mean of a question's ticks: a whole sum over the times it was asked.
TEST(FixedDecimals, PrintsEveryMeanOfWholeNumbersAsPrinted) {
    std::vector<double> values;
    for (int asked = 1; asked <= 300; ++asked)
        for (int sum = 0; sum <= 3000; sum += 1 + sum / 500) values.push_back(static_cast<double>(sum) / asked);
    expect_as_printed(values, 1);
    expect_as_printed(values, 2);
}

// Halves of the last place, exact or not quite, on both sides of zero; zeros of both
// signs, figures that round to a zero, and what a print decides on its own.
TEST(FixedDecimals, PrintsHalvesZerosAndOddValuesAsPrinted) {
    std::vector<double> halves;
    for (int k = -2000; k <= 2000; ++k) {
        halves.push_back(k + 0.5);
        halves.push_back((k + 0.5) / 10);
        halves.push_back((k + 0.5) / 100);
        halves.push_back(k / 8.0);
        halves.push_back(k / 1000.0);
    }
    std::vector<double> odd = {0.0, -0.0, 0.001, -0.001, 0.004, -0.004, 0.005, -0.005, 0.006, -0.006, 0.05,
                               -0.05, 0.49999999999999994, -0.49999999999999994, 1e-300, -1e-300,
                               std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                               1099511627775.5, 1099511627776.0, 10995116277.755, 1e15, -1e15, 1e300, -1e300,
                               INFINITY, -INFINITY, NAN, -NAN, std::numeric_limits<double>::max()};
    for (int decimals = 0; decimals <= 2; ++decimals) {
        expect_as_printed(with_neighbours(halves), decimals);
        expect_as_printed(odd, decimals);
    }
}

// Any double at all, and figures such as a correlation's, between -1 and 1.
TEST(FixedDecimals, PrintsRandomValuesAsPrinted) {
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> correlation(-1.0, 1.0);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        if (i % 8 == 0) values.push_back(from_bits(random()));  // most print hundreds of digits
        values.push_back(correlation(random));
        values.push_back(wide(random));
    }
    for (int decimals = 0; decimals <= 2; ++decimals) expect_as_printed(values, decimals);
}

}  // namespace
