// Kruskal generator: examines the inner walls in end-biased random order, opening a wall whenever
// the cells on its two sides are not yet connected.
#pragma once

#include <list>

#include "generators/algorithm.h"
#include "generators/edge.h"
#include "generators/union_find.h"

class cAlgorithmKruskal : public cAlgorithm {
public:
    cUnionFind unionFind;
    // Emptied at the start of a run, not at its end: unexamined walls stay until the next run.
    std::list<cEdge> edges;
    std::list<cEdge>::const_iterator picked;

    int Generate() override;
};
