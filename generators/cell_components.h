// The connectivity of a board's cells, kept beside the cells' own parent links. Find on those
// links walks a chain without compression, which grows with the board; here every set is found
// by union by size and path halving, and remembers which cell is its root in the links, so that
// a union still links exactly the cells cUnionFind::Union would link.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "generators/prefetch.h"
#include "model/maze.h"

class cCellComponents {
public:
    // Cells are named by their slot x * rowCount + y. Takes the links as they stand: on a fresh
    // grid every cell is its own root.
    void Load(cGrid& cells, std::uint32_t columnCount, std::uint32_t rows);
    // The representative of the cell's set: two cells are connected when theirs are the same.
    std::uint32_t Find(std::uint32_t slot);
    // Both representatives; the two cells' first links are read together, so that on a large
    // board the two cache misses overlap.
    std::pair<std::uint32_t, std::uint32_t> FindBoth(std::uint32_t a, std::uint32_t b);
    // Joins two sets by their representatives as cUnionFind::Union(a, b) joins the chains of a
    // cell a of the first and a cell b of the second: the root cell of a's chain is hung under
    // that of b's.
    void Union(std::uint32_t representativeA, std::uint32_t representativeB);
    // Asks for the cell's link ahead of a find.
    void Prefetch(std::uint32_t slot) const { PrefetchMemory(&link[slot]); }

private:
    void LoadChains(std::uint32_t columnCount);
    cCell& CellAt(std::uint32_t slot) const;
    void Attach(std::uint32_t slot, std::uint32_t representative);

    // A cell's link toward its representative, or for a representative kRoot with the size of
    // its set: a find reads one word per cell, and a large board takes as few bytes as can be.
    static constexpr std::uint32_t kRoot = 0x80000000u;
    std::vector<std::uint32_t> link;
    // For a representative of a set of more than one cell, the slot of the cell at the top of
    // the set's chain of links; a single cell is the top of its own.
    std::vector<std::uint32_t> chainTop;
    cGrid* grid = nullptr;
    std::uint32_t rowCount = 0;
};
