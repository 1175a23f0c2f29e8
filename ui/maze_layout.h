// Where the board sits in the main window, the size of its cells there, and the largest board
// the window has room for: the window paints it there, the animated walk redraws it there, the
// renderer clears the largest board's area, and the dialog refuses anything larger.
#pragma once

#include <cstdint>

#include "ui/platform_api.h"

constexpr POINT kMazeOrigin{20, 60};
constexpr std::uint32_t kMazeCellPixels = 20;
constexpr std::uint32_t kLargestMazeColumns = 22;
constexpr std::uint32_t kLargestMazeRows = 10;
