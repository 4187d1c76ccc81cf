#pragma once
// The random numbers: a 32-bit linear congruential generator.
#include <cstdint>

enum class DrawMapping : uint8_t {
    SCALED,     // whole part of s × n / 2^32
    REMAINDER,  // (whole part of s / 65536) mod n
};

extern uint32_t random_state;        // 0 until seeded
extern DrawMapping random_mapping;   // the deliverable's mapping of random_below

void seed_from_clock();
uint16_t random_below(uint16_t n);  // 0 for n = 0
double random_unit();               // s / 2^32, in [0, 1)
uint32_t random_step();             // advances the generator; the new state
uint16_t map_below(uint32_t state, uint16_t n, DrawMapping mapping);
