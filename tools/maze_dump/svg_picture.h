// The board as an SVG 1.1 drawing for print: one path for all walls, a circle for each dot.
#pragma once

#include <cstdint>
#include <string>

#include "model/maze.h"

// The largest cell, up to 10 mm, at which a board of width x height cells and a half-cell margin
// fits an A4 page less 10 mm margins, upright or turned.
double A4CellMillimetres(std::uint32_t width, std::uint32_t height);

std::string SvgPicture(const cMaze& maze, double cellMillimetres);
