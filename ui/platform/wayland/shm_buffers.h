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
    // Lets go of the proxy without a request: the connection it belonged to is gone.
    void Abandon() { static_cast<void>(buffer.release()); }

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
// Sets the unused byte in `area` (buffer pixels): a compositor that copies it along (weston's
// pixman renderer into its screenshots) would otherwise take it for full transparency.
void MarkOpaque(ShmBuffer& buffer, const RECT& area);

// What a window's storage needs of the connection; the backend clears `display` when it closes,
// and storages still alive then (the engine's windows at exit) only unmap their memory.
struct ShmLink {
    wl_display* display = nullptr;
    wl_shm* shm = nullptr;
};

// A window surface's pixels in the window's own wl_shm buffers, so that a present attaches the
// surface itself and copies nothing. Drawing never goes into a buffer the compositor holds:
// before it, the picture moves into a free buffer, made when none is. With all of them held it
// moves into memory of its own until one comes back, so that drawing never waits.
class ShmWindowStorage final : public PixelStorage {
public:
    // Null when the memory cannot be made.
    static std::unique_ptr<ShmWindowStorage> Make(std::shared_ptr<ShmLink> link, int width,
                                                  int height);
    ShmWindowStorage(const ShmWindowStorage&) = delete;
    ShmWindowStorage& operator=(const ShmWindowStorage&) = delete;
    ~ShmWindowStorage() override;

    std::uint32_t* Data() override { return held ? aside.data() : current->Pixels(); }
    void BeforeWriting() override;
    // The buffer holding the picture, to attach; null while every buffer is held.
    ShmBuffer* Showable();
    int Width() const { return current->Width(); }
    int Height() const { return current->Height(); }

private:
    ShmWindowStorage() = default;
    // A buffer the compositor does not hold (`current` too), made when none is and the limit
    // allows; null otherwise.
    ShmBuffer* Free(bool includingCurrent);

    std::shared_ptr<ShmLink> link;
    std::vector<std::unique_ptr<ShmBuffer>> buffers;
    ShmBuffer* current = nullptr;
    bool held = false;                // the picture is in `aside`: every buffer was held
    std::vector<std::uint32_t> aside; // kept once made
};

} // namespace wl::wayland
