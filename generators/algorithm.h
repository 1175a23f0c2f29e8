// The generator interface: a generator reaches the board's grid through the field it was bound to.
#pragma once

#include <cstdint>

#include "model/maze.h"

// Direction numbers, clockwise on screen since y grows downward.
constexpr int kDirectionEast = 0;
constexpr int kDirectionSouth = 1;
constexpr int kDirectionWest = 2;
constexpr int kDirectionNorth = 3;

class cAlgorithm {
public:
    std::uint32_t rowCount = 0;
    std::uint32_t columnCount = 0;
    // The board's columns field itself, so the generator always sees the grid that exists now.
    cGrid* grid = nullptr;

    cAlgorithm() = default;
    virtual ~cAlgorithm() = default;
    cAlgorithm(const cAlgorithm&) = delete;
    cAlgorithm& operator=(const cAlgorithm&) = delete;

    int Bind(cGrid& gridReference, std::uint32_t newColumnCount, std::uint32_t newRowCount);
    // 1 when a maze was built, 0 when refused.
    virtual int Generate() = 0;

protected:
    // Counts of at least 2 and a grid that still exists (a freed grid leaves the counts stale).
    bool CanGenerate() const { return rowCount >= 2 && columnCount >= 2 && grid && *grid; }
    cCell& Cell(std::uint32_t x, std::uint32_t y) const { return (*grid)[x][y]; }
    // Clears the wall pair between (x, y) and its neighbour in direction, this cell's bit first.
    void Carve(std::uint32_t x, std::uint32_t y, int direction) const;
};
