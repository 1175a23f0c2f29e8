#include "ui/platform/engine/held_events.h"

#include <algorithm>

#include "ui/platform/engine/geometry.h"
#include "ui/platform/facade.h"

namespace wl {

namespace {

using Type = NativeEvent::Type;

bool IsKey(Type type) {
    return type == Type::KeyDown || type == Type::KeyUp;
}

bool IsButton(Type type) {
    return type == Type::ButtonDown || type == Type::ButtonUp;
}

// Buttons, and Alt+F4, the close request of a desktop without a window manager.
bool IsKept(const NativeEvent& event) {
    return IsButton(event.type) || (IsKey(event.type) && event.vk == VK_F4 && event.alt);
}

bool IsMergedPerWindow(Type type) {
    return type == Type::Exposure || type == Type::Moved || type == Type::CloseRequest ||
           type == Type::Destroyed || type == Type::Withdrawn || type == Type::QuitRequest;
}

} // namespace

std::optional<NativeEvent>* HeldEvents::SlotOf(std::uint64_t sequence) {
    if (sequence < frontSequence || sequence - frontSequence >= slots.size()) {
        return nullptr;
    }
    return &slots[static_cast<std::size_t>(sequence - frontSequence)];
}

void HeldEvents::Append(const NativeEvent& event) {
    const std::uint64_t sequence = frontSequence + slots.size();
    slots.emplace_back(event);
    ++held;
    if (IsKept(event)) {
        ++kept;
    } else if (IsKey(event.type)) {
        ++keys;
    } else if (event.type == Type::Motion) {
        motion = sequence;
    } else if (IsMergedPerWindow(event.type)) {
        merged[Key{event.type, event.window}] = sequence;
    }
}

void HeldEvents::Drop(std::uint64_t sequence) {
    std::optional<NativeEvent>* slot = SlotOf(sequence);
    if (slot == nullptr || !slot->has_value()) {
        return;
    }
    const NativeEvent& event = **slot;
    if (IsKept(event)) {
        --kept;
    } else if (IsKey(event.type)) {
        --keys;
    } else if (event.type == Type::Motion) {
        motion.reset();
    } else if (IsMergedPerWindow(event.type)) {
        merged.erase(Key{event.type, event.window});
    }
    slot->reset();
    --held;
}

bool HeldEvents::DropMotion() {
    if (!motion) {
        return false;
    }
    Drop(*motion);
    return true;
}

bool HeldEvents::DropOldestKey() {
    if (keys == 0) {
        return false;
    }
    // Keys before keyScanFrom are gone already: each key is passed over once.
    for (std::uint64_t sequence = std::max(keyScanFrom, frontSequence);; ++sequence) {
        std::optional<NativeEvent>* slot = SlotOf(sequence);
        if (slot->has_value() && IsKey((*slot)->type) && !IsKept(**slot)) {
            keyScanFrom = sequence + 1;
            Drop(sequence);
            return true;
        }
    }
}

void HeldEvents::Push(const NativeEvent& event) {
    if (IsMergedPerWindow(event.type)) {
        auto it = merged.find(Key{event.type, event.window});
        if (it == merged.end()) {
            Append(event);
            return;
        }
        NativeEvent& waiting = **SlotOf(it->second);
        if (event.type == Type::Exposure) {
            waiting.area = Union(waiting.area, event.area);
        } else if (event.type == Type::Moved) {
            waiting.x = event.x;
            waiting.y = event.y;
        }
        return;
    }
    if (event.type == Type::Motion && motion) {
        **SlotOf(*motion) = event;
        return;
    }
    const bool counted = IsKey(event.type) || IsButton(event.type) || event.type == Type::Motion;
    if (counted && keys + kept + (motion ? 1 : 0) >= kInputLimit) {
        const bool room = DropMotion() || (IsKept(event) && DropOldestKey());
        if (!room && !IsKept(event)) {
            return; // what cannot be held is dropped; never a button
        }
    }
    Append(event);
}

bool HeldEvents::Take(NativeEvent& event) {
    while (!slots.empty()) {
        const bool present = slots.front().has_value();
        if (present) {
            event = *slots.front();
            Drop(frontSequence);
        }
        slots.pop_front();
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
            Drop(frontSequence + i);
        }
    }
}

} // namespace wl
