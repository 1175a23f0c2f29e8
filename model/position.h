// A cell position on the board: column x, row y.
#pragma once

#include <cstdint>

struct cPosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    // Column-major order; rows stay below 64, so distinct cells get distinct keys.
    std::uint32_t Key() const { return x * 64u + y; }
    friend bool operator<(const cPosition& a, const cPosition& b) { return a.Key() < b.Key(); }
};
