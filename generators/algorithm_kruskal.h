// Kruskal generator: examines the inner walls in end-biased random order, opening a wall whenever
// the cells on its two sides are not yet connected.
#pragma once

#include <cstdint>
#include <vector>

#include "generators/algorithm.h"
#include "generators/cell_components.h"
#include "generators/edge.h"
#include "generators/ranked_set.h"

class cAlgorithmKruskal : public cAlgorithm {
public:
    // Every inner wall in the order the list is built, which shapes the mazes since the pick
    // favours the ends of the list.
    std::vector<cEdge> edges;
    // The walls not yet examined, by their place in edges. Refilled at the start of a run, not
    // emptied at its end: unexamined walls stay until the next run.
    cRankedSet listed;
    // The place in edges of the wall taken by the last pick.
    std::uint32_t picked = 0;

    int Generate() override;
    // The walls not yet examined, front to back.
    std::vector<cEdge> ListedEdges() const;

private:
    void BuildList();

    cCellComponents components;
};
