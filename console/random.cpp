#include "console/random.h"

#include "platform/platform.h"

uint32_t random_state;
DrawMapping random_mapping;

void seed_from_clock() {
    LocalTime now = local_time();
    random_state = static_cast<uint32_t>(now.hour) << 24 | static_cast<uint32_t>(now.minute) << 16 |
                   static_cast<uint32_t>(now.second) << 8 | static_cast<uint32_t>(now.hundredths);
}

uint32_t random_step() {
    random_state = random_state * 1664525u + 1013904223u;
    return random_state;
}

uint16_t map_below(uint32_t state, uint16_t n, DrawMapping mapping) {
    if (n == 0) return 0;
    if (mapping == DrawMapping::REMAINDER) return static_cast<uint16_t>((state >> 16) % n);
    return static_cast<uint16_t>((static_cast<uint64_t>(state) * n) >> 32);
}

uint16_t random_below(uint16_t n) { return map_below(random_step(), n, random_mapping); }

double random_unit() { return random_step() / 4294967296.0; }
