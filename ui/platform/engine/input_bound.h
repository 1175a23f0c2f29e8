// The one bound on native events that wait for the program, whatever the backend: a flood from
// another program must not grow the process without end, and no click may be lost. A backend
// applies it where its native events come in, before it queues them: a backend that turns them
// into NativeEvents at once holds them in HeldEvents, which applies it itself; one whose native
// events wait in a queue of their own (Xlib's) asks Admit about each as it is queued.
//
// - Kept, whatever waits: button presses and releases, Alt+F4 (the close request of a desktop
//   without a window manager), and changes only the window system makes to a window (mapped,
//   unmapped, destroyed), whose order matters.
// - Merged, while one of the same kind waits for the same window: the waiting one stands for
//   the later ones. Motion and moves take the newer position, exposures the union of the areas;
//   a second close or quit request, destruction, withdrawal, focus or property notice would tell
//   nothing more.
// - Counted: keys and everything else. One is dropped when kLimit kept or counted events wait.
//   A key's release follows its press: dropped with it, and held beyond the bound with it (one
//   per key that is down).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "ui/platform/engine/backend.h"

namespace wl {

// What the bound needs to know of an event as it comes in, before anything is made of it.
struct Arrival {
    enum class Kind { Kept, Merged, KeyDown, KeyUp, Counted };
    Kind kind = Kind::Counted;
    NativeId window = 0;
    // Merged: which of the window's events (events of one `what` merge); keys: which key.
    std::uint64_t what = 0;
};

// How the engine's own events arrive (`what` is the type, or the key's vk).
Arrival ArrivalOf(const NativeEvent& event);

// Makes the waiting event stand for a newer one that merges into it.
void MergeNewer(NativeEvent& waiting, const NativeEvent& newer);

class InputBound {
public:
    static constexpr std::size_t kLimit = 256;

    enum class Verdict { Queue, Merge, Drop };
    // What becomes of an event as it comes in. `handle` names it, should it be queued; for
    // Merge, `waiting` is set to the handle of the one that stands for it.
    Verdict Admit(const Arrival& arrival, std::uint64_t handle, std::uint64_t& waiting);
    // An event that was queued leaves for the program (or is dropped with its window). For a
    // merged one, returns the handle it was queued under (0 for others).
    std::uint64_t Taken(const Arrival& arrival);
    // Kept events alone fill the bound: a backend that can leave the rest where it is (unread
    // from the connection) stops reading until the program takes some.
    bool Full() const { return kept >= kLimit; }
    // Kept and counted events waiting.
    std::size_t Waiting() const { return waiting; }

private:
    using MergeKey = std::pair<NativeId, std::uint64_t>;
    std::size_t waiting = 0;
    std::size_t kept = 0;
    std::map<MergeKey, std::uint64_t> merged; // the handle of the waiting one
    std::set<MergeKey> droppedPresses;        // their releases go too
    std::set<MergeKey> pressed;               // keys that came through and are down
};

} // namespace wl
