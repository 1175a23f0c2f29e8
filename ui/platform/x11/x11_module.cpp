// The X11 backend's module entry (engine/backend_module.h).
#include "ui/platform/engine/backend_module.h"
#include "ui/platform/x11/x11_backend.h"

extern "C" __attribute__((visibility("default"))) wl::Backend*
wendlow_open_backend(std::string* failure) {
    return wl::OpenX11Backend(*failure).release();
}
