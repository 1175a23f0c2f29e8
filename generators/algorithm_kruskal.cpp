#include "generators/algorithm_kruskal.h"

#include <bit>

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
    const std::uint32_t walls = 2 * width * height - width - height;
    listed.Reset(walls, true);
    opened.assign((walls + 63) / 64, 0);
    // One wall to open for every playable cell but one.
    auto remaining = static_cast<std::int32_t>(width * height - 1);
    components.Load(*grid, columnCount, rowCount);

    while (remaining > 0) {
        // Only links left over from an earlier run on the same cells can exhaust the list first.
        if (listed.Empty()) {
            WriteOpenings();
            return 0;
        }
        picked = listed.Select(PickRank(listed.Size()));
        const cEdge edge = EdgeAt(picked);
        const bool east = edge.orientation == kEdgeEast;
        const std::uint32_t bx = east ? edge.x + 1 : edge.x;
        const std::uint32_t by = east ? edge.y : edge.y + 1;
        const auto [setA, setB] =
            components.FindBoth(edge.x * rowCount + edge.y, bx * rowCount + by);
        if (setA != setB) {
            components.Union(setA, setB);
            opened[picked / 64] |= std::uint64_t{1} << (picked % 64);
            --remaining;
        }
        listed.Erase(picked);
    }
    WriteOpenings();
    return 1;
}

// The walls opened and the links made go into the cells after the run, the walls in the list's
// order, which walks the cells column by column: clearing a wall bit and hanging a chain commute
// with everything else a run does, and nothing reads the cells meanwhile.
void cAlgorithmKruskal::WriteOpenings() {
    for (std::uint32_t word = 0; word < opened.size(); ++word) {
        for (std::uint64_t bits = opened[word]; bits != 0; bits &= bits - 1) {
            const cEdge edge =
                EdgeAt(word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits)));
            const bool east = edge.orientation == kEdgeEast;
            Cell(edge.x, edge.y).ClearWalls(east ? WALL_EAST : WALL_SOUTH);
            Cell(east ? edge.x + 1 : edge.x, east ? edge.y : edge.y + 1)
                .ClearWalls(east ? WALL_WEST : WALL_NORTH);
        }
    }
    components.WriteLinks();
}

std::vector<cEdge> cAlgorithmKruskal::ListedEdges() const {
    std::vector<cEdge> out;
    for (std::uint32_t rank = 0; rank < listed.Size(); ++rank) {
        out.push_back(EdgeAt(listed.Select(rank)));
    }
    return out;
}
