/*
 * Checks the Mersenne Twister against std::mt19937 and then the random source built on it:
 * scaling, draw counting, scripted draws and the choice of seed. The standard engine serves as the
 * reference throughout, seeded or loaded the same way and stepped in parallel. The source's
 * functions share one generator and one count, so the tests reseed before they compare. Seeding is
 * tried with a fake device and a fixed clock, and reading a device with real files and a FIFO.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "model/mersenne_twister.h"
#include "model/random.h"

namespace {

// This is 2 to the power -32, which maps a 32-bit output into [0, 1). Scaling by a power of two is
// exact in a double, so the tests can compare with plain equality.
constexpr double kScale = 1.0 / 4294967296.0;

// A state that no 32-bit seed produces.
cMersenneTwister::cState UnseededState() {
    // A fixed seed gives the same words in each run; the shift and the cast keep bits 7 to 38 of
    // each 64-bit output.
    std::mt19937_64 filler(42);
    cMersenneTwister::cState words{};
    for (std::uint32_t& word : words) {
        word = static_cast<std::uint32_t>(filler() >> 7);
    }
    return words;
}

// The standard engine loaded with the state through its text form, as just regenerated.
std::mt19937 StandardEngineWith(const cMersenneTwister::cState& words) {
    std::ostringstream text;
    for (std::uint32_t word : words) {
        text << word << ' ';
    }
    // The number after the words is the read position. At the word count no word is left, so the
    // first call regenerates the state before it gives an output.
    text << cMersenneTwister::kStateWords;
    std::mt19937 engine;
    std::istringstream(text.str()) >> engine;
    return engine;
}

// Copies the words in the machine's own byte order, so the bytes stand for the same words on
// little-endian and big-endian machines.
std::vector<unsigned char> NativeBytes(const std::uint32_t* words, std::size_t count) {
    std::vector<unsigned char> bytes(count * 4);
    std::memcpy(bytes.data(), words, bytes.size());
    return bytes;
}

TEST(MersenneTwisterTest, MatchesTheStandardEngineAcrossRegenerations) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 123456789u, 0xFFFFFFFFu}) {
        cMersenneTwister ours(seed);
        std::mt19937 reference(seed);
        // A state of 624 words lasts 624 outputs, so 2000 outputs cross the boundaries at 624,
        // 1248 and 1872.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(ours.Next(), reference()) << "seed " << seed << " output " << i;
        }
    }
}

TEST(MersenneTwisterTest, KnownOutputsOfTheDefaultSeed) {
    cMersenneTwister generator(5489);
    EXPECT_EQ(generator.Next(), 3499211612u);
    // Skips outputs 2 to 9999, so the next call gives the 10000th.
    for (int i = 2; i < 10000; ++i) {
        generator.Next();
    }
    EXPECT_EQ(generator.Next(), 4123659995u); // the 10000th output
}

TEST(MersenneTwisterTest, LoadedStateContinuesLikeTheStandardEngineLoadedWithIt) {
    const cMersenneTwister::cState words = UnseededState();
    std::mt19937 reference = StandardEngineWith(words);
    cMersenneTwister ours(7);
    // Moves the position off the start, so the comparison also shows that SetState begins the new
    // state from its first output.
    ours.Next();
    ours.SetState(words);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(ours.Next(), reference()) << "output " << i;
    }
}

TEST(RandomSourceTest, UnitIsTheOutputScaledAndEveryCallIsCounted) {
    SeedRandomWith(5489);
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_EQ(RandomUnit(), 3499211612.0 * kScale);
    std::mt19937 reference(5489);
    // Drops the output already compared above, to bring the reference level with the source.
    reference();
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(RandomUnit(), static_cast<double>(reference()) * kScale);
    }
    EXPECT_EQ(RandomDrawCount(), 701u);
    SeedRandomWith(1);
    EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST(RandomSourceTest, ScriptedDrawsComeFirstAndLeaveTheGeneratorWhereItWas) {
    SeedRandomWith(5489);
    {
        cScriptedDraws script({0.5, 0.0, 0.999});
        EXPECT_EQ(RandomUnit(), 0.5);
        EXPECT_EQ(RandomUnit(), 0.0);
        EXPECT_EQ(script.Remaining(), 1u);
        EXPECT_EQ(RandomUnit(), 0.999);
        EXPECT_EQ(script.Remaining(), 0u);
        // The script is used up but still in scope, so the draw falls through to the generator,
        // which gives its very first output.
        EXPECT_EQ(RandomUnit(), 3499211612.0 * kScale);
    }
    // Scripted draws count as well: three from the script and one from the generator.
    EXPECT_EQ(RandomDrawCount(), 4u);
    { cScriptedDraws unused({0.25, 0.25}); }
    // The two draws left in the script vanished with its scope. The generator has given one output
    // so far, so its second is due.
    std::mt19937 reference(5489);
    reference();
    EXPECT_EQ(RandomUnit(), static_cast<double>(reference()) * kScale);
}

// A device that answers each opening with the next response, cut to the size asked for.
struct FakeDevice {
    std::vector<std::vector<unsigned char>> responses;
    std::vector<std::size_t> asked;

    std::size_t operator()(unsigned char* buffer, std::size_t size) {
        // The number of sizes recorded so far is the index of this call, so it has to be read
        // before the push.
        const std::size_t call = asked.size();
        asked.push_back(size);
        // Past the last response the device acts as if it were missing and delivers no bytes.
        if (call >= responses.size()) {
            return 0;
        }
        const std::vector<unsigned char>& response = responses[call];
        const std::size_t n = std::min(size, response.size());
        std::copy(response.begin(), response.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        return n;
    }
};

TEST(RandomSourceTest, SeedingPrefersAWholeStateThenOneWordThenTheClock) {
    const cMersenneTwister::cState state = UnseededState();
    const std::vector<unsigned char> stateBytes = NativeBytes(state.data(), state.size());
    const std::vector<unsigned char> shortState(stateBytes.begin(), stateBytes.end() - 1);
    const std::uint32_t word = 5489;
    const std::vector<unsigned char> wordBytes = NativeBytes(&word, 1);
    const std::uint64_t clockMs = 1700000000123ull;
    // The clock is cut to its low 32 bits: 1700000000123 - 395 * 4294967296 = 3487918203.
    const auto clockSeed = static_cast<std::uint32_t>(clockMs % 4294967296ull);

    struct Case {
        const char* name;
        std::vector<std::vector<unsigned char>> responses;
        cSeedSource source;
        // The exact sizes requested, in order: 2496 bytes for 624 words, then 4 for one word. A
        // lone 2496 shows that nothing more is read once a whole state has arrived.
        std::vector<std::size_t> asked;
        std::mt19937 reference;
    };
    const std::vector<Case> cases = {
        {"whole state", {stateBytes}, cSeedSource::kDeviceState, {2496}, StandardEngineWith(state)},
        {"state one byte short",
         {shortState, wordBytes},
         cSeedSource::kDeviceWord,
         {2496, 4},
         std::mt19937(5489)},
        {"device not opened, then a word",
         {{}, wordBytes},
         cSeedSource::kDeviceWord,
         {2496, 4},
         std::mt19937(5489)},
        {"word short", {{}, {1, 2, 3}}, cSeedSource::kClock, {2496, 4}, std::mt19937(clockSeed)},
        {"no device", {}, cSeedSource::kClock, {2496, 4}, std::mt19937(clockSeed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice device{c.responses, {}};
        // Makes the draw count nonzero, so the zero below must come from the seeding.
        RandomUnit();
        // The device is captured by reference so that the sizes are recorded in this object, where
        // they are checked afterwards.
        const cSeedSource source = SeedRandomFrom(
            [&](unsigned char* b, std::size_t s) { return device(b, s); }, [&] { return clockMs; });
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(device.asked, c.asked);
        EXPECT_EQ(RandomDrawCount(), 0u);
        // The cases are const and drawing changes an engine, so the loop steps a copy.
        std::mt19937 reference = c.reference;
        for (int i = 0; i < 700; ++i) {
            ASSERT_EQ(RandomUnit(), static_cast<double>(reference()) * kScale) << "draw " << i;
        }
    }
}

TEST(RandomSourceTest, DeviceFileReadsUpToTheSizeAskedAndNothingWhenMissing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path full = dir / ("wendlow-random-full-" + std::to_string(getpid()));
    const std::filesystem::path tiny = dir / ("wendlow-random-tiny-" + std::to_string(getpid()));
    {
        std::FILE* f = std::fopen(full.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // More bytes than the buffer holds, so the read has to stop at the size asked for. The
        // byte at 2495 is 2495 - 9 * 256 = 191.
        for (int i = 0; i < 3000; ++i) {
            std::fputc(i & 0xFF, f);
        }
        std::fclose(f);
        f = std::fopen(tiny.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("ab", f);
        std::fclose(f);
    }
    std::array<unsigned char, 2496> buffer{};
    EXPECT_EQ(ReadDeviceFile(full.string().c_str(), buffer.data(), buffer.size()), 2496u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[2495], 2495 & 0xFF);
    EXPECT_EQ(ReadDeviceFile(tiny.string().c_str(), buffer.data(), buffer.size()), 2u);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(ReadDeviceFile((dir / "wendlow-no-such-file").string().c_str(), buffer.data(), 4),
              0u);
    std::filesystem::remove(full);
    std::filesystem::remove(tiny);
}

#ifndef _WIN32
// A FIFO in place of the device: opening one for reading waits for a writer, and reading waits
// for bytes, unless both are done without blocking. The alarm ends a read that would hang.
TEST(RandomSourceTest, DeviceFileThatIsAFifoIsReadWithoutWaiting) {
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() /
                                       ("wendlow-random-fifo-" + std::to_string(getpid()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::array<unsigned char, 2496> buffer{};
    // Left unhandled, the signal ends the whole process after ten seconds.
    alarm(10);
    EXPECT_EQ(ReadDeviceFile(fifo.c_str(), buffer.data(), buffer.size()), 0u) << "no writer";

    // A writer that has sent one word and holds the FIFO open: the read takes what is there.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "wxyz", 4), 4);
    EXPECT_EQ(ReadDeviceFile(fifo.c_str(), buffer.data(), buffer.size()), 4u) << "one word";
    EXPECT_EQ(buffer[0], 'w');
    // The read above emptied the FIFO, so the attempts at a whole state and at one word both get
    // nothing, and the clock is left.
    EXPECT_EQ(
        SeedRandomFrom([&](unsigned char* to,
                           std::size_t size) { return ReadDeviceFile(fifo.c_str(), to, size); },
                       [] { return std::uint64_t{77}; }),
        cSeedSource::kClock)
        << "an empty FIFO with a writer";
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    close(writer);
    std::filesystem::remove(fifo);
}
#endif

} // namespace
