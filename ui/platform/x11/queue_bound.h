// Holds Xlib's own event queue to the engine's one bound (engine/input_bound.h) whatever other
// clients send. Xlib reads everything the server has for us at once (on every XPending and every
// round trip) and queues all of it; a client flooding our windows would grow that queue without
// end while the program is busy. So each event is put to the bound as Xlib converts it, before
// it is queued; what it is to the bound is said here, in X terms:
//
// - Kept: button presses and releases, Alt+F4, and the notices only the server makes (map,
//   unmap, reparent, destruction and the rest of the structure notices).
// - Merged per window: pointer motion, exposures, configure and focus notices, close requests
//   and property changes (of one property). The waiting motion takes the newest position, the
//   waiting exposure the union of the areas; the handling of the others reads the window's
//   state when it is taken, so a second one would tell nothing.
// - Counted: keys and the other client messages.
//
// Structure, focus and extension events that another client made up (XSendEvent) are refused
// first: only the server can say that a window was destroyed, unmapped or focused. The
// completions of our own shared-memory puts are answers, one per request: they pass.
//
// Taken() must see every event the backend takes from the queue, once.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <map>

#include "ui/platform/engine/input_bound.h"
#include "ui/platform/x11/event_hook.h"

namespace wl {

class QueueBound {
public:
    QueueBound(Display* display, Atom wmProtocols, Atom wmDeleteWindow, int shmCompletion);
    QueueBound(const QueueBound&) = delete;
    QueueBound& operator=(const QueueBound&) = delete;

    // Whether an event Xlib has just converted goes into its queue (for the converter hook).
    bool Admit(const XEvent& event);
    // Gives a merged event what came in after it, and counts it as taken.
    void Taken(XEvent& event);
    // Looks up the keys it treats apart (F4, for Alt+F4). Not done at construction: the lookup
    // loads the whole keyboard map, which the first picture does not need.
    void LearnKeys();

private:
    Arrival AsArrival(const XEvent& event) const;
    bool IsCloseRequest(const XEvent& event) const;

    Display* display;
    Atom wmProtocols;
    Atom wmDeleteWindow;
    int shmCompletion; // its event type, or -1
    unsigned f4 = 0;   // the key code of F4; no key has code 0
    InputBound bound;
    std::uint64_t nextHandle = 1;
    std::map<std::uint64_t, XEvent> waiting; // the merged events in the queue, by handle
    EventHook hook;                          // last: it calls Admit until it is gone
};

} // namespace wl
