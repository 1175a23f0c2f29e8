// The board's own part. Everything that reaches its generators (making them, binding them to a
// new grid, running one) is defined with them in generators/maze_generators.cpp.
#include "model/maze.h"

int cMaze::FreeGrid() {
    columns.reset();
    columnCount = 0;
    rowCount = 0;
    return 1;
}
