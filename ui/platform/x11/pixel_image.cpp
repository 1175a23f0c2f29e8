/*
 * Describes caller-owned pixels as an XImage, stating the host's byte order so that Xlib can swap
 * bytes for the server.
 */
#include "ui/platform/x11/pixel_image.h"

#include <cstring>

namespace wl {

// The byte at the lowest address holds the 1 only on a little-endian host.
bool HostIsLittleEndian() {
    const std::uint32_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

bool WrapPixels(XImage& image, const std::uint32_t* pixels, int width, int height, int depth) {
    image = XImage{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // XPutImage only reads the data; the field is not const in Xlib's structure.
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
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
    // Comes last because XInitImage checks the fields set above and fills in the image's function
    // pointers.
    return XInitImage(&image) != 0;
}

} // namespace wl
