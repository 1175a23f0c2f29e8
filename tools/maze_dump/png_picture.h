// The board as a PNG picture, drawn by the window's renderer on memory surfaces.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/maze.h"

// The picture of (W * cellSize + 1) x (H * cellSize + 1) pixels that the window shows of the
// board, written to file; an empty string when written, else what went wrong.
std::string WritePngPicture(std::FILE* file, const cMaze& maze, std::uint32_t cellSize);
