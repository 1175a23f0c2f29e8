/*
 * Bounds what waits in Xlib's queue by judging each event as it is converted and again as it is
 * taken out. The hook calls Admit, which has the bound queue, merge or drop the event. For a
 * mergeable event that is queued, a copy is held in waiting under its handle, and later ones are
 * folded into that copy. Taken must see events as they leave the queue, to release their place and
 * swap in the merged copy.
 */
#include "ui/platform/x11/queue_bound.h"

#include <X11/keysym.h>

#include <algorithm>

namespace wl {

namespace {

using Kind = Arrival::Kind;

// What only the server can tell about our windows.
bool IsServerNotice(int type) {
    return type == DestroyNotify || type == UnmapNotify || type == MapNotify ||
           type == ReparentNotify || type == FocusIn || type == FocusOut || type == PropertyNotify;
}

// Grows to the bounding box: 10x10 at (0,0) with 10x10 at (20,5) gives 30x15 at (0,0), gap
// included.
void Unite(XExposeEvent& into, const XExposeEvent& more) {
    const int right = std::max(into.x + into.width, more.x + more.width);
    const int bottom = std::max(into.y + into.height, more.y + more.height);
    into.x = std::min(into.x, more.x);
    into.y = std::min(into.y, more.y);
    into.width = right - into.x;
    into.height = bottom - into.y;
    into.count = 0; // the union is the whole of it
}

} // namespace

QueueBound::QueueBound(Display* d, Atom protocols, Atom deleteWindow, int completion)
    : display(d), wmProtocols(protocols), wmDeleteWindow(deleteWindow), shmCompletion(completion),
      hook(d, [this](const XEvent& event) { return Admit(event); }) {}

// Keycodes follow the keyboard mapping, so this has to run again when the mapping changes. Zero
// means no key gives F4 and switches off the special case in AsArrival.
void QueueBound::LearnKeys() {
    f4 = XKeysymToKeycode(display, XK_F4);
}

Arrival QueueBound::AsArrival(const XEvent& event) const {
    const NativeId id = event.xany.window;
    const int type = event.type;
    switch (type) {
    case ButtonPress:
    case ButtonRelease:
        return Arrival{Kind::Kept, id, 0};
    case KeyPress:
    case KeyRelease:
        // F4 with Mod1, usually Alt, is kept like a button event instead of counting as an
        // ordinary key.
        if (f4 != 0 && event.xkey.keycode == f4 && (event.xkey.state & Mod1Mask) != 0) {
            return Arrival{Kind::Kept, id, 0};
        }
        return Arrival{type == KeyPress ? Kind::KeyDown : Kind::KeyUp, id, event.xkey.keycode};
    case MotionNotify:
    case Expose:
    case ConfigureNotify:
    case FocusIn:
    case FocusOut:
        return Arrival{Kind::Merged, id, static_cast<std::uint64_t>(type)};
    case PropertyNotify:
        // Event types fit in the low 8 bits, so each property merges only with itself: atom 39
        // with type 28 gives 39 * 256 + 28 = 10012.
        return Arrival{Kind::Merged, id, std::uint64_t{event.xproperty.atom} << 8 | type};
    case ClientMessage:
        return IsCloseRequest(event) ? Arrival{Kind::Merged, id, ClientMessage}
                                     : Arrival{Kind::Counted, id, 0};
    default:
        return Arrival{Kind::Kept, id, 0};
    }
}

bool QueueBound::Admit(const XEvent& event) {
    const int type = event.type;
    // Passed without being counted; Taken skips the same type, so the two stay in step.
    if (type == shmCompletion) {
        return true;
    }
    // Sent ClientMessage and ConfigureNotify events still pass, since window managers rely on
    // sending them.
    if (event.xany.send_event && (IsServerNotice(type) || type >= LASTEvent)) {
        return false;
    }
    std::uint64_t into = 0;
    switch (bound.Admit(AsArrival(event), nextHandle, into)) {
    case InputBound::Verdict::Queue:
        if (AsArrival(event).kind == Kind::Merged) {
            waiting.emplace(nextHandle, event);
        }
        ++nextHandle;
        return true;
    case InputBound::Verdict::Merge: {
        XEvent& held = waiting.at(into);
        // Motion keeps the latest position, while exposures grow to cover both areas.
        if (type == MotionNotify) {
            held = event;
        } else if (type == Expose) {
            Unite(held.xexpose, event.xexpose);
        }
        return false;
    }
    case InputBound::Verdict::Drop:
        break;
    }
    return false;
}

void QueueBound::Taken(XEvent& event) {
    if (event.type == shmCompletion) {
        return;
    }
    const std::uint64_t handle = bound.Taken(AsArrival(event));
    const auto it = waiting.find(handle);
    if (it == waiting.end()) {
        return;
    }
    // The queued event is as old as its first arrival; after three merged motions this hands over
    // the third.
    event = it->second;
    waiting.erase(it);
}

bool QueueBound::IsCloseRequest(const XEvent& event) const {
    const XClientMessageEvent& message = event.xclient;
    // The format is checked first because data.l only has meaning for 32-bit messages.
    return message.message_type == wmProtocols && message.format == 32 &&
           static_cast<Atom>(message.data.l[0]) == wmDeleteWindow;
}

} // namespace wl
