#pragma once
// A fill of a screen's worth of cells of two bytes (or a row's), which g++ at -O2 does a
// cell at a time: a clear on every page made it a tenth of a listing's work. A few cells
// are filled, then what is filled is copied after itself, doubling, so that a screen is
// a handful of copies.
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

template <class Cell>
void fill_cells(Cell* cells, std::size_t count, Cell value) {
    static_assert(std::is_trivially_copyable_v<Cell>);
    constexpr std::size_t FIRST = 16;
    std::size_t filled = std::min(count, FIRST);
    std::fill(cells, cells + filled, value);
    while (filled < count) {
        const std::size_t copied = std::min(filled, count - filled);
        std::memcpy(cells + filled, cells, copied * sizeof(Cell));
        filled += copied;
    }
}

template <class Cell>
void fill_cells(std::vector<Cell>& cells, Cell value) {
    fill_cells(cells.data(), cells.size(), value);
}
