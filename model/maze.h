// The board: the grid of cells, its counts, the solver's marker and the five generators.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/cell.h"
#include "ui/platform_api.h"

class cAlgorithm;

// Column-major storage: columns[x] is one column of rowCount cells, each column its own block.
using cGrid = std::unique_ptr<std::unique_ptr<cCell[]>[]>;

class cMaze {
public:
    static constexpr int kAlgorithmCount = 5;

    std::uint32_t rowCount = 0;
    std::uint32_t columnCount = 0;
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    cGrid columns;
    std::array<std::unique_ptr<cAlgorithm>, kAlgorithmCount> algorithms;

    // The constructor, the destructor, Resize and Generate reach the generators and are
    // defined with them; FreeGrid is the board's own.
    cMaze();
    ~cMaze();
    cMaze(const cMaze&) = delete;
    cMaze& operator=(const cMaze&) = delete;

    int Resize(std::uint32_t newColumnCount, std::uint32_t newRowCount);
    int FreeGrid();
    bool Generate(int index);
    // Defined with the solver.
    int Solve(std::uint32_t startX, std::uint32_t startY, std::uint32_t goalX, std::uint32_t goalY,
              HWND window);
    // Defined with the renderer.
    int Draw(HWND window, POINT origin, std::uint32_t cellSize);
};

// The program's one board, used by the window, the dialog, the solver and the renderer.
extern cMaze theMaze;
