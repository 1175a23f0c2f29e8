// Prim generator: grows the maze from a random cell, joining one frontier cell at a time.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <set>

#include "generators/algorithm.h"
#include "model/position.h"

class cAlgorithmPrim : public cAlgorithm {
public:
    // Ordered sets whose nodes come from the generator's own arena: a run makes a few hundred
    // nodes and drops them all at its end, and the general allocator would take much of its time.
    using cPositionSet = std::pmr::set<cPosition>;

private:
    // Room for every node of a run on the largest board; bigger boards spill to the heap.
    // Declared before the sets, which hand their nodes back to it.
    alignas(std::max_align_t) std::array<std::byte, 64 * 1024> arena;
    std::pmr::monotonic_buffer_resource pool{arena.data(), arena.size()};

public:
    // Exists only during a run.
    std::unique_ptr<cPosition> position;
    cPositionSet inMaze{&pool};
    cPositionSet frontier{&pool};
    cPositionSet unreached{&pool};
    cPositionSet::const_iterator picked;

    int Generate() override;

private:
    // Which of the four neighbours of p lie inside the playable area.
    std::array<bool, 4> Existing(const cPosition& p) const;
};
