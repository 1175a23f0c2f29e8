// A 32-bit pixel surface: the storage behind memory bitmaps and every window's client area.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace wl {

// Pixel memory that another party reads too: a window's surface can live in a segment the
// display server copies from, so presenting it copies nothing on this side.
class PixelStorage {
public:
    PixelStorage() = default;
    PixelStorage(const PixelStorage&) = delete;
    PixelStorage& operator=(const PixelStorage&) = delete;
    virtual ~PixelStorage() = default;
    virtual std::uint32_t* Data() = 0;
    // Called before the pixels are written: the other party may still be reading them.
    virtual void BeforeWriting() {}
};

// The pixels of a surface, in its own memory or in adopted storage. Copies are always plain
// memory of their own.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(std::size_t count, std::uint32_t fill) : owned(Reused(count)), size_(count) {
        owned.assign(count, fill);
    }
    ~PixelBuffer() { Recycle(std::move(owned)); }
    PixelBuffer(const PixelBuffer& other) : owned(other.begin(), other.end()), size_(other.size_) {}
    PixelBuffer& operator=(const PixelBuffer& other) {
        if (this != &other) {
            owned.assign(other.begin(), other.end());
            adopted.reset();
            size_ = other.size_;
        }
        return *this;
    }
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

    // Moves the pixels into `storage`, which must hold at least size() of them.
    void Adopt(std::unique_ptr<PixelStorage> storage) {
        std::copy(begin(), end(), storage->Data());
        adopted = std::move(storage);
        owned.clear();
        owned.shrink_to_fit();
    }
    // Makes `storage` the pixels, `count` of them, all `fill`: a new window's surface is filled
    // where it will live rather than filled here and copied there.
    void AdoptFilled(std::unique_ptr<PixelStorage> storage, std::size_t count, std::uint32_t fill) {
        storage->BeforeWriting();
        std::fill_n(storage->Data(), count, fill);
        adopted = std::move(storage);
        owned.clear();
        owned.shrink_to_fit();
        size_ = count;
    }
    PixelStorage* Storage() const { return adopted.get(); }
    void BeforeWriting() {
        if (adopted) {
            adopted->BeforeWriting();
        }
    }

    std::uint32_t* data() { return adopted ? adopted->Data() : owned.data(); }
    const std::uint32_t* data() const { return adopted ? adopted->Data() : owned.data(); }
    std::uint32_t* begin() { return data(); }
    std::uint32_t* end() { return data() + size_; }
    const std::uint32_t* begin() const { return data(); }
    const std::uint32_t* end() const { return data() + size_; }
    std::size_t size() const { return size_; }
    std::uint32_t& operator[](std::size_t i) { return data()[i]; }
    std::uint32_t operator[](std::size_t i) const { return data()[i]; }

private:
    // One large block is kept when it is freed and handed to the next buffer of that size: the
    // animated solve makes and drops one off-screen bitmap per step, and fresh memory for it
    // would come from the system, page by page, every time.
    static constexpr std::size_t kRecycledMinimum = 16384;
    static std::vector<std::uint32_t>& Spare() {
        // Never destroyed: surfaces in other statics may still be freed at exit.
        static auto* spare = new std::vector<std::uint32_t>();
        return *spare;
    }
    static std::vector<std::uint32_t> Reused(std::size_t count) {
        std::vector<std::uint32_t> block;
        if (count >= kRecycledMinimum && Spare().capacity() == count) {
            block.swap(Spare());
        }
        return block;
    }
    static void Recycle(std::vector<std::uint32_t>&& block) {
        if (block.capacity() >= kRecycledMinimum) {
            block.clear();
            Spare().swap(block);
        }
    }

    std::vector<std::uint32_t> owned;
    std::unique_ptr<PixelStorage> adopted;
    std::size_t size_ = 0;
};

// A rectangle of surface pixels, right and bottom excluded; empty when right <= left.
struct SurfaceArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Pixels are 0x00RRGGBB, the layout of a 24/32-bit TrueColor XImage on a little-endian host.
struct Surface {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    // What has been drawn since the last present: the window presents only this.
    SurfaceArea changed;

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill), changed{0, 0, w,
                                                                                           h} {}
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint32_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // Adds an area (already on the surface) to what has changed.
    void Touch(int left, int top, int right, int bottom) {
        if (right <= left || bottom <= top) {
            return;
        }
        changed =
            changed.Empty()
                ? SurfaceArea{left, top, right, bottom}
                : SurfaceArea{std::min(changed.left, left), std::min(changed.top, top),
                              std::max(changed.right, right), std::max(changed.bottom, bottom)};
    }
    SurfaceArea TakeChanged() {
        const SurfaceArea taken = changed;
        changed = SurfaceArea{};
        return taken;
    }
};

} // namespace wl
