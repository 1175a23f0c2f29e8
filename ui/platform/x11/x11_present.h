// Putting window surfaces on the X server: from a shared-memory segment the surface itself lives
// in (MIT-SHM), so that a present copies nothing, or with XPutImage from client memory.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "ui/platform/engine/surface.h"

namespace wl::x11 {

class ShmSurface;

// What a window record and its surfaces share; it outlives both, whichever goes first.
struct ShmLink {
    Display* display = nullptr;    // null once the connection is closing
    ShmSurface* surface = nullptr; // the window's current surface, null when it has none
    int puts = 0;                  // puts whose completion has not come yet
};

// A window surface's pixels in a segment the server has attached.
class ShmSurface final : public PixelStorage {
public:
    // Null when the segment cannot be made or the server refuses it. `errorCode` is where the
    // error handler leaves the code of the last error. On success the surface is the link's.
    static std::unique_ptr<ShmSurface> Make(Display* display, Visual* visual, int depth,
                                            ::Window window, int width, int height, int& errorCode,
                                            std::shared_ptr<ShmLink> link);
    ~ShmSurface() override;

    std::uint32_t* Data() override { return reinterpret_cast<std::uint32_t*>(image->data); }
    // The server reads the segment when it handles a put: drawing waits until it has.
    void BeforeWriting() override;
    void Put(GC gc, int left, int top, unsigned width, unsigned height);

private:
    ShmSurface() = default;

    ::Window window = 0;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
    int completionType = 0;
    std::shared_ptr<ShmLink> link;
};

// The event type of a put's completion on this display.
int ShmCompletionType(Display* display);

// XPutImage of `area` (already clipped) from the surface's memory.
void PutPlain(Display* display, ::Window window, GC gc, int depth, const Surface& surface, int left,
              int top, unsigned width, unsigned height);

} // namespace wl::x11
