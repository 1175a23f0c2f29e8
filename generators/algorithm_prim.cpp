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
    return {p.x<columnCount - 1, p.y<rowCount - 1, p.x> 1, p.y> 1};
}

int cAlgorithmPrim::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    position = std::make_unique<cPosition>();
    for (std::uint32_t x = 1; x < columnCount; ++x) {
        for (std::uint32_t y = 1; y < rowCount; ++y) {
            unreached.insert({x, y});
        }
    }

    PickElement(unreached, picked);
    *position = *picked;
    inMaze.insert(*position);
    unreached.erase(picked);
    const std::array<bool, 4> firstExisting = Existing(*position);
    for (int d = 0; d < 4; ++d) {
        if (firstExisting[static_cast<std::size_t>(d)]) {
            const cPosition next = Neighbour(*position, d);
            unreached.erase(next);
            frontier.insert(next);
        }
    }

    while (!frontier.empty()) {
        PickElement(frontier, picked);
        *position = *picked;
        inMaze.insert(*position);
        frontier.erase(picked);

        const std::array<bool, 4> existing = Existing(*position);
        for (int d = 0; d < 4; ++d) {
            if (existing[static_cast<std::size_t>(d)]) {
                const cPosition next = Neighbour(*position, d);
                if (unreached.erase(next) == 1) {
                    frontier.insert(next);
                }
            }
        }
        std::array<bool, 4> joined{};
        bool anyJoined = false;
        for (int d = 0; d < 4; ++d) {
            const auto i = static_cast<std::size_t>(d);
            joined[i] = existing[i] && inMaze.count(Neighbour(*position, d)) == 1;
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
    return 1;
}
