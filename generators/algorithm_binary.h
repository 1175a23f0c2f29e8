// Binary-tree generator: every cell off the last row and column opens east or south.
#pragma once

#include "generators/algorithm.h"

class cAlgorithmBinary : public cAlgorithm {
public:
    int Generate() override;
};
