#include "ui/platform/wayland/surface_scale.h"

#include <algorithm>

namespace wl {

SurfaceScale ChooseSurfaceScale(const std::vector<int>& enteredOutputs,
                                const std::vector<int>& allOutputs, std::uint32_t preferred120,
                                bool haveViewporter) {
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
