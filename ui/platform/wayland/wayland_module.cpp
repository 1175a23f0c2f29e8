// The Wayland backend's module entry (engine/backend_module.h).
#include "ui/platform/engine/backend_module.h"
#include "ui/platform/wayland/wayland_backend.h"

extern "C" __attribute__((visibility("default"))) wl::Backend*
wendlow_open_backend(std::string* failure) {
    return wl::OpenWaylandBackend(*failure).release();
}
