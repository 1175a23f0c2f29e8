// The process-wide random source: one Mersenne Twister read through RandomUnit().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The next output scaled into [0, 1): output * 2^-32.
double RandomUnit();

// Seeds from "/dev/random" (a whole state, else one word as the seed), else from the clock.
void SeedRandom();
// The 32-bit initialisation with the given seed.
void SeedRandomWith(std::uint32_t seed);

// RandomUnit() calls since the last seeding, scripted draws included.
std::uint64_t RandomDrawCount();

// The seeding seam. A device reader opens the random device afresh on every call, reads up to
// size bytes into buffer and returns how many it got (0 when the device cannot be opened).
using cDeviceReader = std::function<std::size_t(unsigned char* buffer, std::size_t size)>;
using cClock = std::function<std::uint64_t()>;

enum class cSeedSource { kDeviceState, kDeviceWord, kClock };

// The three preferences of SeedRandom() over the given device and clock.
cSeedSource SeedRandomFrom(const cDeviceReader& readDevice, const cClock& clock);
// Reads up to size bytes from the file at path in binary mode; 0 when it cannot be opened. It never
// waits: a device or pipe that has no more bytes ready ends the read there.
std::size_t ReadDeviceFile(const char* path, unsigned char* buffer, std::size_t size);
// Milliseconds since the Unix epoch: seconds * 1000 + milliseconds.
std::uint64_t ClockMilliseconds();

// While one of these lives, RandomUnit() returns its values in order (counting them as draws)
// and falls back to the generator once they run out. For tests; scripts do not nest.
class cScriptedDraws {
public:
    explicit cScriptedDraws(std::vector<double> values);
    ~cScriptedDraws();
    cScriptedDraws(const cScriptedDraws&) = delete;
    cScriptedDraws& operator=(const cScriptedDraws&) = delete;

    // Scripted values not yet returned.
    std::size_t Remaining() const;
};
