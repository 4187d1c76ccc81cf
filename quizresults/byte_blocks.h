#pragma once
// Bytes handed out from large blocks that never move, for the many short texts a year
// holds at once: one allocation for hundreds of them, and none of them moves.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class ByteBlocks {
public:
    // At least `bytes` bytes from the returned place on, zeroed or written before and
    // given back by `keep`; a new block when the last lacks them.
    char* room(std::size_t bytes) {
        if (bytes > free_) {
            std::size_t size = std::max(BLOCK_BYTES, bytes);
            next_ = blocks_.emplace_back(std::make_unique<char[]>(size)).get();
            free_ = size;
        }
        return next_;
    }
    // Keeps the first `bytes` of the last room, at most as many as it had.
    void keep(std::size_t bytes) {
        next_ += bytes;
        free_ -= bytes;
    }

private:
    // Large enough that a year's blocks are few, small enough that a subject of a few
    // records wastes little.
    static constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;  // the first free byte of the last block
    std::size_t free_ = 0;  // its bytes left
};
