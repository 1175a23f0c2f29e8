#include "generators/ranked_set.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>

namespace {

constexpr std::uint64_t kByteOnes = 0x0101010101010101u;
constexpr std::uint64_t kByteHighs = 0x8080808080808080u;

std::uint32_t LowBit(std::uint32_t i) {
    return i & (~i + 1);
}

// The bits set in each byte of a word, byte by byte; without a library call on processors
// without a counting instruction.
std::uint64_t ByteCounts(std::uint64_t word) {
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    return (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
}

std::uint32_t CountBits(std::uint64_t word) {
    return static_cast<std::uint32_t>((ByteCounts(word) * kByteOnes) >> 56);
}

// kInByte[b][r]: the position of the set bit of b with r set bits below it.
constexpr auto kInByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t rank = 0;
        for (std::uint8_t bit = 0; bit < 8; ++bit) {
            if ((b >> bit & 1u) != 0) {
                table[b][rank++] = bit;
            }
        }
    }
    return table;
}();

// The position of the set bit of word with rank set bits below it; rank is below the word's
// count. Without branches: the byte comes from comparing all running byte counts with rank at
// once, the bit from a table.
std::uint32_t SelectInWord(std::uint64_t word, std::uint32_t rank) {
    const std::uint64_t running = ByteCounts(word) * kByteOnes;
    // Each byte holds at most 64 | 0x80, so the subtraction borrows across no byte; a high bit
    // stays set where the running count is above rank.
    const std::uint64_t above = ((running | kByteHighs) - (rank + 1) * kByteOnes) & kByteHighs;
    const auto shift = static_cast<std::uint32_t>(std::countr_zero(above)) & ~7u;
    const auto before = static_cast<std::uint32_t>(((running << 8) >> shift) & 0xFFu);
    return shift + kInByte[(word >> shift) & 0xFFu][rank - before];
}

} // namespace

void cRankedSet::Reset(std::uint32_t capacity, bool full) {
    const std::uint32_t wordCount = (capacity + 63) / 64;
    blockCount = (wordCount + kWordsPerBlock - 1) / kWordsPerBlock;
    words.assign(static_cast<std::size_t>(blockCount) * kWordsPerBlock, 0);
    if (full) {
        std::fill(words.begin(), words.begin() + wordCount, ~std::uint64_t{0});
        if (capacity % 64 != 0) {
            words[wordCount - 1] = (std::uint64_t{1} << (capacity % 64)) - 1;
        }
    }
    topStep = blockCount == 0 ? 0 : std::bit_floor(blockCount);
    // Nodes past the last block count more than any rank, so the descent in Select never takes
    // them and needs no bound test.
    tree.assign(2 * static_cast<std::size_t>(topStep) + 1, UINT32_MAX);
    std::fill(tree.begin(), tree.begin() + blockCount + 1, 0u);
    size = full ? capacity : 0;
    if (full) {
        // Builds the counts bottom up: each node passes its total to its parent.
        for (std::uint32_t i = 1; i <= blockCount; ++i) {
            for (std::uint32_t w = 0; w < kWordsPerBlock; ++w) {
                tree[i] += CountBits(words[(i - 1) * kWordsPerBlock + w]);
            }
            const std::uint32_t parent = i + LowBit(i);
            if (parent <= blockCount) {
                tree[parent] += tree[i];
            }
        }
    }
}

void cRankedSet::Add(std::uint32_t block, std::int32_t delta) {
    for (std::uint32_t i = block + 1; i <= blockCount; i += LowBit(i)) {
        tree[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(tree[i]) + delta);
    }
}

void cRankedSet::Insert(std::uint32_t position) {
    words[position / 64] |= std::uint64_t{1} << (position % 64);
    ++size;
    Add(position / 64 / kWordsPerBlock, 1);
}

void cRankedSet::Erase(std::uint32_t position) {
    words[position / 64] &= ~(std::uint64_t{1} << (position % 64));
    --size;
    Add(position / 64 / kWordsPerBlock, -1);
}

std::uint32_t cRankedSet::Select(std::uint32_t rank) const {
    // Descends to the last node whose prefix holds no more than rank members: the member wanted
    // is in the block after it. Which way each step goes is a coin toss, so the steps are taken
    // by masks rather than by branches, here and in the block.
    std::uint32_t node = 0;
    std::uint32_t remaining = rank;
    for (std::uint32_t step = topStep; step != 0; step >>= 1) {
        const std::uint32_t count = tree[node + step];
        const std::uint32_t onward = 0u - static_cast<std::uint32_t>(count <= remaining);
        node += step & onward;
        remaining -= count & onward;
    }
    const std::uint64_t* block = &words[static_cast<std::size_t>(node) * kWordsPerBlock];
    std::uint32_t word = 0;
    std::uint32_t searching = ~0u;
    for (std::uint32_t w = 0; w < kWordsPerBlock; ++w) {
        const std::uint32_t count = CountBits(block[w]);
        const std::uint32_t past =
            searching & (0u - static_cast<std::uint32_t>(count <= remaining));
        remaining -= count & past;
        word += past & 1u;
        searching = past;
    }
    return (node * kWordsPerBlock + word) * 64 + SelectInWord(block[word], remaining);
}
