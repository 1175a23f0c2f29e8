/*
 * Turns environment values into an order of window systems to try, asking only through the two
 * callbacks it is given.
 */
#include "ui/platform/engine/backend_choice.h"

namespace wl {

BackendChoice ChooseBackends(const EnvironmentReader& environment,
                             const std::function<bool(const std::string&)>& fileExists) {
    BackendChoice choice;
    // An empty value counts as unset. A forced system gets no fallback.
    if (const auto forced = environment("WENDLOW_BACKEND"); forced && !forced->empty()) {
        if (*forced == "x11") {
            choice.order = {NativeSystem::X11};
        } else if (*forced == "wayland") {
            choice.order = {NativeSystem::Wayland};
        } else {
            choice.badForce = *forced;
        }
        return choice;
    }
    bool wayland = false;
    if (const auto display = environment("WAYLAND_DISPLAY"); display && !display->empty()) {
        wayland = true;
    } else if (const auto runtime = environment("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        // Asked only without a WAYLAND_DISPLAY: for a runtime directory /run/user/1000 it looks
        // for /run/user/1000/wayland-0.
        wayland = fileExists(*runtime + "/wayland-0");
    }
    choice.order = wayland ? std::vector{NativeSystem::Wayland, NativeSystem::X11}
                           : std::vector{NativeSystem::X11, NativeSystem::Wayland};
    return choice;
}

} // namespace wl
