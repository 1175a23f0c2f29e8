// The display connection of an end-to-end peer, closed when the peer ends.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace peer {

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;

// Exits with status 2 when the display cannot be opened.
inline DisplayOwner OpenDisplayOrExit(const char* peerName) {
    DisplayOwner display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", peerName);
        std::exit(2);
    }
    return display;
}

// A window id given in decimal or 0x hex; exits with status 2 on anything else.
inline Window WindowArgument(const char* text, const char* peerName) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || id == 0) {
        std::fprintf(stderr, "%s: bad window id '%s'\n", peerName, text);
        std::exit(2);
    }
    return static_cast<Window>(id);
}

} // namespace peer
