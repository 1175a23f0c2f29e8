#include "generators/ranked_set.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

namespace {

std::uint32_t LowBit(std::uint32_t i) {
    return i & (~i + 1);
}

// Counts bits without a library call on processors without a counting instruction.
std::uint32_t CountBits(std::uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::uint32_t>((word * 0x0101010101010101u) >> 56);
}

// The position of the set bit with rank bits set below it.
std::uint32_t SelectInWord(std::uint64_t word, std::uint32_t rank) {
    std::uint32_t base = 0;
    for (;;) {
        const auto inByte = CountBits(word & 0xFFu);
        if (rank < inByte) {
            break;
        }
        rank -= inByte;
        word >>= 8;
        base += 8;
    }
    for (; rank > 0; --rank) {
        word &= word - 1;
    }
    return base + static_cast<std::uint32_t>(std::countr_zero(word));
}

} // namespace

void cRankedSet::Reset(std::uint32_t capacity, bool full) {
    const std::uint32_t wordCount = (capacity + 63) / 64;
    words.assign(wordCount, full ? ~std::uint64_t{0} : 0);
    if (full && capacity % 64 != 0) {
        words.back() = (std::uint64_t{1} << (capacity % 64)) - 1;
    }
    topStep = wordCount == 0 ? 0 : std::bit_floor(wordCount);
    // Nodes past the last word count more than any rank, so the descent in Select never takes
    // them and needs no bound test.
    tree.assign(2 * static_cast<std::size_t>(topStep) + 1, UINT32_MAX);
    std::fill(tree.begin(), tree.begin() + wordCount + 1, 0u);
    size = full ? capacity : 0;
    if (full) {
        // Builds the counts bottom up: each node passes its total to its parent.
        for (std::uint32_t i = 1; i <= wordCount; ++i) {
            tree[i] += CountBits(words[i - 1]);
            const std::uint32_t parent = i + LowBit(i);
            if (parent <= wordCount) {
                tree[parent] += tree[i];
            }
        }
    }
}

void cRankedSet::Add(std::uint32_t word, std::int32_t delta) {
    const auto n = static_cast<std::uint32_t>(words.size());
    for (std::uint32_t i = word + 1; i <= n; i += LowBit(i)) {
        tree[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(tree[i]) + delta);
    }
}

void cRankedSet::Insert(std::uint32_t position) {
    words[position / 64] |= std::uint64_t{1} << (position % 64);
    ++size;
    Add(position / 64, 1);
}

void cRankedSet::Erase(std::uint32_t position) {
    words[position / 64] &= ~(std::uint64_t{1} << (position % 64));
    --size;
    Add(position / 64, -1);
}

std::uint32_t cRankedSet::Select(std::uint32_t rank) const {
    // Descends to the last node whose prefix holds no more than rank members: the member wanted
    // is in the word after it.
    // Written without branches: which way the descent goes is a coin toss at every level.
    std::uint32_t node = 0;
    std::uint32_t remaining = rank;
    for (std::uint32_t step = topStep; step != 0; step >>= 1) {
        const std::uint32_t next = node + step;
        const std::uint32_t count = tree[next];
        const bool onward = count <= remaining;
        node = onward ? next : node;
        remaining -= onward ? count : 0;
    }
    return node * 64 + SelectInWord(words[node], remaining);
}
