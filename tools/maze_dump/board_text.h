// The board as text: the numbers of the cells, or a drawing in box-drawing characters.
#pragma once

#include <string>
#include <string_view>

#include "model/maze.h"

// "# ACTION", the flags of the playable cells row by row, then "draws N".
std::string BoardNumbers(std::string_view action, const cMaze& maze);

// "# ACTION", then the maze drawn in UTF-8 box-drawing characters, three columns to a cell:
// "•" in a cell of the route, "·" in a dead end.
std::string BoardBoxes(std::string_view action, const cMaze& maze);
