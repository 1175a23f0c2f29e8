/*
 * Picks the monitor that serves as the program's screen and its size in program pixels, and
 * derives the scale from the resource text.
 */
#include "ui/platform/x11/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/platform/engine/resource_string.h"

namespace wl {

ScreenLayout LayoutFor(const std::vector<MonitorRect>& monitors, int screenWidth, int screenHeight,
                       int scale) {
    MonitorRect chosen{0, 0, screenWidth, screenHeight, true};
    auto primary = std::find_if(monitors.begin(), monitors.end(),
                                [](const MonitorRect& m) { return m.primary; });
    if (primary != monitors.end()) {
        chosen = *primary;
    } else if (!monitors.empty()) {
        chosen = monitors.front();
    }
    ScreenLayout layout;
    // Keeps the divisions below from dividing by zero.
    layout.scale = std::max(1, scale);
    layout.originX = chosen.x;
    layout.originY = chosen.y;
    // The remainder is dropped: 1367 X pixels at scale 2 give 683.
    layout.width = chosen.width / layout.scale;
    layout.height = chosen.height / layout.scale;
    return layout;
}

int ScaleFromResources(const std::string& resources) {
    const auto value = ResourceValue(resources, "Xft.dpi");
    if (!value) {
        return 1;
    }
    const char* start = value->c_str();
    char* stop = nullptr;
    const double dpi = std::strtod(start, &stop);
    // strtod also accepts "inf" and "nan", hence the second test.
    if (stop == start || !std::isfinite(dpi)) {
        return 1;
    }
    // Cut to kMaxScale before the cast, as a huge quotient would not fit an int; 144 gives 1.5, so
    // 1.
    return std::clamp(static_cast<int>(std::min(dpi / 96.0, double{kMaxScale})), 1, kMaxScale);
}

} // namespace wl
