#pragma once
// Bytes handed out from large blocks that never move, for the many short texts a year
// holds at once: one allocation for hundreds of them, and none of them moves.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class ByteBlocks {
public:
    // `bytes` bytes of their own, zeroed; from a new block when the last lacks them.
    char* take(std::size_t bytes) {
        if (bytes > free_) {
            std::size_t size = std::max(BLOCK_BYTES, bytes);
            next_ = blocks_.emplace_back(std::make_unique<char[]>(size)).get();
            free_ = size;
        }
        char* taken = next_;
        next_ += bytes;
        free_ -= bytes;
        return taken;
    }

private:
    // Large enough that a year's blocks are few, small enough that a subject of a few
    // records wastes little.
    static constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;  // the first free byte of the last block
    std::size_t free_ = 0;  // its bytes left
};
