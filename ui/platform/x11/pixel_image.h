// The program's 0x00RRGGBB pixels as an XImage, for XPutImage.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace wl {

bool HostIsLittleEndian();

// Describes `pixels` (width x height, rows packed) in `image` without copying them; they stay the
// caller's. The image is in the host's byte order: Xlib converts it for the server where needed.
// False when Xlib refuses the description.
bool WrapPixels(XImage& image, const std::uint32_t* pixels, int width, int height, int depth);

} // namespace wl
