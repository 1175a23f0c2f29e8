// One inner wall for the Kruskal generator, named by the cell on its west or north side.
#pragma once

#include <cstdint>

// Not the direction numbers of the other generators: here 1 is east.
constexpr std::uint32_t kEdgeSouth = 0;
constexpr std::uint32_t kEdgeEast = 1;

struct cEdge {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t orientation = kEdgeSouth;

    friend bool operator==(const cEdge&, const cEdge&) = default;
};
