// The scale a window's buffers are drawn at. Free of Wayland headers, so that tests can run it.
#pragma once

#include <cstdint>
#include <vector>

namespace wl {

struct SurfaceScale {
    int buffer = 1;        // each program pixel is a buffer x buffer block
    bool viewport = false; // the viewport, not set_buffer_scale, gives the logical size
    bool operator==(const SurfaceScale&) const = default;
};

// With a fractional scale the compositor prefers (in 120ths; 0 when none came) and a
// viewporter, the next integer scale, shrunk by the viewport to the logical size: sharp at
// 125% and 150%. Otherwise the largest integer scale of the outputs the surface is on, or,
// before it is on any, of all outputs, so that the first picture is already right on a single
// HiDPI screen. Always between 1 and kMaxSurfaceScale.
constexpr int kMaxSurfaceScale = 8;
SurfaceScale ChooseSurfaceScale(const std::vector<int>& enteredOutputs,
                                const std::vector<int>& allOutputs, std::uint32_t preferred120,
                                bool haveViewporter);

} // namespace wl
