// Loads a backend module from the directory fixed at build time relative to the executable
// (WENDLOW_BACKEND_DIR): only the chosen backend's code and libraries come into the process.
#pragma once

#include <memory>
#include <string>

#include "ui/platform/engine/backend.h"

namespace wl {

// The module's file name, e.g. "wendlow-x11.so". Null when the module cannot be loaded or its
// window system cannot be used, with `failure` saying why in a few words.
std::unique_ptr<Backend> OpenBackendModule(const char* fileName, std::string& failure);

} // namespace wl
