/*
 * Makes shared-memory buffers and offers two ways to show a window's picture with them. ShmBuffers
 * copies a surface into a free buffer at a scale, updating only what that buffer missed: Take
 * prepares one, and Changed tells the others what they now lack. ShmWindowStorage keeps the
 * picture itself in a buffer and moves it when the compositor holds that one. Both rely on `busy`,
 * which must be set when a buffer is attached and is cleared by the release listener.
 */
#include "ui/platform/wayland/shm_buffers.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/pixel_scale.h"

namespace wl::wayland {

namespace {

// `data` is the ShmBuffer's own address, so the object must not move; its unique_ptr may, as when
// a vector grows.
const wl_buffer_listener kBufferListener = {
    .release =
        [](void* data, wl_buffer* buffer) {
            static_cast<void>(buffer);
            static_cast<ShmBuffer*>(data)->busy = false;
        },
};

} // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, int width, int height,
                                           wl_shm_format format) {
    // Four bytes a pixel, with no padding between rows: 800 by 600 gives a stride of 3200 and
    // 1920000 bytes. A size of 0 fails at mmap and gives null.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    const int fd = memfd_create("wendlow-window", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    // Shared, so that what is drawn here reaches the compositor; a private mapping would keep the
    // writes in this process.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<ShmBuffer> made(new ShmBuffer);
    made->pixels = static_cast<std::uint32_t*>(memory);
    made->bytes = bytes;
    made->width = width;
    made->height = height;
    // The buffer keeps the pool's memory; the pool and the descriptor are not needed after.
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    made->buffer.reset(wl_shm_pool_create_buffer(pool, 0, width, height,
                                                 static_cast<std::int32_t>(stride), format));
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(made->buffer.get(), &kBufferListener, made.get());
    return made;
}

ShmBuffer::~ShmBuffer() {
    // The proxy goes before the memory behind it. After Abandon it is already empty, and only the
    // unmapping is left.
    buffer.reset();
    if (pixels != nullptr) {
        munmap(pixels, bytes);
    }
}

void FillBuffer(ShmBuffer& buffer, const Surface& surface, int scale, const RECT& area) {
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    // Program pixels become buffer pixels on both axes: at scale 2 in a buffer 200 wide, left 10
    // and top 5 start at 5 * 2 * 200 + 10 * 2 = 2020.
    std::uint32_t* at = buffer.Pixels() +
                        static_cast<std::ptrdiff_t>(area.top) * scale * buffer.Width() +
                        static_cast<std::ptrdiff_t>(area.left) * scale;
    ScaleUp(surface, area, scale, at, buffer.Width());
    const int right = std::min(static_cast<int>(area.right), surface.width);
    const int bottom = std::min(static_cast<int>(area.bottom), surface.height);
    MarkOpaque(buffer, RECT{area.left * scale, area.top * scale, right * scale, bottom * scale});
}

void MarkOpaque(ShmBuffer& buffer, const RECT& area) {
    // Clamped on all four sides; an area wholly outside the buffer leaves the loops nothing to do.
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(static_cast<int>(area.right), buffer.Width());
    const int bottom = std::min(static_cast<int>(area.bottom), buffer.Height());
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* pixel = buffer.Pixels() + static_cast<std::ptrdiff_t>(y) * buffer.Width();
        for (int x = left; x < right; ++x) {
            // Only the top byte changes: 0x00123456 becomes 0xFF123456.
            pixel[x] |= 0xFF000000u;
        }
    }
}

ShmBuffer* ShmBuffers::Take(wl_shm* shm, const Surface& surface, int scale) {
    const int width = surface.width * scale;
    const int height = surface.height * scale;
    // Buffers of another size (before a resize or a new scale) go once the compositor lets go.
    std::erase_if(buffers, [&](const std::unique_ptr<ShmBuffer>& b) {
        return !b->busy && (b->Width() != width || b->Height() != height);
    });
    ShmBuffer* chosen = nullptr;
    for (auto& b : buffers) {
        if (!b->busy && b->Width() == width && b->Height() == height) {
            chosen = b.get();
            break;
        }
    }
    if (chosen == nullptr) {
        // Busy buffers of an old size still count: if the compositor holds three of them after a
        // resize, there is no buffer until one is released.
        if (buffers.size() >= kLimit) {
            return nullptr;
        }
        auto made = ShmBuffer::Make(shm, width, height, WL_SHM_FORMAT_XRGB8888);
        if (made == nullptr) {
            return nullptr;
        }
        chosen = made.get();
        buffers.push_back(std::move(made));
    }
    const RECT whole{0, 0, surface.width, surface.height};
    // A new buffer has no earlier picture to build on, so it is filled whole; a used one gets just
    // the area it missed.
    if (chosen->stale) {
        FillBuffer(*chosen, surface, scale, whole);
    } else if (!IsEmpty(chosen->changed)) {
        FillBuffer(*chosen, surface, scale, chosen->changed);
    }
    chosen->stale = false;
    chosen->changed = RECT{0, 0, 0, 0};
    return chosen;
}

void ShmBuffers::Changed(const ShmBuffer* shown, const RECT& area) {
    for (auto& b : buffers) {
        // The shown buffer already has this area, and a stale one will be filled whole anyway. The
        // others gather areas in one rectangle, which may take in unchanged pixels between them.
        if (b.get() != shown && !b->stale) {
            b->changed = IsEmpty(b->changed) ? area : Union(b->changed, area);
        }
    }
}

std::unique_ptr<ShmWindowStorage> ShmWindowStorage::Make(std::shared_ptr<ShmLink> link, int width,
                                                         int height) {
    auto first = ShmBuffer::Make(link->shm, width, height, WL_SHM_FORMAT_XRGB8888);
    if (first == nullptr) {
        return nullptr;
    }
    std::unique_ptr<ShmWindowStorage> made(new ShmWindowStorage);
    made->link = std::move(link);
    // Taken before the move below; the buffer itself stays where it is. From here on `current` is
    // never null, and the other methods use it unchecked.
    made->current = first.get();
    made->buffers.push_back(std::move(first));
    return made;
}

ShmWindowStorage::~ShmWindowStorage() {
    // With the connection closed, destroying the proxies would reach into a display that is gone.
    // They are let go before the vector destroys the buffers.
    if (link->display == nullptr) {
        for (auto& b : buffers) {
            b->Abandon();
        }
    }
}

// New buffers take their size from `current`. Once the display is cleared none are made, but a
// free one can still be handed out.
ShmBuffer* ShmWindowStorage::Free(bool includingCurrent) {
    for (auto& b : buffers) {
        if (!b->busy && (includingCurrent || b.get() != current)) {
            return b.get();
        }
    }
    if (buffers.size() >= ShmBuffers::kLimit || link->display == nullptr) {
        return nullptr;
    }
    auto made =
        ShmBuffer::Make(link->shm, current->Width(), current->Height(), WL_SHM_FORMAT_XRGB8888);
    if (made == nullptr) {
        return nullptr;
    }
    buffers.push_back(std::move(made));
    return buffers.back().get();
}

// Has to run before each round of drawing, and Data must be asked again afterwards, since the
// picture may have moved.
void ShmWindowStorage::BeforeWriting() {
    if (held || !current->busy) {
        return;
    }
    const auto count = static_cast<std::size_t>(current->Width()) * current->Height();
    // The whole picture: what a paint changes is known only after it.
    if (ShmBuffer* next = Free(false)) {
        std::copy_n(current->Pixels(), count, next->Pixels());
        current = next;
        return;
    }
    // From now on drawing goes to `aside`, and further calls return at once, even if a buffer has
    // come free, until Showable moves the picture back.
    aside.assign(current->Pixels(), current->Pixels() + count);
    held = true;
}

// When nothing was drawn since the last attach, the buffer returned may still be busy. On null the
// picture stays in `aside`, so the call can be made again after a release.
ShmBuffer* ShmWindowStorage::Showable() {
    if (!held) {
        return current;
    }
    // `current` may be chosen here, as the newest picture is in `aside` and the one in the buffer
    // is out of date.
    ShmBuffer* next = Free(true);
    if (next == nullptr) {
        return nullptr;
    }
    std::copy(aside.begin(), aside.end(), next->Pixels());
    current = next;
    held = false;
    return current;
}

} // namespace wl::wayland
