/*
 * Asks the X server for its monitors through RandR and reads the desktop's scale from the X
 * resources, with an empty list or a scale of 1 as the fallback.
 */
#include "ui/platform/x11/monitors.h"

#include <X11/extensions/Xrandr.h>

namespace wl {

std::vector<MonitorRect> QueryMonitors(Display* display, ::Window root) {
    std::vector<MonitorRect> monitors;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // XRRGetMonitors needs RandR 1.5: 1.4 is refused, 2.0 would pass.
    if (XRRQueryExtension(display, &eventBase, &errorBase) == 0 ||
        XRRQueryVersion(display, &major, &minor) == 0 || major < 1 || (major == 1 && minor < 5)) {
        return monitors;
    }
    int count = 0;
    // True limits the answer to active monitors. The list is Xlib's allocation, so its values are
    // copied out before it is freed.
    XRRMonitorInfo* list = XRRGetMonitors(display, root, True, &count);
    if (list == nullptr) {
        return monitors;
    }
    for (int i = 0; i < count; ++i) {
        if (list[i].width > 0 && list[i].height > 0) {
            monitors.push_back(MonitorRect{list[i].x, list[i].y, list[i].width, list[i].height,
                                           list[i].primary != 0});
        }
    }
    XRRFreeMonitors(list);
    return monitors;
}

int QueryScale(Display* display) {
    // The resources the desktop put on the root window, as xrdb leaves them.
    const char* resources = XResourceManagerString(display);
    return resources != nullptr ? ScaleFromResources(resources) : 1;
}

} // namespace wl
