// Picks from a ranked set drawn a few turns before their use, so that the memory each will touch
// can be asked for early. The draws keep their order, and each pick is told by its rank among
// the members left once the picks before it are erased: it takes what it would take if drawn at
// its own turn.
#pragma once

#include <array>
#include <cstdint>

#include "generators/ranked_set.h"

class cPicksAhead {
public:
    static constexpr std::uint32_t kDepth = 3;

    void Clear() { count = 0; }
    std::uint32_t Count() const { return count; }
    // The place of the pick for the turn after the next i turns.
    std::uint32_t Place(std::uint32_t i) const { return picks[i].place; }
    // Draws the pick for the turn after all pending ones (two draws); set holds every pending
    // pick and at least one member more. Returns its place.
    std::uint32_t Draw(const cRankedSet& set);
    // Forgets the oldest pick once the caller has erased it from the set.
    void PopFront();

private:
    struct cPick {
        std::uint32_t place;
        // Among all members of the set, pending picks included.
        std::uint32_t rank;
    };
    std::array<cPick, kDepth> picks{};
    std::uint32_t count = 0;
};
