#include "ui/platform/x11/queue_bound.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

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
QueueBound* theBound = nullptr;
Converter xlibConverters[kEventTypes] = {};

// The event types whose waiting one takes in the later ones.
constexpr int kMergedTypes[] = {MotionNotify, Expose,   ConfigureNotify,
                                FocusIn,      FocusOut, PropertyNotify};

bool IsMerged(int type) {
    return std::find(std::begin(kMergedTypes), std::end(kMergedTypes), type) !=
           std::end(kMergedTypes);
}

// What only the server can tell about our windows.
bool IsServerNotice(int type) {
    return type == DestroyNotify || type == UnmapNotify || type == MapNotify ||
           type == ReparentNotify || type == FocusIn || type == FocusOut || type == PropertyNotify;
}

void Unite(XExposeEvent& into, const XExposeEvent& more) {
    const int right = std::max(into.x + into.width, more.x + more.width);
    const int bottom = std::max(into.y + into.height, more.y + more.height);
    into.x = std::min(into.x, more.x);
    into.y = std::min(into.y, more.y);
    into.width = right - into.x;
    into.height = bottom - into.y;
    into.count = 0; // the union is the whole of it
}

Bool Convert(Display* display, XEvent* event, xEvent* wire) {
    const int type = wire->u.u.type & 0x7F; // the top bit marks events sent by a client
    const Converter xlib = xlibConverters[type];
    if (xlib == nullptr || !xlib(display, event, wire)) {
        return False;
    }
    return theBound == nullptr || theBound->Admit(*event) ? True : False;
}

} // namespace

QueueBound::QueueBound(Display* d, Atom protocols, Atom deleteWindow)
    : display(d), wmProtocols(protocols), wmDeleteWindow(deleteWindow) {
    theBound = this;
    for (int type = KeyPress; type < kEventTypes; ++type) {
        xlibConverters[type] = XESetWireToEvent(display, type, Convert);
    }
}

void QueueBound::LearnKeys() {
    f4 = XKeysymToKeycode(display, XK_F4);
}

QueueBound::~QueueBound() {
    for (int type = KeyPress; type < kEventTypes; ++type) {
        XESetWireToEvent(display, type, xlibConverters[type]);
    }
    theBound = nullptr;
}

bool QueueBound::Admit(XEvent& event) {
    const int type = event.type;
    if (event.xany.send_event && (IsServerNotice(type) || type >= LASTEvent)) {
        return false;
    }
    switch (type) {
    case ButtonPress:
    case ButtonRelease:
        return true;
    case KeyPress:
    case KeyRelease: {
        const std::pair<::Window, unsigned> key{event.xkey.window, event.xkey.keycode};
        if (type == KeyRelease && droppedPresses.erase(key) > 0) {
            return false;
        }
        const bool altF4 = event.xkey.keycode == f4 && (event.xkey.state & Mod1Mask) != 0;
        if (keys >= kKeyLimit && !altF4) {
            if (type == KeyPress) {
                droppedPresses.insert(key);
            }
            return false;
        }
        ++keys;
        return true;
    }
    case ClientMessage:
        if (IsCloseRequest(event)) {
            return Merge(event);
        }
        if (messages >= kMessageLimit) {
            return false;
        }
        ++messages;
        return true;
    default:
        return !IsMerged(type) || Merge(event);
    }
}

std::tuple<int, ::Window, Atom> QueueBound::KindOf(const XEvent& event) {
    return {event.type, event.xany.window,
            event.type == PropertyNotify ? event.xproperty.atom : Atom{None}};
}

// True when the event is to be queued: no other of its kind waits.
bool QueueBound::Merge(const XEvent& event) {
    const int type = event.type;
    const auto [it, first] = waiting.try_emplace(KindOf(event), event);
    if (first) {
        return true;
    }
    if (type == MotionNotify) {
        it->second = event;
    } else if (type == Expose) {
        Unite(it->second.xexpose, event.xexpose);
    }
    return false;
}

void QueueBound::Taken(XEvent& event) {
    const int type = event.type;
    if (type == KeyPress || type == KeyRelease) {
        keys -= keys > 0 ? 1 : 0;
        return;
    }
    if (type == ClientMessage && !IsCloseRequest(event)) {
        messages -= messages > 0 ? 1 : 0;
        return;
    }
    const auto it = waiting.find(KindOf(event));
    if (it == waiting.end()) {
        return;
    }
    if (type == MotionNotify || type == Expose) {
        event = it->second;
    }
    waiting.erase(it);
}

bool QueueBound::IsCloseRequest(const XEvent& event) const {
    const XClientMessageEvent& message = event.xclient;
    return message.message_type == wmProtocols && message.format == 32 &&
           static_cast<Atom>(message.data.l[0]) == wmDeleteWindow;
}

} // namespace wl
