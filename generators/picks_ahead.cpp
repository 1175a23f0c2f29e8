#include "generators/picks_ahead.h"

#include "generators/pick_element.h"

std::uint32_t cPicksAhead::Draw(const cRankedSet& set) {
    // The pending ranks in ascending order, by insertion: there are at most a few.
    std::array<std::uint32_t, kDepth> taken{};
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t j = i;
        for (; j > 0 && taken[j - 1] > picks[i].rank; --j) {
            taken[j] = taken[j - 1];
        }
        taken[j] = picks[i].rank;
    }
    // A rank among the members not yet taken, moved past every taken one at or below it.
    std::uint32_t rank = PickRank(set.Size() - count);
    for (std::uint32_t i = 0; i < count; ++i) {
        rank += taken[i] <= rank ? 1 : 0;
    }
    picks[count] = {set.Select(rank), rank};
    return picks[count++].place;
}

void cPicksAhead::PopFront() {
    const std::uint32_t gone = picks[0].rank;
    for (std::uint32_t i = 1; i < count; ++i) {
        picks[i - 1] = {picks[i].place, picks[i].rank - (picks[i].rank > gone ? 1 : 0)};
    }
    --count;
}
