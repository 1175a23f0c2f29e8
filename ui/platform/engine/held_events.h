// Native events held for the program in order, under the one bound (input_bound.h): a backend
// that turns its native events into NativeEvents as they come in pushes each here and serves
// WaitEvent from it; the X11 backend holds here what comes in during a pause.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "ui/platform/engine/backend.h"
#include "ui/platform/engine/input_bound.h"

namespace wl {

class HeldEvents {
public:
    // Holds the event, merges it into one that stands for it, or drops it, as the bound says.
    void Push(const NativeEvent& event);
    // The oldest held event; false when none is held.
    bool Take(NativeEvent& event);
    // Drops everything held for the window.
    void Forget(NativeId window);
    bool Empty() const { return held == 0; }
    // Held events that may not be dropped fill the bound: stop reading until some are taken.
    bool Full() const { return bound.Full(); }
    // Events held, and slots in use (forgotten ones stay as gaps until they reach the front).
    std::size_t Count() const { return held; }
    std::size_t Slots() const { return slots.size(); }

private:
    std::optional<NativeEvent>* SlotOf(std::uint64_t sequence);
    void Drop(std::size_t index);

    InputBound bound;
    std::deque<std::optional<NativeEvent>> slots;
    std::uint64_t frontSequence = 0; // the sequence number of slots.front()
    std::size_t held = 0;
};

} // namespace wl
