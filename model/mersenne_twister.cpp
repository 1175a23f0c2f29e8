/*
 * Turns a 624-word state into 32-bit outputs. Seed and SetState both fill the state and park index
 * at its end, so the following Next runs Regenerate before it tempers a word.
 */
#include "model/mersenne_twister.h"

namespace {

constexpr std::size_t kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7FFFFFFFu;

} // namespace

void cMersenneTwister::Seed(std::uint32_t seed) {
    state[0] = seed;
    for (std::size_t i = 1; i < kStateWords; ++i) {
        const std::uint32_t previous = state[i - 1];
        state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    index = kStateWords;
}

void cMersenneTwister::SetState(const cState& words) {
    state = words;
    index = kStateWords;
}

void cMersenneTwister::Regenerate() {
    // Works in place, so the order matters: from i = 227 on, (i + 397) % 624 wraps round to words
    // this pass has already renewed.
    for (std::size_t i = 0; i < kStateWords; ++i) {
        const std::uint32_t y = (state[i] & kUpper) | (state[(i + 1) % kStateWords] & kLower);
        state[i] = state[(i + kShift) % kStateWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    index = 0;
}

std::uint32_t cMersenneTwister::Next() {
    if (index >= kStateWords) {
        Regenerate();
    }
    std::uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
