// Move-only owners of Wayland objects: each is destroyed with its own request, once.
#pragma once

#include <memory>

namespace wl::wayland {

template <typename T, void (*Destroy)(T*)> struct ProxyDeleter {
    void operator()(T* proxy) const noexcept { Destroy(proxy); }
};

template <typename T, void (*Destroy)(T*)>
using Owned = std::unique_ptr<T, ProxyDeleter<T, Destroy>>;

} // namespace wl::wayland
