/*
 * Serves doubles from one shared source, in which scripted values go ahead of the generator.
 * Seeding tries a full device state, then a four-byte seed, then the clock, and each path resets
 * the draw count but leaves a script in place.
 */
#include "model/random.h"

#include <array>
#include <chrono>
#include <cstring>
#include <deque>

#include "model/mersenne_twister.h"

namespace {

// A double holds every 32-bit output exactly, so the largest, 4294967295, scales to just below 1
// and never rounds up to it.
constexpr double kUnitScale = 1.0 / 4294967296.0;
constexpr const char* kDevicePath = "/dev/random";

struct cSource {
    cMersenneTwister generator;
    std::uint64_t drawCount = 0;
    std::deque<double> script;
};

// Reached through a function so that it exists before any static object draws.
cSource& Source() {
    static cSource source;
    return source;
}

} // namespace

double RandomUnit() {
    cSource& source = Source();
    ++source.drawCount;
    // Scripted values go out unscaled and leave the generator where it was, so its sequence
    // resumes unchanged afterwards.
    if (!source.script.empty()) {
        const double value = source.script.front();
        source.script.pop_front();
        return value;
    }
    return static_cast<double>(source.generator.Next()) * kUnitScale;
}

std::uint64_t RandomDrawCount() {
    return Source().drawCount;
}

void SeedRandomWith(std::uint32_t seed) {
    Source().generator.Seed(seed);
    Source().drawCount = 0;
}

cSeedSource SeedRandomFrom(const cDeviceReader& readDevice, const cClock& clock) {
    std::array<unsigned char, cMersenneTwister::kStateWords * 4> bytes{};
    // Needs all 2496 bytes; a shorter read is dropped whole, so a partly filled state never
    // reaches the generator.
    if (readDevice(bytes.data(), bytes.size()) == bytes.size()) {
        cMersenneTwister::cState words{};
        std::memcpy(words.data(), bytes.data(), bytes.size());
        Source().generator.SetState(words);
        Source().drawCount = 0;
        return cSeedSource::kDeviceState;
    }
    std::array<unsigned char, 4> word{};
    if (readDevice(word.data(), word.size()) == word.size()) {
        std::uint32_t seed = 0;
        std::memcpy(&seed, word.data(), word.size());
        SeedRandomWith(seed);
        return cSeedSource::kDeviceWord;
    }
    // The cast keeps the low 32 bits of the milliseconds, which wrap after about 49.7 days.
    SeedRandomWith(static_cast<std::uint32_t>(clock()));
    return cSeedSource::kClock;
}

void SeedRandom() {
    SeedRandomFrom([](unsigned char* buffer,
                      std::size_t size) { return ReadDeviceFile(kDevicePath, buffer, size); },
                   ClockMilliseconds);
}

std::uint64_t ClockMilliseconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

cScriptedDraws::cScriptedDraws(std::vector<double> values) {
    Source().script.assign(values.begin(), values.end());
}

cScriptedDraws::~cScriptedDraws() {
    // Drops unread values too, so later draws come from the generator.
    Source().script.clear();
}

std::size_t cScriptedDraws::Remaining() const {
    return Source().script.size();
}
