// Shared checks for the board and generator tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/maze.h"

namespace maze_checks {

// An open passage between two neighbouring cells, the west or north one first.
struct Passage {
    std::uint32_t x1, y1, x2, y2;
};

// Playable cells' flags row by row (y = 1 ... H, each x = 1 ... W), as the worked examples list
// them.
inline std::vector<std::uint32_t> Flags(const cMaze& maze) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            out.push_back(maze.columns[x][y].flags);
        }
    }
    return out;
}

// The flags of a W x H maze whose only open passages are the given ones.
inline std::vector<std::uint32_t> FlagsWith(std::uint32_t width, std::uint32_t height,
                                            const std::vector<Passage>& passages) {
    std::vector<std::uint32_t> out(width * height, WALL_ALL);
    auto at = [&](std::uint32_t x, std::uint32_t y) -> std::uint32_t& {
        return out[(y - 1) * width + (x - 1)];
    };
    for (const Passage& p : passages) {
        const bool east = p.x2 == p.x1 + 1 && p.y2 == p.y1;
        at(p.x1, p.y1) &= ~(east ? WALL_EAST : WALL_SOUTH);
        at(p.x2, p.y2) &= ~(east ? WALL_WEST : WALL_NORTH);
    }
    return out;
}

// The 3 x 3 maze whose solves are worked out by hand: from (1, 1) to (3, 3) the first solve takes
// 8 steps, a second one over its marks 6, and a third finds no way back.
inline std::vector<Passage> SolverExamplePassages() {
    return {{1, 1, 2, 1}, {2, 1, 3, 1}, {1, 1, 1, 2}, {1, 2, 1, 3},
            {1, 3, 2, 3}, {2, 3, 3, 3}, {2, 2, 2, 3}, {3, 2, 3, 3}};
}

// Opens both bits of each passage on the board.
inline void Carve(cMaze& maze, const std::vector<Passage>& passages) {
    for (const Passage& p : passages) {
        const bool east = p.x2 == p.x1 + 1 && p.y2 == p.y1;
        maze.columns[p.x1][p.y1].ClearWalls(east ? WALL_EAST : WALL_SOUTH);
        maze.columns[p.x2][p.y2].ClearWalls(east ? WALL_WEST : WALL_NORTH);
    }
}

// The mark states row by row, rows split by '/', e.g. "133/100/111" (0 unmarked, 1 on the
// route, 3 dead).
inline std::string MarkStates(const cMaze& maze) {
    std::string out;
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        out += y > 1 ? "/" : "";
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            out +=
                static_cast<char>('0' + static_cast<std::uint32_t>(maze.columns[x][y].MarkState()));
        }
    }
    return out;
}

// Empty when the playable cells form a perfect maze: every outer wall standing, both bits of
// every inner wall agreeing, W * H - 1 open inner walls and every cell reachable from (1, 1).
// Marks are ignored.
inline std::string PerfectMazeProblem(const cMaze& maze) {
    const std::uint32_t width = maze.columnCount - 1;
    const std::uint32_t height = maze.rowCount - 1;
    auto cell = [&](std::uint32_t x, std::uint32_t y) -> const cCell& {
        return maze.columns[x][y];
    };
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + std::string when
    // optimising.
    auto where = [](std::uint32_t x, std::uint32_t y) {
        std::string text = "(";
        text += std::to_string(x);
        text += ',';
        text += std::to_string(y);
        text += ')';
        return text;
    };
    std::uint32_t open = 0;
    for (std::uint32_t x = 1; x <= width; ++x) {
        for (std::uint32_t y = 1; y <= height; ++y) {
            if ((x == 1 && !cell(x, y).HasWalls(WALL_WEST)) ||
                (x == width && !cell(x, y).HasWalls(WALL_EAST)) ||
                (y == 1 && !cell(x, y).HasWalls(WALL_NORTH)) ||
                (y == height && !cell(x, y).HasWalls(WALL_SOUTH))) {
                return "outer wall open at " + where(x, y);
            }
            if (x < width) {
                const bool a = cell(x, y).HasWalls(WALL_EAST);
                if (a != cell(x + 1, y).HasWalls(WALL_WEST)) {
                    return "east/west bits disagree at " + where(x, y);
                }
                open += a ? 0 : 1;
            }
            if (y < height) {
                const bool a = cell(x, y).HasWalls(WALL_SOUTH);
                if (a != cell(x, y + 1).HasWalls(WALL_NORTH)) {
                    return "south/north bits disagree at " + where(x, y);
                }
                open += a ? 0 : 1;
            }
        }
    }
    if (open != width * height - 1) {
        return std::to_string(open) + " open inner walls, expected " +
               std::to_string(width * height - 1);
    }
    std::vector<bool> seen((width + 2) * (height + 2), false);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> todo{{1, 1}};
    seen[1 * (height + 2) + 1] = true;
    std::uint32_t reached = 0;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        auto visit = [&](std::uint32_t nx, std::uint32_t ny) {
            if (!seen[nx * (height + 2) + ny]) {
                seen[nx * (height + 2) + ny] = true;
                todo.push_back({nx, ny});
            }
        };
        if (!cell(x, y).HasWalls(WALL_EAST)) {
            visit(x + 1, y);
        }
        if (!cell(x, y).HasWalls(WALL_SOUTH)) {
            visit(x, y + 1);
        }
        if (!cell(x, y).HasWalls(WALL_WEST)) {
            visit(x - 1, y);
        }
        if (!cell(x, y).HasWalls(WALL_NORTH)) {
            visit(x, y - 1);
        }
    }
    if (reached != width * height) {
        return std::to_string(reached) + " cells reachable from (1,1), expected " +
               std::to_string(width * height);
    }
    return "";
}

} // namespace maze_checks
