#include "generators/cell_components.h"

#include <numeric>
#include <unordered_map>

void cCellComponents::Load(cGrid& grid, std::uint32_t columnCount, std::uint32_t rowCount) {
    const std::size_t cells = static_cast<std::size_t>(columnCount) * rowCount;
    parent.resize(cells);
    std::iota(parent.begin(), parent.end(), 0u);
    size.assign(cells, 1);
    rootCell.resize(cells);
    bool fresh = true;
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            cCell& cell = grid[x][y];
            rootCell[static_cast<std::size_t>(x) * rowCount + y] = &cell;
            fresh = fresh && cell.parent == &cell;
        }
    }
    if (!fresh) {
        LoadChains(grid, columnCount, rowCount);
    }
}

// Links left by an earlier run on the same cells: every cell joins the set of its chain's root.
void cCellComponents::LoadChains(cGrid& grid, std::uint32_t columnCount, std::uint32_t rowCount) {
    std::unordered_map<const cCell*, std::uint32_t> slotOf;
    for (std::uint32_t slot = 0; slot < parent.size(); ++slot) {
        slotOf.emplace(rootCell[slot], slot);
    }
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            const cCell* top = &grid[x][y];
            while (top->parent != top) {
                top = top->parent;
            }
            // A chain can only end outside the grid if someone linked cells by hand; such a
            // cell stays in a set of its own.
            const auto found = slotOf.find(top);
            if (found != slotOf.end()) {
                const std::uint32_t slot = x * rowCount + y;
                const std::uint32_t root = Find(found->second);
                if (Find(slot) != root) {
                    parent[Find(slot)] = root;
                    size[root] += size[slot];
                }
            }
        }
    }
}

std::uint32_t cCellComponents::Find(std::uint32_t slot) {
    while (parent[slot] != slot) {
        parent[slot] = parent[parent[slot]];
        slot = parent[slot];
    }
    return slot;
}

bool cCellComponents::Connected(std::uint32_t a, std::uint32_t b) {
    return Find(a) == Find(b);
}

void cCellComponents::Union(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t rootA = Find(a);
    const std::uint32_t rootB = Find(b);
    cCell* const chainTop = rootCell[rootB];
    rootCell[rootA]->parent = chainTop;
    if (size[rootA] < size[rootB]) {
        parent[rootA] = rootB;
        size[rootB] += size[rootA];
    } else {
        parent[rootB] = rootA;
        size[rootA] += size[rootB];
        rootCell[rootA] = chainTop;
    }
}
