// Which walls of the board stand, as its pictures draw them: a wall shows when the cell on either
// side of it has its bit.
#pragma once

#include <cstdint>

#include "model/maze.h"

// The wall on the east side of the column x, for x = 0 ... W; 0 is the west edge of column 1.
inline bool VerticalWall(const cMaze& maze, std::uint32_t x, std::uint32_t y) {
    if (x == 0) {
        return maze.columns[1][y].HasWalls(WALL_WEST);
    }
    return maze.columns[x][y].HasWalls(WALL_EAST) ||
           (x + 1 < maze.columnCount && maze.columns[x + 1][y].HasWalls(WALL_WEST));
}

// The wall on the south side of row y, for y = 0 ... H; 0 is the north edge of row 1.
inline bool HorizontalWall(const cMaze& maze, std::uint32_t x, std::uint32_t y) {
    if (y == 0) {
        return maze.columns[x][1].HasWalls(WALL_NORTH);
    }
    return maze.columns[x][y].HasWalls(WALL_SOUTH) ||
           (y + 1 < maze.rowCount && maze.columns[x][y + 1].HasWalls(WALL_NORTH));
}
