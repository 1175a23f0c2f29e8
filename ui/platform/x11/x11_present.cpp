#include "ui/platform/x11/x11_present.h"

#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include "ui/platform/x11/pixel_image.h"

namespace wl::x11 {

namespace {

// A completion that never comes (the window destroyed by someone else) must not hang drawing.
constexpr auto kCompletionWait = std::chrono::milliseconds(500);

} // namespace

int ShmCompletionType(Display* display) {
    return XShmGetEventBase(display) + ShmCompletion;
}

std::unique_ptr<ShmSurface> ShmSurface::Make(Display* display, Visual* visual, int depth,
                                             ::Window window, int width, int height, int& errorCode,
                                             std::shared_ptr<ShmLink> link) {
    std::unique_ptr<ShmSurface> surface(new ShmSurface());
    surface->window = window;
    surface->link = std::move(link);
    surface->completionType = ShmCompletionType(display);
    surface->image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap,
                                     nullptr, &surface->info, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height));
    if (surface->image == nullptr || surface->image->bits_per_pixel != 32 ||
        surface->image->bytes_per_line != width * 4 ||
        (surface->image->byte_order == LSBFirst) != HostIsLittleEndian()) {
        return nullptr;
    }
    const auto bytes =
        static_cast<std::size_t>(surface->image->bytes_per_line) * static_cast<std::size_t>(height);
    surface->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (surface->info.shmid < 0) {
        return nullptr;
    }
    void* memory = shmat(surface->info.shmid, nullptr, 0);
    // The segment goes away with its last user, also if this process dies.
    shmctl(surface->info.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        return nullptr;
    }
#ifdef MADV_POPULATE_WRITE
    // The whole segment is written at once (the window's background), so its pages are made in
    // one call: taking them one fault at a time costs more than the filling itself. Where the
    // kernel is too old for this, the faults happen as before.
    madvise(memory, bytes, MADV_POPULATE_WRITE);
#endif
    surface->info.shmaddr = static_cast<char*>(memory);
    surface->image->data = surface->info.shmaddr;
    surface->info.readOnly = True;
    errorCode = 0;
    const bool attached = XShmAttach(display, &surface->info) != 0;
    XSync(display, False);
    if (!attached || errorCode != 0) {
        return nullptr;
    }
    surface->attached = true;
    surface->link->display = display;
    surface->link->surface = surface.get();
    return surface;
}

ShmSurface::~ShmSurface() {
    if (attached && link->display != nullptr) {
        // No wait: the server keeps its own attachment until it handles the detach.
        XShmDetach(link->display, &info);
        XFlush(link->display);
    }
    if (link != nullptr && link->surface == this) {
        link->surface = nullptr;
        link->puts = 0;
    }
    if (image != nullptr) {
        image->data = nullptr; // the segment is not Xlib's to free
        XDestroyImage(image);
    }
    if (info.shmaddr != nullptr) {
        shmdt(info.shmaddr);
    }
}

void ShmSurface::BeforeWriting() {
    Display* display = link->display;
    if (display == nullptr || link->puts <= 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kCompletionWait;
    while (link->puts > 0) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, window, completionType, &event)) {
            --link->puts;
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
    }
    link->puts = 0;
}

void ShmSurface::Put(GC gc, int left, int top, unsigned width, unsigned height) {
    XShmPutImage(link->display, window, gc, image, left, top, left, top, width, height, True);
    ++link->puts;
    XFlush(link->display);
}

void PutPlain(Display* display, ::Window window, GC gc, int depth, const Surface& surface, int left,
              int top, unsigned width, unsigned height) {
    XImage image{};
    if (!WrapPixels(image, surface.pixels.data(), surface.width, surface.height, depth)) {
        return;
    }
    XPutImage(display, window, gc, &image, left, top, left, top, width, height);
    XFlush(display);
}

} // namespace wl::x11
