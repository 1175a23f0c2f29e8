#include "ui/platform/wayland/surface_scale.h"

#include <algorithm>

namespace wl {

SurfaceScale ChooseSurfaceScale(const std::vector<int>& enteredOutputs,
                                const std::vector<int>& allOutputs, std::uint32_t preferred120,
                                bool haveViewporter) {
    // A whole preferred scale needs no viewport: the buffer scale says it, and the window keeps
    // its surface in its own buffers at scale 1.
    if (preferred120 > 0 && preferred120 % 120 == 0) {
        return SurfaceScale{
            static_cast<int>(std::clamp<std::uint32_t>(preferred120 / 120, 1, kMaxSurfaceScale)),
            false};
    }
    if (preferred120 > 0 && haveViewporter) {
        const auto next =
            static_cast<int>(std::min<std::uint32_t>((preferred120 + 119) / 120, kMaxSurfaceScale));
        return SurfaceScale{std::max(1, next), true};
    }
    const std::vector<int>& from = enteredOutputs.empty() ? allOutputs : enteredOutputs;
    int largest = 1;
    for (int scale : from) {
        largest = std::max(largest, scale);
    }
    return SurfaceScale{std::min(largest, kMaxSurfaceScale), false};
}

} // namespace wl
