/*
 * Remembers one held key at most and when its next repeat is due: Press arms it, Take hands it out
 * and moves the time on, and Release of that key or a rate of 0 clears it.
 */
#include "ui/platform/wayland/key_repeat.h"

namespace wl {

void KeyRepeat::Configure(int newRate, int newDelayMs) {
    rate = newRate > 0 ? newRate : 0;
    delayMs = newDelayMs > 0 ? newDelayMs : 0;
    if (rate == 0) {
        held.reset();
    }
}

void KeyRepeat::Press(std::uint32_t key, bool repeats, std::int64_t nowMs) {
    // A modifier pressed while a letter repeats leaves that repeat going, as on X servers.
    if (!repeats || rate == 0) {
        return;
    }
    held = key;
    due = nowMs + delayMs;
}

void KeyRepeat::Release(std::uint32_t key) {
    if (held == key) {
        held.reset();
    }
}

std::optional<std::int64_t> KeyRepeat::NextDue() const {
    if (!held) {
        return std::nullopt;
    }
    return due;
}

std::optional<std::uint32_t> KeyRepeat::Take(std::int64_t nowMs) {
    if (!held || nowMs < due) {
        return std::nullopt;
    }
    // At 25 a second this is 40 ms; above 1000 the division gives 0, so 1 ms is used. No key is
    // held at rate 0, so nothing divides by it.
    const std::int64_t period = 1000 / rate > 0 ? 1000 / rate : 1;
    due += period;
    if (due <= nowMs) {
        due = nowMs + period;
    }
    return held;
}

} // namespace wl
