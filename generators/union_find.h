// Union-find over the cells' own parent links; a cell whose parent is itself is a root.
#pragma once

#include "model/cell.h"

class cUnionFind {
public:
    // No path compression: the links are left as they are.
    cCell* Find(cCell* cell) const;
    void Link(cCell* rootA, cCell* rootB) const;
    // Hangs the root of a under the root of b (no union by rank).
    void Union(cCell* a, cCell* b) const;
};
