#pragma once
// Small numbers found again by the hash of what they stand for: a year's tests, names
// and starts are each looked up once or twice, where a map of strings would allocate a
// node and copy a key for each. The caller keeps the keys and tells them apart itself.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// A hash of a text, eight bytes at a time.
inline uint64_t text_hash(std::string_view text, uint64_t seed = 0) {
    constexpr uint64_t MIX = 0x9E3779B97F4A7C15ULL;
    uint64_t hash = (seed ^ text.size()) * MIX;
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * MIX;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        // The last bytes by reads of a fixed size, overlapping those taken already.
        uint64_t word = 0;
        if (text.size() >= 8) {
            std::memcpy(&word, text.data() + text.size() - 8, 8);
        } else if (left >= 4) {
            uint32_t first = 0, last = 0;
            std::memcpy(&first, at, 4);
            std::memcpy(&last, at + left - 4, 4);
            word = uint64_t{last} << 32 | first;
        } else {
            auto byte = [at](std::size_t i) { return uint64_t{static_cast<unsigned char>(at[i])}; };
            word = byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16;
        }
        hash = (hash ^ word) * MIX;
    }
    // Every bit into the low ones, which place a key in the index.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

class HashedIndex {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    explicit HashedIndex(std::size_t expected = 0) { make_room(expected); }

    // The number added with this hash that `same` accepts, or NONE. Each key is added once.
    template <typename Same>
    uint32_t find(uint64_t hash, Same same) const {
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const Slot& s = slots_[slot];
            if (s.number == NONE) return NONE;
            if (s.hash == static_cast<uint32_t>(hash) && same(s.number)) return s.number;
        }
    }

    // A number for a key not yet added.
    void add(uint64_t hash, uint32_t number) {
        if (2 * (count_ + 1) > slots_.size()) make_room(2 * count_ + 2);
        put(hash, number);
        ++count_;
    }

private:
    // The hash's low half, kept to skip most others without asking the caller.
    struct Slot {
        uint32_t hash = 0;
        uint32_t number = NONE;
    };

    void put(uint64_t hash, uint32_t number) {
        std::size_t slot = hash & mask_;
        while (slots_[slot].number != NONE) slot = (slot + 1) & mask_;
        slots_[slot] = {static_cast<uint32_t>(hash), number};
    }

    // Room for `count` numbers at most half full. A slot keeps only the low half of its
    // hash, which is also all that places it: enough for any table below four billion slots.
    void make_room(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        if (size <= slots_.size()) return;
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (const Slot& s : old)
            if (s.number != NONE) put(s.hash, s.number);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};
