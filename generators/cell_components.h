// The connectivity of a board's cells, kept beside the cells' own parent links. Find on those
// links walks a chain without compression, which grows with the board. Here each set's
// representative is the root of its chain in the links, so a union links exactly the cells
// cUnionFind::Union would link, and finds halve their paths as they go, which keeps them short
// without any count per set: a large board needs one word per cell and no more.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
    // cell a of the first and a cell b of the second: the root of a's chain, representativeA,
    // is to be hung under that of b's. The cells themselves are written by WriteLinks.
    void Union(std::uint32_t representativeA, std::uint32_t representativeB);
    // Writes the links of every Union since Load into the cells. They are kept apart until then
    // because nothing reads them meanwhile, and on a large board writing them one at a time
    // waits on memory at every union; a cell's link is written at most once (only a chain's top
    // is ever hung), so their order does not matter.
    void WriteLinks();

private:
    void LoadChains(std::uint32_t columnCount);
    cCell& CellAt(std::uint32_t slot) const;
    void Attach(std::uint32_t slot, std::uint32_t representative);

    // A cell's link toward its representative, or kRoot for a representative.
    static constexpr std::uint32_t kRoot = 0x80000000u;
    std::vector<std::uint32_t> link;
    // The unions' links not yet written: the slot of a chain's root, then of the root it goes
    // under.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chainLinks;
    cGrid* grid = nullptr;
    std::uint32_t rowCount = 0;
};
