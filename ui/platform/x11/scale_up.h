// The pixels of a scaled present: each program pixel becomes an N x N block.
#pragma once

#include <cstdint>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// Writes `area` of the surface (clipped to it) N times enlarged to `out`, whose rows are
// `outStride` pixels apart; the block of the area's top-left pixel lands at out[0].
void ScaleUp(const Surface& surface, const RECT& area, int scale, std::uint32_t* out,
             int outStride);

} // namespace wl
