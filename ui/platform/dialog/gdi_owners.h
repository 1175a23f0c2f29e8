// Move-only owners for the drawing objects the dialogs make, released in reverse order.
#pragma once

#include <utility>

#include "ui/platform/facade.h"

namespace wl {

template <typename Handle> class GdiOwner {
public:
    explicit GdiOwner(Handle owned = nullptr) noexcept : handle(owned) {}
    GdiOwner(GdiOwner&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    GdiOwner& operator=(GdiOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    GdiOwner(const GdiOwner&) = delete;
    GdiOwner& operator=(const GdiOwner&) = delete;
    ~GdiOwner() { Reset(); }

    Handle Get() const noexcept { return handle; }
    explicit operator bool() const noexcept { return handle != nullptr; }

private:
    void Reset() noexcept {
        if (handle != nullptr) {
            DeleteObject(handle);
            handle = nullptr;
        }
    }
    Handle handle;
};

// Paints a window off-screen and copies the picture once, when it goes out of scope.
class OffscreenPaint {
public:
    OffscreenPaint(HWND target, int paintWidth, int paintHeight);
    OffscreenPaint(const OffscreenPaint&) = delete;
    OffscreenPaint& operator=(const OffscreenPaint&) = delete;
    ~OffscreenPaint();

    HDC Dc() const { return memory; }

private:
    HWND window;
    int width;
    int height;
    HDC screen = nullptr;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

} // namespace wl
