#include "generators/algorithm_dfs.h"

#include <array>

#include "model/random.h"

int cAlgorithmDFS::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    const std::uint32_t width = columnCount - 1;
    const std::uint32_t height = rowCount - 1;
    const std::uint32_t total = width * height;
    std::uint32_t count = 1;
    // Entries below this depth belong to earlier runs, possibly on a grid of another size.
    const std::size_t ownBase = trail.size();

    position.x = static_cast<std::uint32_t>(RandomUnit() * static_cast<double>(width)) + 1;
    position.y = static_cast<std::uint32_t>(RandomUnit() * static_cast<double>(height)) + 1;

    while (count < total) {
        const std::uint32_t x = position.x;
        const std::uint32_t y = position.y;
        // A neighbour is untouched exactly while all four of its walls stand.
        const std::array<bool, 4> open{
            x < columnCount - 1 && Cell(x + 1, y).HasWalls(WALL_ALL),
            y < rowCount - 1 && Cell(x, y + 1).HasWalls(WALL_ALL),
            x >= 2 && Cell(x - 1, y).HasWalls(WALL_ALL),
            y >= 2 && Cell(x, y - 1).HasWalls(WALL_ALL),
        };
        if (!open[0] && !open[1] && !open[2] && !open[3]) {
            // Stuck with nothing of this run to step back to: the grid was not fresh.
            if (trail.size() <= ownBase) {
                return 0;
            }
            position = trail.top();
            trail.pop();
            continue;
        }
        int direction = static_cast<int>(RandomUnit() * 4.0);
        while (!open[static_cast<std::size_t>(direction)]) {
            direction = (direction + 1) % 4;
        }
        Carve(x, y, direction);
        trail.push(position);
        switch (direction) {
        case kDirectionEast:
            ++position.x;
            break;
        case kDirectionSouth:
            ++position.y;
            break;
        case kDirectionWest:
            --position.x;
            break;
        default:
            --position.y;
            break;
        }
        ++count;
    }
    return 1;
}
