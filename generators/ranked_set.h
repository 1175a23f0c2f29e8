// A set of the positions 0 ... capacity - 1 kept in their natural order that finds its k-th member
// in logarithmic time: a Fenwick tree of member counts. The Prim and Kruskal generators pick by
// rank, so a pick costs the same at any size instead of a walk along half the container.
#pragma once

#include <cstdint>
#include <vector>

class cRankedSet {
public:
    // Empties the set over positions 0 ... capacity - 1, or fills it with all of them.
    void Reset(std::uint32_t capacity, bool full);
    // Both take a position the caller knows to be outside (Insert) or inside (Erase) the set.
    void Insert(std::uint32_t position);
    void Erase(std::uint32_t position);
    bool Contains(std::uint32_t position) const { return member[position] != 0; }
    std::uint32_t Size() const { return size; }
    bool Empty() const { return size == 0; }
    // The member with rank members before it; rank must be below Size().
    std::uint32_t Select(std::uint32_t rank) const;

private:
    void Add(std::uint32_t position, std::int32_t delta);

    // tree[i] counts the members among positions i - lowbit(i) ... i - 1 (1-based nodes).
    std::vector<std::uint32_t> tree;
    std::vector<std::uint8_t> member;
    std::uint32_t size = 0;
    std::uint32_t topStep = 0;
};
