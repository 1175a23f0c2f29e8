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
    // The walls not yet examined, by their place in the list of all inner walls as a run builds
    // it. Refilled at the start of a run, not emptied at its end: unexamined walls stay until the
    // next run.
    cRankedSet listed;
    // The place in the list of the wall taken by the last pick.
    std::uint32_t picked = 0;

    int Generate() override;
    // The walls not yet examined, front to back.
    std::vector<cEdge> ListedEdges() const;

private:
    // The wall at a place in the list of the last run. The list's order is a formula of the
    // counts, so the walls themselves need not be stored.
    cEdge EdgeAt(std::uint32_t place) const;
    void WriteOpenings();

    // The counts the list was built for.
    std::uint32_t listColumns = 0;
    std::uint32_t listRows = 0;
    cCellComponents components;
    // The walls opened by this run, one bit for each place in the list.
    std::vector<std::uint64_t> opened;
};
