/*
 * Queues events in a deque addressed by sequence number; a forgotten event leaves an empty slot,
 * so the numbers of the others never shift.
 */
#include "ui/platform/engine/held_events.h"

namespace wl {

std::optional<NativeEvent>* HeldEvents::SlotOf(std::uint64_t sequence) {
    // The lower bound is tested first because the unsigned subtraction would wrap; with
    // frontSequence 5 and three slots, 5 to 7 pass.
    if (sequence < frontSequence || sequence - frontSequence >= slots.size()) {
        return nullptr;
    }
    return &slots[static_cast<std::size_t>(sequence - frontSequence)];
}

void HeldEvents::Push(const NativeEvent& event) {
    const std::uint64_t sequence = frontSequence + slots.size();
    std::uint64_t waiting = 0;
    switch (bound.Admit(ArrivalOf(event), sequence, waiting)) {
    case InputBound::Verdict::Queue:
        slots.emplace_back(event);
        ++held;
        break;
    case InputBound::Verdict::Merge:
        // Neither dereference is checked: waiting must name a slot that still holds an event.
        MergeNewer(**SlotOf(waiting), event);
        break;
    case InputBound::Verdict::Drop:
        break;
    }
}

void HeldEvents::Drop(std::size_t index) {
    // Must precede the reset, which destroys the event read here.
    bound.Taken(ArrivalOf(*slots[index]));
    slots[index].reset();
    --held;
}

bool HeldEvents::Take(NativeEvent& event) {
    while (!slots.empty()) {
        const bool present = slots.front().has_value();
        if (present) {
            event = *slots.front();
            Drop(0);
        }
        slots.pop_front();
        // Advances for gaps too, which keeps SlotOf's arithmetic right.
        ++frontSequence;
        if (present) {
            return true;
        }
    }
    return false;
}

void HeldEvents::Forget(NativeId window) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] && slots[i]->window == window) {
            Drop(i);
        }
    }
}

} // namespace wl
