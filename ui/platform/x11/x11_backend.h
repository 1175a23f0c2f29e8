// The X11 backend, for the process entry to install (see InstallBackend).
#pragma once

#include <memory>

#include "ui/platform/engine/backend.h"

namespace wl {

// Opens the display; on failure it prints one line on standard error and exits with status 1.
std::unique_ptr<Backend> CreateX11Backend();

} // namespace wl
