// A cell position on the board: column x, row y.
#pragma once

#include <cstdint>

struct cPosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    // Column by column, then down the column.
    friend bool operator<(const cPosition& a, const cPosition& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};
