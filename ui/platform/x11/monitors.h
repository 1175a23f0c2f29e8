// What the X server says about the screen: its monitors (RandR) and the scale the desktop asks
// for (the Xft.dpi resource).
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "ui/platform/x11/screen_layout.h"

namespace wl {

// Empty when the server has no RandR 1.5.
std::vector<MonitorRect> QueryMonitors(Display* display, ::Window root);
int QueryScale(Display* display);

} // namespace wl
