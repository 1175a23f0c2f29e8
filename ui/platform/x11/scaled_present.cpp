/*
 * Enlarges the area into the caller's buffer, wraps those pixels as an XImage without a copy and
 * puts them on the window.
 */
#include "ui/platform/x11/scaled_present.h"

#include "ui/platform/engine/pixel_scale.h"
#include "ui/platform/x11/pixel_image.h"

namespace wl {

void PresentScaled(Display* display, ::Window window, GC gc, int depth, const Surface& surface,
                   const RECT& area, int scale, std::vector<std::uint32_t>& buffer) {
    const int width = static_cast<int>(area.right - area.left) * scale;
    const int height = static_cast<int>(area.bottom - area.top) * scale;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Rows have no padding, so the width is also the stride: 10 x 5 at scale 2 needs 200 pixels.
    buffer.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ScaleUp(surface, area, scale, buffer.data(), width);

    XImage image{};
    if (!WrapPixels(image, buffer.data(), width, height, depth)) {
        return;
    }
    // XPutImage has copied the pixels when it returns, so the next call may reuse the buffer.
    XPutImage(display, window, gc, &image, 0, 0, static_cast<int>(area.left) * scale,
              static_cast<int>(area.top) * scale, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFlush(display);
}

} // namespace wl
