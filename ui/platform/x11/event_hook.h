// Puts a question to every event Xlib converts from the wire, before Xlib queues it: the one
// place to keep Xlib's queue bounded, since Xlib reads all the server has for us at once.
#pragma once

#include <X11/Xlib.h>

#include <functional>

namespace wl {

class EventHook {
public:
    // `admit` says whether the converted event goes into Xlib's queue.
    EventHook(Display* display, std::function<bool(const XEvent&)> admit);
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;
    ~EventHook();

private:
    Display* display;
};

} // namespace wl
