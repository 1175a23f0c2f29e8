// Plays the window manager's part of _NET_WM_PING: sends one ping to a client window and waits
// for the client to send it back to the root window, as a manager would before calling the
// client "not responding".
//
// usage: net_wm_ping WINDOW TIMEOUT_MS
// Prints the round trip in milliseconds and exits 0 when the answer came in time, 1 when it did
// not, 2 on bad arguments or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;

// A real server time for the ping, as a manager would send: the time of a property change on a
// window of our own.
Time ServerTime(Display* display, Window root) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(display, root, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                                       CopyFromParent, CWEventMask, &attributes);
    XChangeProperty(display, probe, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, probe, PropertyChangeMask, &event);
    XDestroyWindow(display, probe);
    return event.xproperty.time;
}

bool IsAnswer(const XEvent& event, Window root, Atom protocols, Atom ping, Time time,
              Window target) {
    if (event.type != ClientMessage) {
        return false;
    }
    const XClientMessageEvent& message = event.xclient;
    return message.window == root && message.message_type == protocols && message.format == 32 &&
           static_cast<Atom>(message.data.l[0]) == ping &&
           static_cast<Time>(message.data.l[1]) == time &&
           static_cast<Window>(message.data.l[2]) == target;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: net_wm_ping WINDOW TIMEOUT_MS\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const Window target = std::strtoul(argv[1], &end, 0);
    const long timeoutMs = std::strtol(argv[2], nullptr, 10);
    if (*end != '\0' || target == 0 || timeoutMs <= 0) {
        std::fputs("net_wm_ping: bad window id or timeout\n", stderr);
        return 2;
    }
    DisplayOwner owner(XOpenDisplay(nullptr));
    Display* display = owner.get();
    if (display == nullptr) {
        std::fputs("net_wm_ping: cannot open the display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer is sent to the root with SubstructureNotify among its masks; the manager's own
    // SubstructureRedirect selection does not keep us from seeing it too.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Time time = ServerTime(display, root);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = protocols;
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(ping);
    request.xclient.data.l[1] = static_cast<long>(time);
    request.xclient.data.l[2] = static_cast<long>(target);
    const auto sent = std::chrono::steady_clock::now();
    XSendEvent(display, target, False, NoEventMask, &request);
    XFlush(display);

    const auto deadline = sent + std::chrono::milliseconds(timeoutMs);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (IsAnswer(event, root, protocols, ping, time, target)) {
                const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - sent);
                std::printf("answered in %lld ms\n", static_cast<long long>(took.count()));
                return 0;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            std::printf("no answer within %ld ms\n", timeoutMs);
            return 1;
        }
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}
