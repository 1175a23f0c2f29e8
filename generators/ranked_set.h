// A set of the positions 0 ... capacity - 1 kept in their natural order that finds its k-th member
// in logarithmic time. The Prim and Kruskal generators pick by rank, so a pick costs about the
// same at any size instead of a walk along half the container.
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
    bool Contains(std::uint32_t position) const {
        return (words[position / 64] >> (position % 64) & 1u) != 0;
    }
    std::uint32_t Size() const { return size; }
    bool Empty() const { return size == 0; }
    // The member with rank members before it; rank must be below Size().
    std::uint32_t Select(std::uint32_t rank) const;

private:
    // A block of words is one cache line of bits; the tree counts members block by block.
    static constexpr std::uint32_t kWordsPerBlock = 8;

    void Add(std::uint32_t block, std::int32_t delta);

    // One bit per position, padded with clear words to whole blocks. A Fenwick tree over the
    // blocks is small enough to stay in the nearest cache while a pick touches one line of bits.
    std::vector<std::uint64_t> words;
    // tree[i] counts the members of blocks i - lowbit(i) ... i - 1 (1-based nodes).
    std::vector<std::uint32_t> tree;
    std::uint32_t blockCount = 0;
    std::uint32_t size = 0;
    std::uint32_t topStep = 0;
};
