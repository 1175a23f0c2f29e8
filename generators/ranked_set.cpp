#include "generators/ranked_set.h"

#include <bit>

void cRankedSet::Reset(std::uint32_t capacity, bool full) {
    tree.assign(static_cast<std::size_t>(capacity) + 1, 0);
    member.assign(capacity, full ? 1 : 0);
    size = full ? capacity : 0;
    topStep = capacity == 0 ? 0 : std::bit_floor(capacity);
    if (full) {
        // Every node of a full set counts the whole span it covers.
        for (std::uint32_t i = 1; i <= capacity; ++i) {
            tree[i] = i & (~i + 1);
        }
    }
}

void cRankedSet::Add(std::uint32_t position, std::int32_t delta) {
    const auto n = static_cast<std::uint32_t>(tree.size() - 1);
    for (std::uint32_t i = position + 1; i <= n; i += i & (~i + 1)) {
        tree[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(tree[i]) + delta);
    }
}

void cRankedSet::Insert(std::uint32_t position) {
    member[position] = 1;
    ++size;
    Add(position, 1);
}

void cRankedSet::Erase(std::uint32_t position) {
    member[position] = 0;
    --size;
    Add(position, -1);
}

std::uint32_t cRankedSet::Select(std::uint32_t rank) const {
    // Descends to the last node whose prefix holds no more than rank members; the next position
    // is the member wanted.
    const auto n = static_cast<std::uint32_t>(tree.size() - 1);
    std::uint32_t node = 0;
    std::uint32_t before = rank + 1;
    for (std::uint32_t step = topStep; step != 0; step >>= 1) {
        const std::uint32_t next = node + step;
        if (next <= n && tree[next] < before) {
            node = next;
            before -= tree[next];
        }
    }
    return node;
}
