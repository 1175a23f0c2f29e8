// A native backend built as a module of its own (a shared object the executable loads only when
// it chooses that backend, native/backend_module.cpp): the one entry every module exports.
#pragma once

#include <string>

#include "ui/platform/engine/backend.h"

namespace wl {

// Connects; null when the window system cannot be used, with `failure` saying why. The caller
// owns what it returns.
using OpenBackendEntry = Backend* (*)(std::string* failure);
inline constexpr char kOpenBackendEntry[] = "wendlow_open_backend";

} // namespace wl
