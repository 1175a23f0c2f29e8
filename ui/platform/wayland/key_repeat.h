// A held key's repeats, which Wayland leaves to the client: the first comes `delay` ms after the
// press, then `rate` a second, as the compositor's repeat_info says; a release of that key, a
// press of another key that repeats or the loss of keyboard focus stops them. Free of Wayland
// headers, so that tests can run it on their own clock.
#pragma once

#include <cstdint>
#include <optional>

namespace wl {

class KeyRepeat {
public:
    // A rate of 0 turns repeating off.
    void Configure(int rate, int delayMs);
    // `repeats` is whether the keymap lets this key repeat.
    void Press(std::uint32_t key, bool repeats, std::int64_t nowMs);
    void Release(std::uint32_t key);
    void Stop() { held.reset(); }

    // When the next repeat is due; nothing when no key repeats.
    std::optional<std::int64_t> NextDue() const;
    // The key to repeat now, if one is due by `nowMs`. A program that was busy for several
    // periods gets one repeat, and the next is a whole period later: repeats never pile up.
    std::optional<std::uint32_t> Take(std::int64_t nowMs);

private:
    int rate = 25;
    int delayMs = 600;
    std::optional<std::uint32_t> held;
    std::int64_t due = 0;
};

} // namespace wl
