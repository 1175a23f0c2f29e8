// Putting window surfaces on the X server: from a shared-memory segment the surface itself lives
// in (MIT-SHM), so that a present copies nothing, or with XPutImage from client memory.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "ui/platform/engine/surface.h"

namespace wl::x11 {

// Shared with the backend: completions it reads on its own are counted off here.
struct ShmPending {
    int puts = 0; // puts whose completion has not come yet
};

// A window surface's pixels in a segment the server has attached.
class ShmSurface final : public PixelStorage {
public:
    // Null when the segment cannot be made or the server refuses it. `errorCode` is where the
    // error handler leaves the code of the last error.
    static std::unique_ptr<ShmSurface> Make(Display* display, Visual* visual, int depth,
                                            ::Window window, int width, int height, int& errorCode,
                                            std::shared_ptr<ShmPending> pending);
    ~ShmSurface() override;

    std::uint32_t* Data() override { return reinterpret_cast<std::uint32_t*>(image->data); }
    // The server reads the segment when it handles a put: drawing waits until it has.
    void BeforeWriting() override;
    void Put(GC gc, int left, int top, unsigned width, unsigned height);
    // The display is closing first: the segment is released without the server.
    void Orphan() { display = nullptr; }

private:
    ShmSurface() = default;

    Display* display = nullptr;
    ::Window window = 0;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
    int completionType = 0;
    std::shared_ptr<ShmPending> pending;
};

// The event type of a put's completion on this display.
int ShmCompletionType(Display* display);

// XPutImage of `area` (already clipped) from the surface's memory.
void PutPlain(Display* display, ::Window window, GC gc, int depth, const Surface& surface, int left,
              int top, unsigned width, unsigned height);

} // namespace wl::x11
