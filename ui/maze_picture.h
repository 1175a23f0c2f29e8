// The board's picture, composed into any drawing context: the window's off-screen surface, or a
// band of a picture written to a file.
#pragma once

#include <cstdint>

#include "model/maze.h"
#include "ui/platform_api.h"

// Draws the pixel rows top ... top + rows - 1 of the picture with cells of cellSize pixels into
// dc, the picture's row top landing on the context's row 0. The marker's dot is drawn only with
// withMarker, so a picture of a board larger than the window never shows a marker hidden off
// the window's boards.
void ComposeMaze(HDC dc, const cMaze& maze, std::int64_t cellSize, std::int64_t top,
                 std::int64_t rows, bool withMarker);
