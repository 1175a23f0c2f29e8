#include "generators/algorithm_prim.h"

#include <vector>

#include "generators/pick_element.h"

namespace {

enum cPlace : std::uint8_t { kUnreached, kFrontier, kInMaze };

constexpr std::uint32_t kMaxRows = 64;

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

int cAlgorithmPrim::Generate() {
    // Keys tell cells apart only while y < 64; the board has at most 11 rows, other callers
    // may ask for more.
    if (!CanGenerate() || rowCount > kMaxRows) {
        return 0;
    }
    // Which set each cell is in, and where it sits in unreached, kept beside the sets so that a
    // neighbour needs no tree lookup; the sets themselves still decide every pick.
    const std::size_t cells = static_cast<std::size_t>(columnCount) * rowCount;
    std::vector<cPlace> place(cells, kUnreached);
    std::vector<cPositionSet::const_iterator> inUnreached(cells);
    auto slot = [&](const cPosition& p) { return static_cast<std::size_t>(p.x) * rowCount + p.y; };
    // Moves an unreached cell into the frontier; cells already there or joined stay put. The
    // hint is right for the cells just above and below the one picked.
    auto reach = [&](const cPosition& p, cPositionSet::const_iterator hint) {
        if (place[slot(p)] == kUnreached) {
            unreached.erase(inUnreached[slot(p)]);
            frontier.insert(hint, p);
            place[slot(p)] = kFrontier;
        }
    };

    position = std::make_unique<cPosition>();
    for (std::uint32_t x = 1; x < columnCount; ++x) {
        for (std::uint32_t y = 1; y < rowCount; ++y) {
            const cPosition p{x, y};
            inUnreached[slot(p)] = unreached.insert(unreached.end(), p);
        }
    }

    PickElement(unreached, picked);
    *position = *picked;
    inMaze.insert(*position);
    place[slot(*position)] = kInMaze;
    unreached.erase(picked);
    const std::array<bool, 4> firstExisting = Existing(*position);
    for (int d = 0; d < 4; ++d) {
        if (firstExisting[static_cast<std::size_t>(d)]) {
            reach(Neighbour(*position, d), frontier.end());
        }
    }

    while (!frontier.empty()) {
        PickElement(frontier, picked);
        *position = *picked;
        inMaze.insert(*position);
        place[slot(*position)] = kInMaze;
        const cPositionSet::const_iterator after = frontier.erase(picked);

        const std::array<bool, 4> existing = Existing(*position);
        for (int d = 0; d < 4; ++d) {
            if (existing[static_cast<std::size_t>(d)]) {
                reach(Neighbour(*position, d), after);
            }
        }
        std::array<bool, 4> joined{};
        bool anyJoined = false;
        for (int d = 0; d < 4; ++d) {
            const auto i = static_cast<std::size_t>(d);
            joined[i] = existing[i] && place[slot(Neighbour(*position, d))] == kInMaze;
            anyJoined = anyJoined || joined[i];
        }
        // Cannot happen: a cell enters the frontier only beside a joined cell.
        if (!anyJoined) {
            continue;
        }
        int direction = static_cast<int>(RandomUnit() * 4.0);
        while (!joined[static_cast<std::size_t>(direction)]) {
            direction = (direction + 1) % 4;
        }
        Carve(position->x, position->y, direction);
    }

    position.reset();
    inMaze.clear();
    unreached.clear();
    frontier.clear();
    pool.release();
    return 1;
}
