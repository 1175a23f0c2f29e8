// Floods a window with events another client makes up and sends straight to it, or causes:
// pointer motion, keys, buttons, exposures, client messages and property changes, in rounds,
// as fast as the server takes them.
//
// usage: event_flood WINDOW ROUNDS KINDS X Y
// KINDS holds m (a motion), k (a key press and release), b (a button press and release),
// e (an exposure), c (a client message of no protocol), p (a change of a property of the
// window, which the server reports) and d (a made-up notice that the window was destroyed);
// each round sends one of each in that order. Motion wanders
// around (X, Y); buttons land on it.
// Exits 0 once the server has taken everything, 2 on bad arguments or no display.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "peer_display.h"

namespace {

struct Target {
    Display* display;
    Window window;
    Window root;
    int x;
    int y;
    Atom junk; // a name of our own, for the messages and the property
};

void SendPointer(const Target& target, int type, long mask, int x, int y) {
    XEvent event{};
    XButtonEvent& e = event.xbutton; // motion shares the layout up to the state
    e.type = type;
    e.display = target.display;
    e.window = target.window;
    e.root = target.root;
    e.x = x;
    e.y = y;
    e.same_screen = True;
    if (type == MotionNotify) {
        event.xmotion.is_hint = NotifyNormal;
    } else {
        e.button = Button1;
        e.state = type == ButtonRelease ? Button1Mask : 0;
    }
    XSendEvent(target.display, target.window, False, mask, &event);
}

void SendKey(const Target& target, int type, KeyCode code) {
    XEvent event{};
    XKeyEvent& e = event.xkey;
    e.type = type;
    e.display = target.display;
    e.window = target.window;
    e.root = target.root;
    e.keycode = code;
    e.same_screen = True;
    XSendEvent(target.display, target.window, False,
               type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

void SendExposure(const Target& target, int offset) {
    XEvent event{};
    XExposeEvent& e = event.xexpose;
    e.type = Expose;
    e.display = target.display;
    e.window = target.window;
    e.x = offset;
    e.y = offset;
    e.width = 10;
    e.height = 10;
    XSendEvent(target.display, target.window, False, ExposureMask, &event);
}

void SendMessage(const Target& target, long round) {
    XEvent event{};
    XClientMessageEvent& e = event.xclient;
    e.type = ClientMessage;
    e.display = target.display;
    e.window = target.window;
    e.message_type = target.junk;
    e.format = 32;
    e.data.l[0] = round;
    XSendEvent(target.display, target.window, False, NoEventMask, &event);
}

void SendDestroyed(const Target& target) {
    XEvent event{};
    XDestroyWindowEvent& e = event.xdestroywindow;
    e.type = DestroyNotify;
    e.display = target.display;
    e.event = target.window;
    e.window = target.window;
    XSendEvent(target.display, target.window, False, StructureNotifyMask, &event);
}

void ChangeProperty(const Target& target, long round) {
    XChangeProperty(target.display, target.window, target.junk, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&round), 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: event_flood WINDOW ROUNDS KINDS X Y\n", stderr);
        return 2;
    }
    const Window window = peer::WindowArgument(argv[1], "event_flood");
    const long rounds = std::strtol(argv[2], nullptr, 10);
    const char* kinds = argv[3];
    if (rounds <= 0 || kinds[0] == '\0' || std::strspn(kinds, "mkbecpd") != std::strlen(kinds)) {
        std::fputs("event_flood: bad rounds or kinds\n", stderr);
        return 2;
    }
    const peer::DisplayOwner owner = peer::OpenDisplayOrExit("event_flood");
    Display* display = owner.get();
    const Target target{display,
                        window,
                        DefaultRootWindow(display),
                        std::atoi(argv[4]),
                        std::atoi(argv[5]),
                        XInternAtom(display, "WENDLOW_FLOOD", False)};
    const KeyCode key = XKeysymToKeycode(display, XK_a);
    for (long round = 0; round < rounds; ++round) {
        for (const char* kind = kinds; *kind != '\0'; ++kind) {
            switch (*kind) {
            case 'm':
                SendPointer(target, MotionNotify, PointerMotionMask,
                            target.x + static_cast<int>(round % 7), target.y);
                break;
            case 'k':
                SendKey(target, KeyPress, key);
                SendKey(target, KeyRelease, key);
                break;
            case 'b':
                SendPointer(target, ButtonPress, ButtonPressMask, target.x, target.y);
                SendPointer(target, ButtonRelease, ButtonReleaseMask, target.x, target.y);
                break;
            case 'e':
                SendExposure(target, static_cast<int>(round % 50));
                break;
            case 'c':
                SendMessage(target, round);
                break;
            case 'd':
                SendDestroyed(target);
                break;
            default:
                ChangeProperty(target, round);
                break;
            }
        }
        if (round % 1024 == 0) {
            XFlush(display);
        }
    }
    XSync(display, False);
    return 0;
}
