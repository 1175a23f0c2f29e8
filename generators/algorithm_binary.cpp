#include "generators/algorithm_binary.h"

#include "model/random.h"

int cAlgorithmBinary::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    for (std::uint32_t x = 1; x < columnCount - 1; ++x) {
        for (std::uint32_t y = 1; y < rowCount - 1; ++y) {
            Carve(x, y, RandomUnit() > 0.5 ? kDirectionEast : kDirectionSouth);
        }
    }
    // The last row and the last column become corridors meeting in the bottom-right cell.
    for (std::uint32_t x = 1; x < columnCount; ++x) {
        Cell(x, rowCount - 1).ClearWalls(WALL_EAST);
        Cell(x, rowCount - 1).ClearWalls(WALL_WEST);
    }
    for (std::uint32_t y = 1; y < rowCount; ++y) {
        Cell(columnCount - 1, y).ClearWalls(WALL_SOUTH);
        Cell(columnCount - 1, y).ClearWalls(WALL_NORTH);
    }
    // The corridors also opened the outer walls at their ends; put those back.
    Cell(columnCount - 1, 1).SetWalls(WALL_NORTH);
    Cell(1, rowCount - 1).SetWalls(WALL_WEST);
    Cell(columnCount - 1, rowCount - 1).SetWalls(WALL_EAST);
    Cell(columnCount - 1, rowCount - 1).SetWalls(WALL_SOUTH);
    return 1;
}
