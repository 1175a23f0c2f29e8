/*
 * Ties a generator to a board and opens passages between its cells; Bind has to come first, as
 * Carve reaches the cells through the stored grid pointer.
 */
#include "generators/algorithm.h"

int cAlgorithm::Bind(cGrid& gridReference, std::uint32_t newColumnCount,
                     std::uint32_t newRowCount) {
    // Only the address is kept, so the caller's grid variable must outlive its use here; the
    // counts are copies and need a new Bind when the size changes.
    grid = &gridReference;
    columnCount = newColumnCount;
    rowCount = newRowCount;
    return 1;
}

// No bounds check: the caller makes sure the neighbour exists, since x - 1 at x = 0 wraps around.
// Carve(3, 2, kDirectionWest) clears the west wall of (3, 2) and the east wall of (2, 2).
void cAlgorithm::Carve(std::uint32_t x, std::uint32_t y, int direction) const {
    switch (direction) {
    case kDirectionEast:
        Cell(x, y).ClearWalls(WALL_EAST);
        Cell(x + 1, y).ClearWalls(WALL_WEST);
        break;
    case kDirectionSouth:
        Cell(x, y).ClearWalls(WALL_SOUTH);
        Cell(x, y + 1).ClearWalls(WALL_NORTH);
        break;
    case kDirectionWest:
        Cell(x, y).ClearWalls(WALL_WEST);
        Cell(x - 1, y).ClearWalls(WALL_EAST);
        break;
    // Any value other than east, south or west is carved as north.
    default:
        Cell(x, y).ClearWalls(WALL_NORTH);
        Cell(x, y - 1).ClearWalls(WALL_SOUTH);
        break;
    }
}
