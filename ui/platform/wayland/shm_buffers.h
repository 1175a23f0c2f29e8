// A window's wl_shm buffers. A buffer the compositor holds is never drawn into: only its
// release frees it again, and a present takes a free one, making one when none is. Each buffer
// remembers what changed since it was last shown, so a present copies only that and the area.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"
#include "ui/platform/wayland/proxy.h"

namespace wl::wayland {

// The protocol's own destructors are static: owners in headers need ones with linkage.
inline void DestroyWlBuffer(wl_buffer* buffer) {
    wl_buffer_destroy(buffer);
}

class ShmBuffer {
public:
    // Null when the memory cannot be made.
    static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, int width, int height,
                                           wl_shm_format format);
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;
    ~ShmBuffer();

    wl_buffer* Get() const { return buffer.get(); }
    std::uint32_t* Pixels() const { return pixels; }
    int Width() const { return width; }
    int Height() const { return height; }

    bool busy = false;        // attached and not yet released
    bool stale = true;        // `changed` is the whole buffer
    RECT changed{0, 0, 0, 0}; // program pixels drawn since this buffer was last filled

private:
    ShmBuffer() = default;

    Owned<wl_buffer, DestroyWlBuffer> buffer;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    int width = 0;
    int height = 0;
};

class ShmBuffers {
public:
    // At most this many buffers per window: a compositor that keeps them all is waited for.
    static constexpr std::size_t kLimit = 3;

    // A free buffer of the surface's size at `scale`, brought up to date with what the surface
    // showed at the last present; null when all are busy (or no memory could be had).
    ShmBuffer* Take(wl_shm* shm, const Surface& surface, int scale);
    // `area` changed in the surface: every other buffer is older there.
    void Changed(const ShmBuffer* shown, const RECT& area);
    void Clear() { buffers.clear(); }

private:
    std::vector<std::unique_ptr<ShmBuffer>> buffers;
};

// Copies `area` (program pixels, inside the surface) of the surface into the buffer at `scale`.
void FillBuffer(ShmBuffer& buffer, const Surface& surface, int scale, const RECT& area);

} // namespace wl::wayland
