#include "ui/platform/x11/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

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
    layout.scale = std::max(1, scale);
    layout.originX = chosen.x;
    layout.originY = chosen.y;
    layout.width = chosen.width / layout.scale;
    layout.height = chosen.height / layout.scale;
    return layout;
}

int ScaleFromResources(const std::string& resources) {
    std::istringstream lines(resources);
    std::string line;
    int scale = 1;
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != "Xft.dpi") {
            continue;
        }
        const std::string value = line.substr(colon + 1);
        const char* start = value.c_str();
        char* end = nullptr;
        const double dpi = std::strtod(start, &end);
        if (end == start || !std::isfinite(dpi)) {
            scale = 1;
            continue; // a later line of the same name wins, as in a resource database
        }
        scale = std::clamp(static_cast<int>(std::min(dpi / 96.0, double{kMaxScale})), 1, kMaxScale);
    }
    return scale;
}

} // namespace wl
