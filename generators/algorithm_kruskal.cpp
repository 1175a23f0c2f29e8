#include "generators/algorithm_kruskal.h"

#include "generators/pick_element.h"

// The list: for each cell off the last column and row, column by column, its east then its
// south wall; then the south walls of the last column; then the east walls of the last row.
// This order shapes the mazes, since the pick favours the ends of the list.
cEdge cAlgorithmKruskal::EdgeAt(std::uint32_t place) const {
    const std::uint32_t innerRows = listRows - 2;
    const std::uint32_t pairs = (listColumns - 2) * innerRows;
    if (place < 2 * pairs) {
        const std::uint32_t cell = place / 2;
        return {cell / innerRows + 1, cell % innerRows + 1,
                place % 2 == 0 ? kEdgeEast : kEdgeSouth};
    }
    place -= 2 * pairs;
    if (place < innerRows) {
        return {listColumns - 1, place + 1, kEdgeSouth};
    }
    return {place - innerRows + 1, listRows - 1, kEdgeEast};
}

int cAlgorithmKruskal::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    listColumns = columnCount;
    listRows = rowCount;
    const std::uint32_t width = columnCount - 1;
    const std::uint32_t height = rowCount - 1;
    listed.Reset(2 * width * height - width - height, true);
    // One wall to open for every playable cell but one.
    auto remaining = static_cast<std::int32_t>(width * height - 1);
    components.Load(*grid, columnCount, rowCount);
    if (remaining <= 0) {
        return 1;
    }

    std::uint32_t rank = PickRank(listed.Size());
    picked = listed.Select(rank);
    for (;;) {
        const cEdge edge = EdgeAt(picked);
        // The next pick is drawn before this wall is looked at, so that its cells are on their
        // way from memory meanwhile; the draws keep their order, since looking draws nothing.
        // It is drawn only when there will surely be a next pick: with one wall left to open,
        // this one may be it.
        const bool ahead = remaining > 1 && listed.Size() > 1;
        std::uint32_t nextRank = 0;
        std::uint32_t nextPicked = 0;
        if (ahead) {
            // Ranks after this wall's erasure: those at or past it move down by one.
            nextRank = PickRank(listed.Size() - 1);
            nextPicked = listed.Select(nextRank < rank ? nextRank : nextRank + 1);
            Prefetch(EdgeAt(nextPicked));
        }

        const bool east = edge.orientation == kEdgeEast;
        const std::uint32_t bx = east ? edge.x + 1 : edge.x;
        const std::uint32_t by = east ? edge.y : edge.y + 1;
        const auto [setA, setB] =
            components.FindBoth(edge.x * rowCount + edge.y, bx * rowCount + by);
        if (setA != setB) {
            components.Union(setA, setB);
            Cell(edge.x, edge.y).ClearWalls(east ? WALL_EAST : WALL_SOUTH);
            Cell(bx, by).ClearWalls(east ? WALL_WEST : WALL_NORTH);
            --remaining;
        }
        listed.Erase(picked);
        if (remaining <= 0) {
            return 1;
        }
        if (ahead) {
            rank = nextRank;
            picked = nextPicked;
            continue;
        }
        // Only links left over from an earlier run on the same cells can exhaust the list first.
        if (listed.Empty()) {
            return 0;
        }
        rank = PickRank(listed.Size());
        picked = listed.Select(rank);
    }
}

void cAlgorithmKruskal::Prefetch(const cEdge& edge) const {
    const bool east = edge.orientation == kEdgeEast;
    const std::uint32_t bx = east ? edge.x + 1 : edge.x;
    const std::uint32_t by = east ? edge.y : edge.y + 1;
    components.Prefetch(edge.x * rowCount + edge.y);
    components.Prefetch(bx * rowCount + by);
    PrefetchMemory(&Cell(edge.x, edge.y));
    PrefetchMemory(&Cell(bx, by));
}

std::vector<cEdge> cAlgorithmKruskal::ListedEdges() const {
    std::vector<cEdge> out;
    for (std::uint32_t rank = 0; rank < listed.Size(); ++rank) {
        out.push_back(EdgeAt(listed.Select(rank)));
    }
    return out;
}
