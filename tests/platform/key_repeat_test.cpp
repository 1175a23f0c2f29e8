// A held key's repeats on Wayland, where the client makes them: their timing from the
// compositor's rate and delay, and what stops them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/platform/wayland/key_repeat.h"

namespace {

constexpr std::uint32_t kKeyA = 30;
constexpr std::uint32_t kKeyB = 48;
constexpr std::uint32_t kShift = 42;

// The times at which repeats came, polling every millisecond from `from` to `to`.
std::vector<std::int64_t> RepeatTimes(wl::KeyRepeat& repeat, std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> times;
    for (std::int64_t now = from; now <= to; ++now) {
        if (repeat.Take(now)) {
            times.push_back(now);
        }
    }
    return times;
}

TEST(KeyRepeat, FirstAfterTheDelayThenAtTheRate) {
    wl::KeyRepeat repeat;
    repeat.Configure(25, 600); // 40 ms apart
    repeat.Press(kKeyA, true, 1000);
    EXPECT_EQ(repeat.NextDue(), std::optional<std::int64_t>(1600));
    EXPECT_EQ(RepeatTimes(repeat, 1000, 1720), (std::vector<std::int64_t>{1600, 1640, 1680, 1720}));
}

TEST(KeyRepeat, ABusyProgramGetsOneRepeatNotAPile) {
    wl::KeyRepeat repeat;
    repeat.Configure(50, 100); // 20 ms apart
    repeat.Press(kKeyA, true, 0);
    EXPECT_EQ(repeat.Take(500), std::optional<std::uint32_t>(kKeyA));
    EXPECT_FALSE(repeat.Take(500)) << "the periods missed while busy are not made up";
    EXPECT_EQ(repeat.NextDue(), std::optional<std::int64_t>(520));
}

TEST(KeyRepeat, StopsOnReleaseOnFocusLossAndOnAnotherRepeatingKey) {
    wl::KeyRepeat repeat;
    repeat.Configure(25, 600);
    repeat.Press(kKeyA, true, 0);
    repeat.Release(kKeyB); // another key's release changes nothing
    EXPECT_TRUE(repeat.NextDue());
    repeat.Release(kKeyA);
    EXPECT_FALSE(repeat.NextDue());
    EXPECT_TRUE(RepeatTimes(repeat, 0, 2000).empty());

    repeat.Press(kKeyA, true, 0);
    repeat.Stop(); // the keyboard focus went
    EXPECT_TRUE(RepeatTimes(repeat, 0, 2000).empty());

    repeat.Press(kKeyA, true, 0);
    repeat.Press(kKeyB, true, 300);
    EXPECT_EQ(repeat.Take(900), std::optional<std::uint32_t>(kKeyB)) << "the newer key repeats";
    EXPECT_FALSE(repeat.Take(600));
}

TEST(KeyRepeat, KeysThatDoNotRepeatLeaveTheHeldOneAndRateZeroTurnsItOff) {
    wl::KeyRepeat repeat;
    repeat.Configure(25, 600);
    repeat.Press(kKeyA, true, 0);
    repeat.Press(kShift, false, 100);
    EXPECT_EQ(repeat.Take(600), std::optional<std::uint32_t>(kKeyA));

    repeat.Configure(0, 600);
    EXPECT_FALSE(repeat.NextDue());
    repeat.Press(kKeyA, true, 0);
    EXPECT_TRUE(RepeatTimes(repeat, 0, 5000).empty());
}

} // namespace
