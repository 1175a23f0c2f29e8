// Prim generator: grows the maze from a random cell, joining one frontier cell at a time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "generators/algorithm.h"
#include "generators/ranked_set.h"
#include "model/position.h"

class cAlgorithmPrim : public cAlgorithm {
public:
    enum cPlace : std::uint8_t { kUnreached, kInFrontier, kInMaze };

    // Exists only during a run.
    std::unique_ptr<cPosition> position;
    // Which of the three sets each cell is in, by its slot x * rowCount + y. Slots run column by
    // column and down each column, which is the sets' order, so the frontier can be kept as a
    // ranked set of slots and picked from by rank. Empty between runs.
    std::vector<cPlace> place;
    cRankedSet frontier;

    int Generate() override;

private:
    // Which of the four neighbours of p lie inside the playable area.
    std::array<bool, 4> Existing(const cPosition& p) const;
    std::uint32_t Slot(const cPosition& p) const { return p.x * rowCount + p.y; }
    // Joins position to the maze and moves its unreached neighbours into the frontier.
    std::array<bool, 4> Join();
};
