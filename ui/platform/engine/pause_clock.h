// When a backend's pause ends. A pause that follows another with little work between them (the
// next step of an animation) is timed from the end the previous one was due, not from now: the
// steps keep their period exactly, whatever each step's drawing and the wake-up took.
#pragma once

#include <chrono>
#include <optional>

namespace wl {

class PauseClock {
public:
    using Clock = std::chrono::steady_clock;

    Clock::time_point DeadlineFor(std::chrono::milliseconds length) const {
        constexpr auto kChainedWork = std::chrono::milliseconds(50);
        const auto now = Clock::now();
        const bool chained = lastDue && now - *lastDue < kChainedWork;
        return (chained ? *lastDue : now) + length;
    }
    // The pause ran to `deadline`, or ended early (the next one is then timed from its start).
    void RanTo(Clock::time_point deadline) { lastDue = deadline; }
    void EndedEarly() { lastDue.reset(); }

private:
    std::optional<Clock::time_point> lastDue;
};

} // namespace wl
