/*
 * Turns a board into text, either as the decimal flags of its cells or as a drawing. The drawing
 * alternates two kinds of line: corners joined by horizontal walls, then vertical walls with the
 * cells between them. Both kinds ask the same two wall functions, so a corner's arms agree with
 * the walls drawn beside it. Index 0 of the grid is the border, and playable cells start at 1.
 */
#include "tools/maze_dump/board_text.h"

#include <array>

#include "model/random.h"
#include "tools/maze_dump/walls.h"

namespace {

// Indexed by the arms of a corner: 1 up, 2 right, 4 down, 8 left.
constexpr std::array<std::string_view, 16> kCorners{
    " ", "╵", "╶", "└", "╷", "│", "┌", "├", "╴", "┘", "─", "┴", "┐", "┤", "┬", "┼",
};

} // namespace

std::string BoardNumbers(std::string_view action, const cMaze& maze) {
    std::string out = "# " + std::string(action) + "\n";
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            if (x > 1) {
                out += ' ';
            }
            out += std::to_string(maze.columns[x][y].flags);
        }
        out += '\n';
    }
    // The count belongs to the shared random source, not to the board, so the text has to be made
    // before anything else draws.
    out += "draws " + std::to_string(RandomDrawCount()) + "\n";
    return out;
}

std::string BoardBoxes(std::string_view action, const cMaze& maze) {
    std::string out = "# " + std::string(action) + "\n";
    // Leaving here also keeps the unsigned subtractions below from wrapping on a count of 0.
    if (!maze.columns) {
        return out;
    }
    const std::uint32_t w = maze.columnCount - 1;
    const std::uint32_t h = maze.rowCount - 1;
    // Corner (cx, cy) joins the walls around the grid point between columns cx and cx + 1 and
    // rows cy and cy + 1, counted from 0.
    auto corner = [&](std::uint32_t cx, std::uint32_t cy) {
        // VerticalWall(x, y) is the wall to the right of cell (x, y) and HorizontalWall(x, y) the
        // one below it, with 0 for the outer left and top walls. At the top-left corner of a
        // walled maze only right and down are set, 2 + 4 = 6, which picks "┌".
        std::uint32_t arms = 0;
        if (cy > 0 && VerticalWall(maze, cx, cy)) {
            arms |= 1;
        }
        if (cx < w && HorizontalWall(maze, cx + 1, cy)) {
            arms |= 2;
        }
        if (cy < h && VerticalWall(maze, cx, cy + 1)) {
            arms |= 4;
        }
        if (cx > 0 && HorizontalWall(maze, cx, cy)) {
            arms |= 8;
        }
        return kCorners[arms];
    };
    // A board h cells high has h + 1 corner lines with h cell lines between them, so the last pass
    // stops after its corner line.
    for (std::uint32_t cy = 0; cy <= h; ++cy) {
        for (std::uint32_t cx = 0; cx <= w; ++cx) {
            out += corner(cx, cy);
            if (cx < w) {
                out += HorizontalWall(maze, cx + 1, cy) ? "───" : "   ";
            }
        }
        out += '\n';
        if (cy == h) {
            break;
        }
        const std::uint32_t y = cy + 1;
        for (std::uint32_t x = 0; x <= w; ++x) {
            out += VerticalWall(maze, x, y) ? "│" : " ";
            if (x < w) {
                const CellMark mark = maze.columns[x + 1][y].MarkState();
                out += mark == CellMark::Route ? " • " : mark == CellMark::DeadEnd ? " · " : "   ";
            }
        }
        out += '\n';
    }
    return out;
}
