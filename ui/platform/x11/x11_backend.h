// The X11 backend, for the process entry to install (see InstallBackend).
#pragma once

#include <memory>
#include <string>

#include "ui/platform/engine/backend.h"

namespace wl {

// Opens the display; null when it cannot be used, with `failure` saying why in a few words.
std::unique_ptr<Backend> OpenX11Backend(std::string& failure);

} // namespace wl
