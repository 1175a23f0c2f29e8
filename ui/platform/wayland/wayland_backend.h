// The Wayland backend, for the process entry to install (see InstallBackend).
#pragma once

#include <memory>
#include <string>

#include "ui/platform/engine/backend.h"

namespace wl {

// Connects to the compositor; null when there is none or it lacks what the program needs, with
// `failure` saying why in a few words.
std::unique_ptr<Backend> OpenWaylandBackend(std::string& failure);

} // namespace wl
