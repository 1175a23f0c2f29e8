// Creating, selecting into and releasing drawing contexts and objects, and the context
// attributes (colours, background mode, device size).
#include <cstdint>
#include <memory>
#include <new>

#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/facade.h"

namespace {

// Larger bitmaps are refused rather than allocated: nothing in the program comes near it.
constexpr int kMaxBitmapSide = 16384;

wl::ScreenSize NoScreen() {
    return {};
}

// Never null, so GetDeviceCaps calls it without a test; installing a null source puts NoScreen
// back.
wl::ScreenSizeSource screenSize = &NoScreen;

} // namespace

namespace wl {

void SetScreenSizeSource(ScreenSizeSource source) {
    screenSize = source != nullptr ? source : &NoScreen;
}

HDC CreateWindowDC(Surface* surface, HWND window) {
    if (surface == nullptr) {
        return nullptr;
    }
    surface->pixels.BeforeWriting();
    return ToHandle<HDC>(Register(std::make_unique<DeviceContext>(surface, window)));
}

void DestroyWindowDC(HDC dc) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    // Memory contexts are left alone here, as DeleteDC leaves window contexts alone: each kind is
    // released only by its own counterpart.
    if (context != nullptr && !context->IsMemory()) {
        Destroy(context);
    }
}

HWND WindowOfDC(HDC dc) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    return context != nullptr ? context->Window() : nullptr;
}

} // namespace wl

using wl::DeviceContext;
using wl::LookupAs;

HDC CreateCompatibleDC(HDC dc) {
    // A null context means "compatible with the screen", which every context is.
    if (dc != nullptr && LookupAs<DeviceContext>(dc) == nullptr) {
        return nullptr;
    }
    return wl::ToHandle<HDC>(wl::Register(std::make_unique<DeviceContext>(nullptr, nullptr)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Unlike CreateCompatibleDC, this refuses a null context.
    if (LookupAs<DeviceContext>(dc) == nullptr || width <= 0 || height <= 0 ||
        width > kMaxBitmapSide || height > kMaxBitmapSide) {
        return nullptr;
    }
    // Even within the limits a bitmap can need 16384 x 16384 x 4 bytes, 1 GiB, so running out of
    // memory is reported as a null handle.
    try {
        return wl::ToHandle<HBITMAP>(
            wl::Register(std::make_unique<wl::Bitmap>(width, height, false)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    // Cleared before any check, so that every failure below leaves the caller with a null pointer.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    if (info == nullptr || bits == nullptr || section != nullptr || usage != DIB_RGB_COLORS ||
        (dc != nullptr && LookupAs<DeviceContext>(dc) == nullptr)) {
        return nullptr;
    }
    // A surface's pixels are 0x00RRGGBB words, which on this little-endian host are the bytes
    // of a 32-bit DIB's blue, green, red and unused: the surface is the DIB.
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // A negative biHeight means rows stored from the top down, the only order accepted: -600 gives
    // 600, while 600 gives -600 and is refused below. Widening comes before the negation because
    // the lowest 32-bit value has no positive counterpart.
    const std::int64_t height = -static_cast<std::int64_t>(header.biHeight);
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biWidth > kMaxBitmapSide || height <= 0 || height > kMaxBitmapSide) {
        return nullptr;
    }
    try {
        auto bitmap = std::make_unique<wl::Bitmap>(header.biWidth, static_cast<int>(height), false);
        // Fetched before the move, which leaves `bitmap` null. The move passes on ownership
        // without relocating the Bitmap, so the address still holds, and the caller receives it
        // only once registration has succeeded.
        void* pixels = bitmap->surface.pixels.data();
        const HBITMAP handle = wl::ToHandle<HBITMAP>(wl::Register(std::move(bitmap)));
        *bits = pixels;
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL GdiFlush() {
    return TRUE;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return wl::ToHandle<HBRUSH>(
        wl::Register(std::make_unique<wl::Brush>(color & 0xFFFFFFu, false)));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    wl::GdiObject* selected = wl::Lookup(object);
    // A context has a handle like any other object but cannot be selected into another, so its
    // kind is ruled out here.
    if (context == nullptr || selected == nullptr || selected->Kind() == wl::GdiKind::Dc) {
        return nullptr;
    }
    if (selected->Kind() == wl::GdiKind::Bitmap) {
        // A bitmap belongs to one memory context at a time; a window context has its surface.
        const bool inUseElsewhere =
            !selected->IsStock() && selected->selections > 0 && context->bitmap != selected;
        // Selecting a bitmap again into the context that already has it is allowed, and stock
        // bitmaps are exempt from the one-context rule.
        if (!context->IsMemory() || inUseElsewhere) {
            return nullptr;
        }
    }
    return context->Select(*selected);
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    // Window contexts go back through ReleaseDC.
    if (context == nullptr || !context->IsMemory()) {
        return FALSE;
    }
    wl::Destroy(context);
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    wl::GdiObject* target = wl::Lookup(object);
    // An object still selected somewhere is kept, since destroying it would leave that context
    // pointing at freed memory. Callers select the previous object back first, then delete.
    if (target == nullptr || target->Kind() == wl::GdiKind::Dc || target->selections > 0) {
        return FALSE;
    }
    // Stock objects are shared, so deleting one reports success and leaves it in place.
    if (!target->IsStock()) {
        wl::Destroy(target);
    }
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    if (LookupAs<DeviceContext>(dc) == nullptr) {
        return 0;
    }
    // The source is asked on each call, so a changed screen size shows at once. Every live context
    // gets the same answer, memory contexts included.
    switch (index) {
    case HORZRES:
        return screenSize().width;
    case VERTRES:
        return screenSize().height;
    default:
        return 0;
    }
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->backColor;
    // Keeping 24 bits drops the top byte, so 0x020000FF is stored as 0x0000FF. A colour set here
    // can therefore never be mistaken for CLR_INVALID, which is 0xFFFFFFFF, when a later call
    // returns it.
    context->backColor = color & 0xFFFFFFu;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const COLORREF previous = context->textColor;
    context->textColor = color & 0xFFFFFFu;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = LookupAs<DeviceContext>(dc);
    // An unknown mode leaves the current one unchanged. Zero can signal failure because
    // TRANSPARENT is 1 and OPAQUE is 2.
    if (context == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) {
        return 0;
    }
    const int previous = context->backMode;
    context->backMode = mode;
    return previous;
}
