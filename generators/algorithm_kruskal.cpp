#include "generators/algorithm_kruskal.h"

#include "generators/pick_element.h"

int cAlgorithmKruskal::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    std::int32_t remaining = 0;
    edges.clear();
    // This order shapes the mazes, since the pick favours the ends of the list.
    for (std::uint32_t x = 1; x < columnCount - 1; ++x) {
        for (std::uint32_t y = 1; y < rowCount - 1; ++y) {
            edges.push_back({x, y, kEdgeEast});
            edges.push_back({x, y, kEdgeSouth});
            ++remaining;
        }
    }
    for (std::uint32_t y = 1; y < rowCount - 1; ++y) {
        edges.push_back({columnCount - 1, y, kEdgeSouth});
        ++remaining;
    }
    for (std::uint32_t x = 1; x < columnCount - 1; ++x) {
        edges.push_back({x, rowCount - 1, kEdgeEast});
        ++remaining;
    }

    while (remaining > 0) {
        // Only links left over from an earlier run on the same cells can exhaust the list first.
        if (edges.empty()) {
            return 0;
        }
        PickElement(edges, picked);
        const cEdge edge = *picked;
        cCell* a = &Cell(edge.x, edge.y);
        const bool east = edge.orientation == kEdgeEast;
        cCell* b = east ? &Cell(edge.x + 1, edge.y) : &Cell(edge.x, edge.y + 1);
        cCell* rootA = unionFind.Find(a);
        if (rootA != unionFind.Find(b)) {
            unionFind.Union(a, b);
            a->ClearWalls(east ? WALL_EAST : WALL_SOUTH);
            b->ClearWalls(east ? WALL_WEST : WALL_NORTH);
            --remaining;
        }
        edges.erase(picked);
    }
    return 1;
}
