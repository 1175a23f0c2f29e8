#include "ui/platform/x11/scaled_present.h"

#include <cstring>

#include "ui/platform/x11/scale_up.h"

namespace wl {

namespace {

bool HostIsLittleEndian() {
    const std::uint32_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

} // namespace

void PresentScaled(Display* display, ::Window window, GC gc, int depth, const Surface& surface,
                   const RECT& area, int scale, std::vector<std::uint32_t>& buffer) {
    const int width = static_cast<int>(area.right - area.left) * scale;
    const int height = static_cast<int>(area.bottom - area.top) * scale;
    if (width <= 0 || height <= 0) {
        return;
    }
    buffer.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ScaleUp(surface, area, scale, buffer.data(), width);

    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(buffer.data());
    image.byte_order = HostIsLittleEndian() ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = depth;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0x00FF00;
    image.blue_mask = 0x0000FF;
    if (XInitImage(&image) == 0) {
        return;
    }
    XPutImage(display, window, gc, &image, 0, 0, static_cast<int>(area.left) * scale,
              static_cast<int>(area.top) * scale, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XFlush(display);
}

} // namespace wl
