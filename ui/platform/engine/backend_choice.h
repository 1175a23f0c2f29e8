// Which native window system the program tries, in order: Wayland where the session has a
// compositor (WAYLAND_DISPLAY is set, or $XDG_RUNTIME_DIR/wayland-0 exists), else X11, and the
// other one when the first cannot be used. WENDLOW_BACKEND=x11 or =wayland forces one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/platform/engine/cursor_theme.h"

namespace wl {

enum class NativeSystem { X11, Wayland };

struct BackendChoice {
    std::vector<NativeSystem> order; // empty when WENDLOW_BACKEND names neither
    std::string badForce;            // the value it had then
};

BackendChoice ChooseBackends(const EnvironmentReader& environment,
                             const std::function<bool(const std::string&)>& fileExists);

} // namespace wl
