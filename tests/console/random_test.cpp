// The random numbers: the generator, both mappings of random_below, random_unit.
#include <gtest/gtest.h>

#include <set>

#include "console/console.h"
#include "tests/support/scripted_device.h"

namespace {

constexpr DrawMapping BOTH[] = {DrawMapping::SCALED, DrawMapping::REMAINDER};

TEST(RandomBelow, ZeroAndOneGiveZeroInBothMappings) {
    for (DrawMapping mapping : BOTH) {
        script_reset();
        random_mapping = mapping;
        random_state = 0xDEADBEEF;
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(random_below(0), 0);
            EXPECT_EQ(random_below(1), 0);
        }
        EXPECT_EQ(map_below(0xFFFFFFFFu, 0, mapping), 0);
        EXPECT_EQ(map_below(0xFFFFFFFFu, 1, mapping), 0);
    }
}

TEST(RandomBelow, TheTwoMappings) {
    const uint32_t state = 1000u << 16;  // upper 16 bits 1000, lower 0
    EXPECT_EQ(map_below(state, 100, DrawMapping::SCALED), 1);
    EXPECT_EQ(map_below(state, 100, DrawMapping::REMAINDER), 0);
    EXPECT_EQ(map_below(0xFFFFFFFFu, 100, DrawMapping::SCALED), 99);
    EXPECT_EQ(map_below(0xFFFFFFFFu, 100, DrawMapping::REMAINDER), 35);  // 65535 mod 100
    EXPECT_EQ(map_below(0xFFFFFFFFu, 65535, DrawMapping::SCALED), 65534);
}

TEST(RandomBelow, StaysInRangeAndReachesEveryValue) {
    for (DrawMapping mapping : BOTH) {
        script_reset();
        random_mapping = mapping;
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) {
            int v = random_below(29);
            ASSERT_LT(v, 29);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), 29u);
    }
}

TEST(RandomUnit, LiesInZeroToOneAndAdvances) {
    script_reset();
    double previous = -1;
    for (int i = 0; i < 10000; ++i) {
        double u = random_unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        EXPECT_NE(u, previous);
        previous = u;
    }
    double u = random_unit();
    EXPECT_EQ(u, random_state / 4294967296.0);
}

TEST(SeedFromClock, SetsTheState) {
    script_reset();
    EXPECT_EQ(random_state, 0u);
    seed_from_clock();
    // Zero only at midnight to the hundredth of a second.
    EXPECT_NE(random_state, 0u);
}

}  // namespace
