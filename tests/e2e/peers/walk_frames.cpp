// Records every picture an area of a window shows, with the time it appeared, from the server's
// DAMAGE notices: after each notice the area is read back, and a picture different from the last
// one is a new frame. Frame 0 is the area as it is at the start. Recording ends once the area has
// been unchanged for QUIET_MS after its first change.
//
// usage: walk_frames WINDOW X Y W H QUIET_MS OUT_DIR
// Prints "ready" once it watches (start what is to be watched only then). Writes
// OUT_DIR/frame-N.ppm and OUT_DIR/frames.txt ("N MS" per frame, milliseconds after frame 0).
// Exits 0 when done, 1 when nothing changed within 30 seconds or the area could not be read, 2 on
// bad arguments or no display.
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "peer_display.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    double ms;
    std::vector<unsigned char> rgb;
};

struct Area {
    int x, y, width, height;
};

// The area's pixels as RGB bytes; empty when it cannot be read.
std::vector<unsigned char> Picture(Display* display, Window window, const Area& area) {
    std::vector<unsigned char> rgb;
    XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return rgb;
    }
    rgb.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>((pixel >> 16) & 0xFF));
            rgb.push_back(static_cast<unsigned char>((pixel >> 8) & 0xFF));
            rgb.push_back(static_cast<unsigned char>(pixel & 0xFF));
        }
    }
    XDestroyImage(image);
    return rgb;
}

bool Write(const std::string& dir, const std::vector<Frame>& frames, const Area& area) {
    const std::string listPath = dir + "/frames.txt";
    std::FILE* list = std::fopen(listPath.c_str(), "w");
    if (list == nullptr) {
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::fprintf(list, "%zu %.1f\n", i, frames[i].ms);
        const std::string path = dir + "/frame-" + std::to_string(i) + ".ppm";
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) {
            ok = false;
            continue;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", area.width, area.height);
        ok = std::fwrite(frames[i].rgb.data(), 1, frames[i].rgb.size(), out) ==
                 frames[i].rgb.size() &&
             ok;
        ok = std::fclose(out) == 0 && ok;
    }
    return std::fclose(list) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fputs("usage: walk_frames WINDOW X Y W H QUIET_MS OUT_DIR\n", stderr);
        return 2;
    }
    const peer::DisplayOwner owner = peer::OpenDisplayOrExit("walk_frames");
    Display* display = owner.get();
    const Window window = peer::WindowArgument(argv[1], "walk_frames");
    const Area area{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    const auto quiet = std::chrono::milliseconds(std::atoi(argv[6]));
    int damageEvent = 0;
    int damageError = 0;
    if (area.width <= 0 || area.height <= 0 || quiet.count() <= 0 ||
        !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("walk_frames: bad area or no DAMAGE extension\n", stderr);
        return 2;
    }
    XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);

    const auto start = Clock::now();
    std::vector<Frame> frames{{0.0, Picture(display, window, area)}};
    if (frames[0].rgb.empty()) {
        std::fputs("walk_frames: the area cannot be read\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    auto lastChange = start;
    const auto firstChangeBy = start + std::chrono::seconds(30);
    for (;;) {
        const auto now = Clock::now();
        const auto until = frames.size() > 1 ? lastChange + quiet : firstChangeBy;
        if (now >= until) {
            break;
        }
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify) {
            continue;
        }
        XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent*>(&event)->damage, None, None);
        const auto at = Clock::now();
        std::vector<unsigned char> picture = Picture(display, window, area);
        if (picture.empty()) {
            std::fputs("walk_frames: the area cannot be read\n", stderr);
            return 1;
        }
        if (picture != frames.back().rgb) {
            const std::chrono::duration<double, std::milli> since = at - start;
            frames.push_back({since.count(), std::move(picture)});
            lastChange = at;
        }
    }
    if (frames.size() == 1) {
        std::fputs("walk_frames: the area did not change\n", stderr);
        return 1;
    }
    if (!Write(argv[7], frames, area)) {
        std::fputs("walk_frames: the frames could not be written\n", stderr);
        return 1;
    }
    std::printf("%zu frames\n", frames.size());
    return 0;
}
