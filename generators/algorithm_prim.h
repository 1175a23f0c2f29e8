// Prim generator: grows the maze from a random cell, joining one frontier cell at a time.
#pragma once

#include <array>
#include <memory>
#include <set>

#include "generators/algorithm.h"
#include "model/position.h"

class cAlgorithmPrim : public cAlgorithm {
public:
    using cPositionSet = std::set<cPosition>;

    // Exists only during a run.
    std::unique_ptr<cPosition> position;
    cPositionSet inMaze;
    cPositionSet frontier;
    cPositionSet unreached;
    cPositionSet::const_iterator picked;

    int Generate() override;

private:
    // Which of the four neighbours of p lie inside the playable area.
    std::array<bool, 4> Existing(const cPosition& p) const;
};
