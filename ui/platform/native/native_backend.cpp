/*
 * Asks the environment which window systems to try, loads their modules in that order and returns
 * the first backend that opens. An empty order means the forced choice was not accepted, so the
 * process ends before a module is loaded.
 */
#include "ui/platform/native/native_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "ui/platform/engine/backend_choice.h"
#include "ui/platform/native/backend_module.h"

namespace wl {

std::unique_ptr<Backend> CreateNativeBackend() {
    const BackendChoice choice = ChooseBackends(
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        [](const std::string& path) {
            struct stat info {};
            return stat(path.c_str(), &info) == 0;
        });
    if (choice.order.empty()) {
        std::fprintf(stderr, "wendlow: WENDLOW_BACKEND is \"%s\"; it can be x11 or wayland\n",
                     choice.badForce.c_str());
        std::exit(1);
    }
    std::string failures;
    for (NativeSystem system : choice.order) {
        std::string failure;
        auto backend = OpenBackendModule(
            system == NativeSystem::Wayland ? "wendlow-wayland.so" : "wendlow-x11.so", failure);
        if (backend != nullptr) {
            return backend;
        }
        // Each reason is kept, so that when nothing opens the single line printed below gives them
        // all, joined by "; ".
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    std::fprintf(stderr, "wendlow: %s\n", failures.c_str());
    std::exit(1);
}

} // namespace wl
