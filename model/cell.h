// One maze cell: four wall bits, two solver marks and the union-find link.
#pragma once

#include <cstdint>

constexpr std::uint32_t WALL_EAST = 1;
constexpr std::uint32_t WALL_SOUTH = 2;
constexpr std::uint32_t WALL_WEST = 4;
constexpr std::uint32_t WALL_NORTH = 8;
constexpr std::uint32_t WALL_ALL = 15;
constexpr std::uint32_t MARK_VISITED = 0x10;
constexpr std::uint32_t MARK_DEAD = 0x20;

// What the solver's marks say of a cell, as MarkState reads them. The walk marks a cell dead
// only after visiting it, so a dead end carries both marks; a dead mark alone (2) is no state
// the walk leaves, and nothing draws it.
enum class CellMark : std::uint32_t {
    Unmarked = 0,
    Route = 1,
    DeadEnd = 3,
};

class cCell {
public:
    std::uint32_t flags = WALL_ALL;
    cCell* parent = this;

    cCell() = default;
    // A copy would point its parent at the original, so cells stay where they were made.
    cCell(const cCell&) = delete;
    cCell& operator=(const cCell&) = delete;

    int SetWalls(std::uint32_t bits) {
        flags |= bits;
        return 1;
    }
    int ClearWalls(std::uint32_t bits) {
        flags &= ~bits;
        return 1;
    }
    bool HasWalls(std::uint32_t bits) const { return (flags & bits) == bits; }
    int MarkVisited() {
        flags |= MARK_VISITED;
        return 1;
    }
    int MarkDead() {
        flags |= MARK_DEAD;
        return 1;
    }
    CellMark MarkState() const { return static_cast<CellMark>(flags >> 4); }
};
