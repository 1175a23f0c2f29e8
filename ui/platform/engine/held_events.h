// Native events that come in while the program is held in a pause, kept in order for the next
// WaitEvent, in bounded memory whatever another client sends.
//
// - Pointer motion is merged: a held motion takes the newer position, never a second place.
// - An exposure of a window already held grows that one; a move takes the newer position; a
//   close request, destruction or withdrawal already held for the window, or a quit request
//   already held, is not held twice.
// - Keys, buttons and the motion count against kInputLimit. When it is reached, a key or motion
//   that comes is dropped, except that the held motion goes first; a button press or release,
//   or Alt+F4 (the close request of a desktop without a window manager), is always kept, in
//   place of the held motion or else the oldest held key. When these alone fill it, Full() is
//   true, and the caller stops reading until the program takes some.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "ui/platform/engine/backend.h"

namespace wl {

class HeldEvents {
public:
    static constexpr std::size_t kInputLimit = 1024;

    void Push(const NativeEvent& event);
    // The oldest held event; false when none is held.
    bool Take(NativeEvent& event);
    // Drops everything held for the window.
    void Forget(NativeId window);
    bool Empty() const { return held == 0; }
    bool Full() const { return kept >= kInputLimit; }
    // Events held, and slots in use (dropped ones stay as gaps until they reach the front).
    std::size_t Count() const { return held; }
    std::size_t Slots() const { return slots.size(); }

private:
    using Key = std::pair<NativeEvent::Type, NativeId>;
    std::optional<NativeEvent>* SlotOf(std::uint64_t sequence);
    void Append(const NativeEvent& event);
    void Drop(std::uint64_t sequence);
    bool DropMotion();
    bool DropOldestKey();

    std::deque<std::optional<NativeEvent>> slots;
    std::uint64_t frontSequence = 0; // the sequence number of slots.front()
    std::size_t held = 0;
    std::size_t keys = 0;
    std::size_t kept = 0; // buttons and Alt+F4
    std::optional<std::uint64_t> motion;
    std::map<Key, std::uint64_t> merged; // the held exposure, move or close of a window
    std::uint64_t keyScanFrom = 0;
};

} // namespace wl
