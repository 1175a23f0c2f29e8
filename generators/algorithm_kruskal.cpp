#include "generators/algorithm_kruskal.h"

#include "generators/pick_element.h"

void cAlgorithmKruskal::BuildList() {
    edges.clear();
    edges.reserve(2 * static_cast<std::size_t>(columnCount) * rowCount);
    for (std::uint32_t x = 1; x < columnCount - 1; ++x) {
        for (std::uint32_t y = 1; y < rowCount - 1; ++y) {
            edges.push_back({x, y, kEdgeEast});
            edges.push_back({x, y, kEdgeSouth});
        }
    }
    for (std::uint32_t y = 1; y < rowCount - 1; ++y) {
        edges.push_back({columnCount - 1, y, kEdgeSouth});
    }
    for (std::uint32_t x = 1; x < columnCount - 1; ++x) {
        edges.push_back({x, rowCount - 1, kEdgeEast});
    }
    listed.Reset(static_cast<std::uint32_t>(edges.size()), true);
}

int cAlgorithmKruskal::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    BuildList();
    // One wall to open for every playable cell but one.
    std::int32_t remaining = static_cast<std::int32_t>((columnCount - 1) * (rowCount - 1) - 1);
    components.Load(*grid, columnCount, rowCount);
    auto slot = [this](std::uint32_t x, std::uint32_t y) { return x * rowCount + y; };

    while (remaining > 0) {
        // Only links left over from an earlier run on the same cells can exhaust the list first.
        if (listed.Empty()) {
            return 0;
        }
        picked = listed.Select(PickRank(listed.Size()));
        const cEdge edge = edges[picked];
        const bool east = edge.orientation == kEdgeEast;
        const std::uint32_t bx = east ? edge.x + 1 : edge.x;
        const std::uint32_t by = east ? edge.y : edge.y + 1;
        if (!components.Connected(slot(edge.x, edge.y), slot(bx, by))) {
            components.Union(slot(edge.x, edge.y), slot(bx, by));
            Cell(edge.x, edge.y).ClearWalls(east ? WALL_EAST : WALL_SOUTH);
            Cell(bx, by).ClearWalls(east ? WALL_WEST : WALL_NORTH);
            --remaining;
        }
        listed.Erase(picked);
    }
    return 1;
}

std::vector<cEdge> cAlgorithmKruskal::ListedEdges() const {
    std::vector<cEdge> out;
    for (std::uint32_t i = 0; i < edges.size(); ++i) {
        if (listed.Contains(i)) {
            out.push_back(edges[i]);
        }
    }
    return out;
}
