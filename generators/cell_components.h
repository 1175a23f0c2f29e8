// The connectivity of a board's cells, kept beside the cells' own parent links. Find on those
// links walks a chain without compression, which grows with the board; here every set is found
// by union by size and path halving, and remembers which cell is its root in the links, so that
// a union still links exactly the cells cUnionFind::Union would link.
#pragma once

#include <cstdint>
#include <vector>

#include "model/maze.h"

class cCellComponents {
public:
    // Cells are named by their slot x * rowCount + y. Takes the links as they stand: on a fresh
    // grid every cell is its own root.
    void Load(cGrid& grid, std::uint32_t columnCount, std::uint32_t rowCount);
    bool Connected(std::uint32_t a, std::uint32_t b);
    // As cUnionFind::Union(a, b): the root cell of a's chain is hung under that of b's.
    void Union(std::uint32_t a, std::uint32_t b);

private:
    std::uint32_t Find(std::uint32_t slot);
    void LoadChains(cGrid& grid, std::uint32_t columnCount, std::uint32_t rowCount);

    std::vector<std::uint32_t> parent;
    std::vector<std::uint32_t> size;
    // For the representative of each set, the cell at the top of its chain of links.
    std::vector<cCell*> rootCell;
};
