#include "console/random.h"

#include <ctime>

uint32_t random_state;
DrawMapping random_mapping;

void seed_from_clock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    auto hundredths = static_cast<uint32_t>(now.tv_nsec / 10000000);
    random_state = static_cast<uint32_t>(local.tm_hour) << 24 | static_cast<uint32_t>(local.tm_min) << 16 |
                   static_cast<uint32_t>(local.tm_sec) << 8 | hundredths;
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
