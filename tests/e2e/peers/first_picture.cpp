// Starts a program and tells whether its window shows its whole picture from the moment it is
// mapped: at the map's notice the server is grabbed (nothing else is drawn meanwhile) and the
// window read; a second later it is read again, and the two must be the same picture.
//
// usage: first_picture TITLE PROGRAM [ARG...]
// Exits 0 when they are the same, 1 when the window was mapped before its picture was there (or
// never mapped in time), 2 on bad arguments or no display. Leaves the program running and prints
// its pid.
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "peer_display.h"

namespace {

// The window's pixels, empty when it cannot be read.
std::vector<unsigned long> Picture(Display* display, Window window) {
    XWindowAttributes attributes{};
    std::vector<unsigned long> pixels;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return pixels;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool HasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    const bool same =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return same;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: first_picture TITLE PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    const peer::DisplayOwner owner = peer::OpenDisplayOrExit("first_picture");
    Display* display = owner.get();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::printf("%d\n", static_cast<int>(child));
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<unsigned long> atMap;
    Window target = 0;
    while (target == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (XPending(display) == 0 &&
            (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0)) {
            std::fputs("first_picture: no window mapped in time\n", stderr);
            return 1;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) {
            continue;
        }
        // Grabbed first: whatever the program sends after the map waits until the read is done.
        XGrabServer(display);
        if (HasTitle(display, event.xmap.window, argv[1])) {
            target = event.xmap.window;
            atMap = Picture(display, target);
        }
        XUngrabServer(display);
        XSync(display, False);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<unsigned long> later = Picture(display, target);
    if (atMap.empty() || later.empty()) {
        std::fputs("first_picture: the window could not be read\n", stderr);
        return 1;
    }
    if (atMap != later) {
        std::size_t differing = 0;
        for (std::size_t i = 0; i < atMap.size() && i < later.size(); ++i) {
            differing += atMap[i] != later[i] ? 1 : 0;
        }
        std::fprintf(stderr, "first_picture: %zu pixels changed after the map\n", differing);
        return 1;
    }
    return 0;
}
