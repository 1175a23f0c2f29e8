// Keeps Xlib's own event queue small whatever other clients send. Xlib reads everything the
// server has for us at once (on every XPending and every round trip) and queues all of it; a
// client flooding our windows would grow that queue without end while the program is busy.
// Each event is looked at as Xlib converts it, before it is queued:
//
// - Pointer motion, exposures, configure and focus notices, property changes and close
//   requests for a window (property changes: of one property) are merged while one of the kind is
//   waiting: the waiting motion takes the newest position, the waiting exposure the union of
//   the areas. The handling of the others reads the window's state when it is taken, so a
//   second one would tell nothing.
// - Keys beyond kKeyLimit waiting are dropped (a dropped press takes its release with it), as
//   are other client messages beyond kMessageLimit.
// - Button presses and releases, and Alt+F4 (a close request where no window manager runs),
//   are always queued.
// - Structure, focus and extension events that another client made up (XSendEvent) are
//   dropped: only the server can say that a window was destroyed, unmapped or focused.
//
// Taken() must see every event the backend takes from the queue, once.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace wl {

class QueueBound {
public:
    static constexpr std::size_t kKeyLimit = 256;
    static constexpr std::size_t kMessageLimit = 64;

    QueueBound(Display* display, Atom wmProtocols, Atom wmDeleteWindow);
    QueueBound(const QueueBound&) = delete;
    QueueBound& operator=(const QueueBound&) = delete;
    ~QueueBound();

    // Whether an event Xlib has just converted goes into its queue (for the converter hook).
    bool Admit(XEvent& event);
    // Gives a merged event what came in after it, and counts it as taken.
    void Taken(XEvent& event);
    // Looks up the keys it treats apart (F4, for Alt+F4). Not done at construction: the lookup
    // loads the whole keyboard map, which the first picture does not need.
    void LearnKeys();

private:
    bool Merge(const XEvent& event);
    bool IsCloseRequest(const XEvent& event) const;
    static std::tuple<int, ::Window, Atom> KindOf(const XEvent& event);

    Display* display;
    Atom wmProtocols;
    Atom wmDeleteWindow;
    unsigned f4 = 0; // the key code of F4; no key has code 0
    // The waiting event of each merged kind: type, window and, for property changes, the atom.
    std::map<std::tuple<int, ::Window, Atom>, XEvent> waiting;
    std::size_t keys = 0;
    std::set<std::pair<::Window, unsigned>> droppedPresses;
    std::size_t messages = 0;
};

} // namespace wl
