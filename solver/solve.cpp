// The marking walk from a start cell to a goal cell, optionally animated on a window.
#include <array>
#include <optional>
#include <stack>

#include "model/maze.h"
#include "model/position.h"
#include "solver/walk_pause.h"
#include "ui/maze_layout.h"
#include "ui/platform_api.h"

namespace {

constexpr int kEast = 0;
constexpr int kSouth = 1;
constexpr int kWest = 2;
constexpr int kNorth = 3;

constexpr DWORD kAnimationPauseMs = 350;

cPosition Step(cPosition p, int direction) {
    switch (direction) {
    case kEast:
        return {p.x + 1, p.y};
    case kSouth:
        return {p.x, p.y + 1};
    case kWest:
        return {p.x - 1, p.y};
    default:
        return {p.x, p.y - 1};
    }
}

// The step's picture must be on the screen for the whole pause, while no message is handled.
// Windows keeps a thread's drawing calls in a batch until GdiFlush; Wine copies a window's
// drawing to the X server only when the thread looks at its queue. Looking takes nothing out:
// input still waits for the end of the walk.
void ShowBeforePause() {
    GdiFlush();
    GetQueueStatus(QS_ALLINPUT);
}

} // namespace

int cMaze::Solve(std::uint32_t startX, std::uint32_t startY, std::uint32_t goalX,
                 std::uint32_t goalY, HWND window) {
    if (rowCount <= 1 || columnCount <= 1 || !columns) {
        return 0;
    }
    std::stack<cPosition> backtrack;
    cPosition position{startX, startY};
    bool showing = true; // false once the walk's pause says its steps need not be drawn

    while (position.x != goalX || position.y != goalY) {
        cCell& cell = columns[position.x][position.y];
        cell.MarkVisited();

        // What lies behind each side of the walker's cell: the neighbour's mark, or nothing
        // where a wall or the edge closes the side. The edge test comes first so that nothing
        // outside the playable cells is read.
        std::array<std::optional<CellMark>, 4> state;
        const std::uint32_t x = position.x;
        const std::uint32_t y = position.y;
        if (!(x >= columnCount - 1) && !cell.HasWalls(WALL_EAST)) {
            state[kEast] = columns[x + 1][y].MarkState();
        }
        if (!(y >= rowCount - 1) && !cell.HasWalls(WALL_SOUTH)) {
            state[kSouth] = columns[x][y + 1].MarkState();
        }
        if (!(x <= 1) && !cell.HasWalls(WALL_WEST)) {
            state[kWest] = columns[x - 1][y].MarkState();
        }
        if (!(y <= 1) && !cell.HasWalls(WALL_NORTH)) {
            state[kNorth] = columns[x][y - 1].MarkState();
        }

        int direction = -1;
        for (int d = kEast; d <= kNorth && direction < 0; ++d) {
            if (state[d] == CellMark::Unmarked) {
                direction = d;
            }
        }
        if (direction < 0) {
            cell.MarkDead();
            for (int d = kEast; d <= kNorth && direction < 0; ++d) {
                if (state[d] == CellMark::Route) {
                    direction = d;
                }
            }
        }
        if (direction >= 0) {
            backtrack.push(position);
            position = Step(position, direction);
        } else {
            // Every open neighbour is dead: step back, unless there is nowhere to go back to,
            // which leaves the goal unreached.
            if (backtrack.empty()) {
                return 0;
            }
            position = backtrack.top();
            backtrack.pop();
        }

        if (window) {
            cursorX = static_cast<std::int32_t>(position.x);
            cursorY = static_cast<std::int32_t>(position.y);
            if (showing) {
                Draw(window, kMazeOrigin, kMazeCellPixels);
                ShowBeforePause();
            }
            showing = WalkPause(kAnimationPauseMs);
        }
    }
    columns[goalX][goalY].MarkVisited();
    return 1;
}
