// The backend the process entry installs: Wayland or X11, as the environment asks
// (engine/backend_choice.h).
#pragma once

#include <memory>

#include "ui/platform/engine/backend.h"

namespace wl {

// When no native window system can be used, prints one line on standard error saying why and
// exits with status 1.
std::unique_ptr<Backend> CreateNativeBackend();

} // namespace wl
