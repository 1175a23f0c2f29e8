// Presenting at scale N > 1: the area is enlarged into an N-times image sent with XPutImage.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// `area` is in program pixels and inside the surface; `buffer` is kept between calls.
void PresentScaled(Display* display, ::Window window, GC gc, int depth, const Surface& surface,
                   const RECT& area, int scale, std::vector<std::uint32_t>& buffer);

} // namespace wl
