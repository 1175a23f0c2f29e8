/*
 * Grows a single tree of passages over the cells whose column and row are at least 1. Generate
 * joins a random first cell, then keeps taking a frontier cell by rank, joining it and carving one
 * passage to a neighbour already in the maze. Join updates the place table and the frontier
 * together, so a cell enters the frontier only once. The run ends when the frontier is empty.
 */
#include "generators/algorithm_prim.h"

#include "generators/pick_element.h"

namespace {

cPosition Neighbour(const cPosition& p, int direction) {
    switch (direction) {
    case kDirectionEast:
        return {p.x + 1, p.y};
    case kDirectionSouth:
        return {p.x, p.y + 1};
    case kDirectionWest:
        return {p.x - 1, p.y};
    default:
        return {p.x, p.y - 1};
    }
}

} // namespace

std::array<bool, 4> cAlgorithmPrim::Existing(const cPosition& p) const {
    const bool east = p.x < columnCount - 1;
    const bool south = p.y < rowCount - 1;
    const bool west = p.x > 1;
    const bool north = p.y > 1;
    return {east, south, west, north};
}

// Needs position to be set. The returned mask lets Generate look up neighbours without stepping
// outside the playable area.
std::array<bool, 4> cAlgorithmPrim::Join() {
    place[Slot(*position)] = kInMaze;
    const std::array<bool, 4> existing = Existing(*position);
    for (int d = 0; d < 4; ++d) {
        if (!existing[static_cast<std::size_t>(d)]) {
            continue;
        }
        const std::uint32_t slot = Slot(Neighbour(*position, d));
        if (place[slot] == kUnreached) {
            place[slot] = kInFrontier;
            frontier.Insert(slot);
        }
    }
    return existing;
}

int cAlgorithmPrim::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    // Column 0 and row 0 are left out of the count: with height 3, a pick of 7 becomes x = 7 / 3 +
    // 1 = 3 and y = 7 % 3 + 1 = 2.
    const std::uint32_t height = rowCount - 1;
    const std::uint32_t cells = (columnCount - 1) * height;
    position = std::make_unique<cPosition>();
    place.assign(static_cast<std::size_t>(columnCount) * rowCount, kUnreached);
    frontier.Reset(columnCount * rowCount, false);

    // At the start every playable cell is unreached, in column-major order.
    const std::uint32_t first = PickRank(cells);
    *position = {first / height + 1, first % height + 1};
    Join();

    while (!frontier.Empty()) {
        const std::uint32_t slot = frontier.Select(PickRank(frontier.Size()));
        // Join does not clear the frontier bit, so a cell left in here could be picked again.
        frontier.Erase(slot);
        *position = {slot / rowCount, slot % rowCount};
        const std::array<bool, 4> existing = Join();

        std::array<bool, 4> joined{};
        bool anyJoined = false;
        for (int d = 0; d < 4; ++d) {
            const auto i = static_cast<std::size_t>(d);
            joined[i] = existing[i] && place[Slot(Neighbour(*position, d))] == kInMaze;
            anyJoined = anyJoined || joined[i];
        }
        // Cannot happen: a cell enters the frontier only beside a joined cell.
        if (!anyJoined) {
            continue;
        }
        // The draw only sets where the scan starts: if index 3 alone is joined, a draw of 1 moves
        // to 2, then 3. The scan ends because anyJoined holds.
        int direction = static_cast<int>(RandomUnit() * 4.0);
        while (!joined[static_cast<std::size_t>(direction)]) {
            direction = (direction + 1) % 4;
        }
        Carve(position->x, position->y, direction);
    }

    position.reset();
    place.clear();
    return 1;
}
