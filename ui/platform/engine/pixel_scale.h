// The arithmetic of a window shown at an integer scale N, for every backend: each program pixel
// is an N x N block of native pixels.
#pragma once

#include <cstdint>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// A length or an offset in native pixels as program pixels, rounded down (also below zero).
constexpr int ProgramPixelsDown(int length, int scale) {
    return length >= 0 ? length / scale : -((-length + scale - 1) / scale);
}
// The same, rounded up: the program pixels that cover `length` native pixels.
constexpr int ProgramPixelsUp(int length, int scale) {
    return -ProgramPixelsDown(-length, scale);
}

// Writes `area` of the surface (clipped to it) N times enlarged to `out`, whose rows are
// `outStride` pixels apart; the block of the area's top-left pixel lands at out[0].
void ScaleUp(const Surface& surface, const RECT& area, int scale, std::uint32_t* out,
             int outStride);

} // namespace wl
