// Depth-first generator: a random walk that carves into untouched cells and backs up at dead ends.
#pragma once

#include <stack>

#include "generators/algorithm.h"
#include "model/position.h"

class cAlgorithmDFS : public cAlgorithm {
public:
    cPosition position;
    // The way back to the start, most recent cell on top; never emptied between runs.
    std::stack<cPosition> trail;

    int Generate() override;
};
