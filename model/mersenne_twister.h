// The 32-bit Mersenne Twister, with a state that can be loaded whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class cMersenneTwister {
public:
    static constexpr std::size_t kStateWords = 624;
    using cState = std::array<std::uint32_t, kStateWords>;

    explicit cMersenneTwister(std::uint32_t seed = 5489u) { Seed(seed); }

    // The reference 32-bit initialisation.
    void Seed(std::uint32_t seed);
    // Takes the words as the state as it stands after a full regeneration, so the next output
    // regenerates first, as after seeding.
    void SetState(const cState& words);
    // The next tempered output.
    std::uint32_t Next();

private:
    void Regenerate();

    cState state{};
    std::size_t index = kStateWords;
};
