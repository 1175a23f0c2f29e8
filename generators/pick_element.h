// The end-biased pick shared by the Prim and Kruskal generators.
#pragma once

#include <cstdint>

#include "model/random.h"

// A coin flip chooses an end, then the walk goes inward trunc(s * u2) / 2 - 1 steps (none for
// 0 or 1): the loop counter starts at 1, so the middle of the container is out of reach. Always
// two draws; needs only the count, both ends and single steps. An empty container gives end()
// and draws nothing.
template <typename Container>
void PickElement(const Container& container, typename Container::const_iterator& result) {
    if (container.empty()) {
        result = container.end();
        return;
    }
    const auto size = static_cast<std::uint32_t>(container.size());
    if (RandomUnit() > 0.5) {
        result = container.begin();
        const std::uint32_t n =
            static_cast<std::uint32_t>(static_cast<double>(size) * RandomUnit()) / 2;
        for (std::uint32_t i = 1; i < n; ++i) {
            ++result;
        }
    } else {
        result = container.end();
        --result;
        const std::uint32_t n =
            static_cast<std::uint32_t>(static_cast<double>(size) * RandomUnit()) / 2;
        for (std::uint32_t i = 1; i < n; ++i) {
            --result;
        }
    }
}

// The same pick told as a rank: the index, counted from the front, of the element PickElement
// would walk to in a container of size elements, from the same two draws. size must be at least 1.
inline std::uint32_t PickRank(std::uint32_t size) {
    const bool fromFront = RandomUnit() > 0.5;
    const std::uint32_t n =
        static_cast<std::uint32_t>(static_cast<double>(size) * RandomUnit()) / 2;
    const std::uint32_t steps = n >= 2 ? n - 1 : 0;
    return fromFront ? steps : size - 1 - steps;
}
