// Sends a WM_DELETE_WINDOW close request to any window, as a careless or hostile client (or a
// window manager that does not read WM_PROTOCOLS first) would.
//
// usage: close_request WINDOW
// Exits 0 once the request is with the server, 2 on bad arguments or no display.
#include <cstdio>

#include "peer_display.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: close_request WINDOW\n", stderr);
        return 2;
    }
    const Window target = peer::WindowArgument(argv[1], "close_request");
    const peer::DisplayOwner owner = peer::OpenDisplayOrExit("close_request");
    Display* display = owner.get();
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &request);
    XSync(display, False);
    return 0;
}
