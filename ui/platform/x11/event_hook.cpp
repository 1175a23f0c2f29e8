#include "ui/platform/x11/event_hook.h"

#include <utility>

// The converter hook and the wire format are Xlib's interface for extensions; its header also
// defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace wl {

namespace {

using Converter = Bool (*)(Display*, XEvent*, xEvent*);

// Core events, and those of extensions (from 64 on).
constexpr int kEventTypes = 128;

// Xlib's converters are per display, ours are for one: the program has one connection.
std::function<bool(const XEvent&)> theQuestion;
Converter xlibConverters[kEventTypes] = {};

Bool Convert(Display* display, XEvent* event, xEvent* wire) {
    const int type = wire->u.u.type & 0x7F; // the top bit marks events sent by a client
    const Converter xlib = xlibConverters[type];
    if (xlib == nullptr || !xlib(display, event, wire)) {
        return False;
    }
    return !theQuestion || theQuestion(*event) ? True : False;
}

} // namespace

EventHook::EventHook(Display* d, std::function<bool(const XEvent&)> admit) : display(d) {
    theQuestion = std::move(admit);
    for (int type = KeyPress; type < kEventTypes; ++type) {
        xlibConverters[type] = XESetWireToEvent(display, type, Convert);
    }
}

EventHook::~EventHook() {
    for (int type = KeyPress; type < kEventTypes; ++type) {
        XESetWireToEvent(display, type, xlibConverters[type]);
    }
    theQuestion = nullptr;
}

} // namespace wl
