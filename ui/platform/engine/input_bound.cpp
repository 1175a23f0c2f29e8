/*
 * Decides what becomes of a native event as it comes in, and keeps the tallies right until it
 * leaves. ArrivalOf reduces the event to a kind and a key, Admit enters it under them, and Taken
 * removes it again, so both must be given an equal Arrival. When Admit answers Merge, MergeNewer
 * brings the waiting event up to date.
 */
#include "ui/platform/engine/input_bound.h"

#include "ui/platform/engine/geometry.h"
#include "ui/platform/facade.h"

namespace wl {

namespace {

using Type = NativeEvent::Type;
using Kind = Arrival::Kind;

// Stops at zero: an unsigned count would wrap round and the bound would look full from then on.
void CountOff(std::size_t& count) {
    count -= count > 0 ? 1 : 0;
}

} // namespace

Arrival ArrivalOf(const NativeEvent& event) {
    switch (event.type) {
    case Type::ButtonDown:
    case Type::ButtonUp:
        return Arrival{Kind::Kept, event.window, 0};
    case Type::KeyDown:
    case Type::KeyUp:
        // Kept events bypass the pressed sets. If Alt goes up first, the F4 release is a plain
        // KeyUp with no recorded press.
        if (event.vk == VK_F4 && event.alt) {
            return Arrival{Kind::Kept, event.window, 0};
        }
        return Arrival{event.type == Type::KeyDown ? Kind::KeyDown : Kind::KeyUp, event.window,
                       event.vk};
    case Type::Motion:
    case Type::Exposure:
    case Type::Moved:
    case Type::CloseRequest:
    case Type::QuitRequest:
    case Type::Destroyed:
    case Type::Withdrawn:
        break;
    }
    return Arrival{Kind::Merged, event.window, static_cast<std::uint64_t>(event.type)};
}

void MergeNewer(NativeEvent& waiting, const NativeEvent& newer) {
    if (newer.type == Type::Exposure) {
        waiting.area = Union(waiting.area, newer.area);
    } else if (newer.type == Type::Motion || newer.type == Type::Moved) {
        waiting.x = newer.x;
        waiting.y = newer.y;
        waiting.time = newer.time;
    }
}

InputBound::Verdict InputBound::Admit(const Arrival& arrival, std::uint64_t handle,
                                      std::uint64_t& waitingHandle) {
    const MergeKey key{arrival.window, arrival.what};
    switch (arrival.kind) {
    case Kind::Kept:
        // Counts toward the limit without being held to it: after 256 waiting clicks a new key
        // press is dropped, a further click is not.
        ++waiting;
        ++kept;
        return Verdict::Queue;
    case Kind::Merged: {
        // try_emplace leaves an existing entry alone, so the first event's handle stays until
        // Taken erases it.
        const auto [it, first] = merged.try_emplace(key, handle);
        if (first) {
            return Verdict::Queue;
        }
        waitingHandle = it->second;
        return Verdict::Merge;
    }
    case Kind::KeyUp:
        // A press that came through owns the release, also when a repeat of it was dropped.
        if (pressed.erase(key) > 0) {
            droppedPresses.erase(key);
            ++waiting; // a key let go: the release of one that came through comes too
            return Verdict::Queue;
        }
        if (droppedPresses.erase(key) > 0) {
            return Verdict::Drop;
        }
        // A release whose press was never seen is counted like any other event.
        break;
    case Kind::KeyDown:
        if (waiting >= kLimit) {
            droppedPresses.insert(key);
            return Verdict::Drop;
        }
        // A press that is queued owns the release to come, even after one was dropped.
        droppedPresses.erase(key);
        pressed.insert(key);
        break;
    case Kind::Counted:
        break;
    }
    if (waiting >= kLimit) {
        return Verdict::Drop;
    }
    ++waiting;
    return Verdict::Queue;
}

std::uint64_t InputBound::Taken(const Arrival& arrival) {
    if (arrival.kind == Kind::Merged) {
        const auto it = merged.find(MergeKey{arrival.window, arrival.what});
        if (it == merged.end()) {
            return 0;
        }
        const std::uint64_t handle = it->second;
        merged.erase(it);
        return handle;
    }
    CountOff(waiting);
    if (arrival.kind == Kind::Kept) {
        CountOff(kept);
    }
    return 0;
}

} // namespace wl
