#include "generators/cell_components.h"

#include <unordered_map>

void cCellComponents::Load(cGrid& cells, std::uint32_t columnCount, std::uint32_t rows) {
    grid = &cells;
    rowCount = rows;
    link.assign(static_cast<std::size_t>(columnCount) * rowCount, kRoot);
    chainLinks.clear();
    chainLinks.reserve(link.size());
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            if (cells[x][y].parent != &cells[x][y]) {
                LoadChains(columnCount);
                return;
            }
        }
    }
}

// Links left by an earlier run on the same cells: every cell joins the set of its chain's root.
void cCellComponents::LoadChains(std::uint32_t columnCount) {
    std::unordered_map<const cCell*, std::uint32_t> slotOf;
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            slotOf.emplace(&(*grid)[x][y], x * rowCount + y);
        }
    }
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            const cCell* top = &(*grid)[x][y];
            while (top->parent != top) {
                top = top->parent;
            }
            // A chain can only end outside the grid if someone linked cells by hand; such a
            // cell stays in a set of its own.
            const auto found = slotOf.find(top);
            const std::uint32_t slot = x * rowCount + y;
            if (found != slotOf.end() && found->second != slot) {
                Attach(slot, found->second);
            }
        }
    }
}

// Hangs a cell straight under the root of its chain, the representative of its set.
void cCellComponents::Attach(std::uint32_t slot, std::uint32_t representative) {
    link[slot] = representative;
}

std::uint32_t cCellComponents::Find(std::uint32_t slot) {
    while ((link[slot] & kRoot) == 0) {
        const std::uint32_t above = link[slot];
        if ((link[above] & kRoot) == 0) {
            link[slot] = link[above];
        }
        slot = above;
    }
    return slot;
}

std::pair<std::uint32_t, std::uint32_t> cCellComponents::FindBoth(std::uint32_t a,
                                                                  std::uint32_t b) {
    const std::uint32_t aboveA = link[a];
    const std::uint32_t aboveB = link[b];
    return {(aboveA & kRoot) != 0 ? a : Find(aboveA), (aboveB & kRoot) != 0 ? b : Find(aboveB)};
}

void cCellComponents::WriteLinks() {
    for (const auto& [from, to] : chainLinks) {
        CellAt(from).parent = &CellAt(to);
    }
    chainLinks.clear();
}

cCell& cCellComponents::CellAt(std::uint32_t slot) const {
    return (*grid)[slot / rowCount][slot % rowCount];
}

void cCellComponents::Union(std::uint32_t representativeA, std::uint32_t representativeB) {
    chainLinks.push_back({representativeA, representativeB});
    link[representativeA] = representativeB;
}
