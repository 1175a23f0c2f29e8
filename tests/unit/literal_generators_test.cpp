// The Prim and Kruskal generators pick by rank; here they are held against the rules read
// literally (a list walked from one end, sets ordered by the key x * 64 + y, a union-find over
// the cells' own links) on every board up to 64 x 64 cells. The pick and the union-find are
// written out here again, so that a fault in the generators' own cannot hide in both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "generators/edge.h"
#include "model/maze.h"
#include "model/position.h"
#include "model/random.h"
#include "unit/maze_checks.h"

namespace {

constexpr std::uint32_t kLargest = 64;

// The end-biased pick as told: a coin flip (the first draw above one half: the front) chooses
// an end; from there the walk takes trunc(size * second draw) / 2 - 1 steps inward, none when
// that is below one.
template <typename Container>
typename Container::const_iterator LiteralPick(const Container& container) {
    const bool fromFront = RandomUnit() > 0.5;
    const auto half = static_cast<long>(static_cast<double>(container.size()) * RandomUnit()) / 2;
    const long steps = std::max(0L, half - 1);
    if (fromFront) {
        return std::next(container.begin(), steps);
    }
    return std::prev(container.end(), steps + 1);
}

// Union-find over the cells' own parent links, without path compression or ranks: a root is a
// cell that is its own parent, and a union hangs the root of a under the root of b.
cCell* RootOf(cCell* cell) {
    while (cell->parent != cell) {
        cell = cell->parent;
    }
    return cell;
}

void Join(cCell* a, cCell* b) {
    cCell* rootOfB = RootOf(b);
    RootOf(a)->parent = rootOfB;
}

int LiteralKruskal(cMaze& maze) {
    const std::uint32_t cc = maze.columnCount;
    const std::uint32_t rc = maze.rowCount;
    std::list<cEdge> edges;
    std::int32_t remaining = 0;
    for (std::uint32_t x = 1; x < cc - 1; ++x) {
        for (std::uint32_t y = 1; y < rc - 1; ++y) {
            edges.push_back({x, y, kEdgeEast});
            edges.push_back({x, y, kEdgeSouth});
            ++remaining;
        }
    }
    for (std::uint32_t y = 1; y < rc - 1; ++y) {
        edges.push_back({cc - 1, y, kEdgeSouth});
        ++remaining;
    }
    for (std::uint32_t x = 1; x < cc - 1; ++x) {
        edges.push_back({x, rc - 1, kEdgeEast});
        ++remaining;
    }
    while (remaining > 0) {
        if (edges.empty()) {
            return 0;
        }
        const auto picked = LiteralPick(edges);
        const cEdge e = *picked;
        const bool east = e.orientation == kEdgeEast;
        cCell* a = &maze.columns[e.x][e.y];
        cCell* b = east ? &maze.columns[e.x + 1][e.y] : &maze.columns[e.x][e.y + 1];
        if (RootOf(a) != RootOf(b)) {
            Join(a, b);
            a->ClearWalls(east ? WALL_EAST : WALL_SOUTH);
            b->ClearWalls(east ? WALL_WEST : WALL_NORTH);
            --remaining;
        }
        edges.erase(picked);
    }
    return 1;
}

struct cKeyOrder {
    bool operator()(const cPosition& a, const cPosition& b) const {
        return a.x * 64u + a.y < b.x * 64u + b.y;
    }
};

int LiteralPrim(cMaze& maze) {
    using cSet = std::set<cPosition, cKeyOrder>;
    const std::uint32_t cc = maze.columnCount;
    const std::uint32_t rc = maze.rowCount;
    cSet inMaze, frontier, unreached;
    for (std::uint32_t x = 1; x < cc; ++x) {
        for (std::uint32_t y = 1; y < rc; ++y) {
            unreached.insert({x, y});
        }
    }
    auto neighbours = [&](const cPosition& p) {
        std::vector<std::pair<int, cPosition>> out;
        if (p.x < cc - 1) {
            out.push_back({0, {p.x + 1, p.y}});
        }
        if (p.y < rc - 1) {
            out.push_back({1, {p.x, p.y + 1}});
        }
        if (p.x > 1) {
            out.push_back({2, {p.x - 1, p.y}});
        }
        if (p.y > 1) {
            out.push_back({3, {p.x, p.y - 1}});
        }
        return out;
    };
    auto picked = LiteralPick(unreached);
    cPosition position = *picked;
    inMaze.insert(position);
    unreached.erase(picked);
    for (const auto& [d, q] : neighbours(position)) {
        unreached.erase(q);
        frontier.insert(q);
    }
    while (!frontier.empty()) {
        picked = LiteralPick(frontier);
        position = *picked;
        inMaze.insert(position);
        frontier.erase(picked);
        bool joined[4] = {};
        for (const auto& [d, q] : neighbours(position)) {
            if (unreached.erase(q) == 1) {
                frontier.insert(q);
            }
        }
        for (const auto& [d, q] : neighbours(position)) {
            joined[d] = inMaze.count(q) == 1;
        }
        int d = static_cast<int>(RandomUnit() * 4.0);
        while (!joined[d]) {
            d = (d + 1) % 4;
        }
        cCell& here = maze.columns[position.x][position.y];
        switch (d) {
        case 0:
            here.ClearWalls(WALL_EAST);
            maze.columns[position.x + 1][position.y].ClearWalls(WALL_WEST);
            break;
        case 1:
            here.ClearWalls(WALL_SOUTH);
            maze.columns[position.x][position.y + 1].ClearWalls(WALL_NORTH);
            break;
        case 2:
            here.ClearWalls(WALL_WEST);
            maze.columns[position.x - 1][position.y].ClearWalls(WALL_EAST);
            break;
        default:
            here.ClearWalls(WALL_NORTH);
            maze.columns[position.x][position.y - 1].ClearWalls(WALL_SOUTH);
            break;
        }
    }
    return 1;
}

// Each cell's parent link as the slot x * rowCount + y of the cell it points to: Kruskal keeps
// its connectivity apart from the links, yet must leave the links the literal unions make.
std::vector<std::uint32_t> ParentSlots(const cMaze& maze) {
    const std::less<const cCell*> before;
    std::vector<std::pair<const cCell*, std::uint32_t>> columns;
    for (std::uint32_t x = 0; x < maze.columnCount; ++x) {
        columns.emplace_back(&maze.columns[x][0], x);
    }
    std::sort(columns.begin(), columns.end(),
              [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    std::vector<std::uint32_t> out;
    for (std::uint32_t x = 0; x < maze.columnCount; ++x) {
        for (std::uint32_t y = 0; y < maze.rowCount; ++y) {
            const cCell* parent = maze.columns[x][y].parent;
            auto column =
                std::upper_bound(columns.begin(), columns.end(), parent,
                                 [&](const cCell* p, const auto& c) { return before(p, c.first); });
            if (column == columns.begin() || !before(parent, (column - 1)->first + maze.rowCount)) {
                out.push_back(UINT32_MAX);
                continue;
            }
            --column;
            out.push_back(column->second * maze.rowCount +
                          static_cast<std::uint32_t>(parent - column->first));
        }
    }
    return out;
}

struct cRun {
    std::vector<std::uint32_t> flags;
    std::vector<std::uint32_t> parents;
    std::uint64_t draws = 0;
    int result = -1;
};

// One width per test, so that the widths run side by side; every height and two seeds each.
class LiteralGeneratorsTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LiteralGeneratorsTest, RankedPicksBuildTheMazesOfTheLiteralRules) {
    const std::uint32_t width = GetParam();
    struct Generator {
        const char* name;
        int index;
        int (*literal)(cMaze&);
    };
    const Generator generators[] = {{"Prim", 3, LiteralPrim}, {"Kruskal", 4, LiteralKruskal}};
    cMaze maze;
    for (std::uint32_t height = 1; height <= kLargest; ++height) {
        for (std::uint32_t round = 0; round < 2; ++round) {
            const std::uint32_t seed = (width * 1000u + height) * 2u + round;
            for (const Generator& g : generators) {
                auto run = [&](bool literal) {
                    cRun out;
                    maze.Resize(width + 1, height + 1);
                    SeedRandomWith(seed);
                    out.result = literal ? g.literal(maze) : (maze.Generate(g.index) ? 1 : 0);
                    out.flags = maze_checks::Flags(maze);
                    out.parents = ParentSlots(maze);
                    out.draws = RandomDrawCount();
                    return out;
                };
                const cRun fast = run(false);
                const cRun literal = run(true);
                ASSERT_EQ(fast.result, literal.result) << g.name << " " << width << "x" << height;
                ASSERT_EQ(fast.draws, literal.draws) << g.name << " " << width << "x" << height;
                ASSERT_EQ(fast.flags, literal.flags)
                    << g.name << " " << width << "x" << height << " seed " << seed;
                ASSERT_EQ(fast.parents, literal.parents)
                    << g.name << " " << width << "x" << height << " seed " << seed;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWidth, LiteralGeneratorsTest, ::testing::Range(1u, kLargest + 1));

} // namespace
