// Invalidation, erasing and painting; window drawing contexts and presenting; the screen size,
// hit testing and the pause.
#include <algorithm>

#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/window_state.h"

namespace wl {

namespace {

// All or nothing: an area that covers only part of the invalid rectangle leaves it whole, since no
// remainder is kept. A null area validates everything.
void Validate(Window& window, const RECT* area) {
    if (area == nullptr || Covers(*area, window.invalidArea)) {
        window.invalid = false;
    }
}

} // namespace

void InvalidateArea(Window& window, const RECT* area, bool erase) {
    const RECT client{0, 0, window.surface.width, window.surface.height};
    const RECT clipped = area != nullptr ? Intersect(*area, client) : client;
    // Nothing visible is touched, so a pending erase is not recorded either.
    if (IsEmpty(clipped)) {
        return;
    }
    // One rectangle stands for all damage: 0,0-10,10 and then 90,90-100,100 make 0,0-100,100. Once
    // validated, the old rectangle is stale and must not be joined in.
    window.invalidArea = window.invalid ? Union(window.invalidArea, clipped) : clipped;
    window.invalid = true;
    // Only ever switched on here: a later call without erase does not cancel an earlier one that
    // asked for it.
    if (erase) {
        window.erasePending = true;
    }
}

void EraseIfPending(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || !window->erasePending) {
        return;
    }
    // Cleared before the message goes out, so that a handler which gets back here does not erase
    // again.
    window->erasePending = false;
    // This context is not entered in the window's contexts, so it does not hold back
    // PresentWindow.
    HDC dc = CreateWindowDC(&window->surface, handle);
    SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DestroyWindowDC(dc);
    // The handler may have destroyed the window, so the old pointer is not used again.
    if (Window* after = LookupWindow(handle)) {
        after->unpresented = true;
    }
}

// Sends WM_PAINT straight to the procedure, past the queue. The invalid mark is left to the
// handling of that message; DefWindowProcA clears it.
void PaintNow(HWND handle) {
    Window* window = LookupWindow(handle);
    if (window == nullptr || !NeedsPaint(*window)) {
        return;
    }
    window->internalPaint = false;
    EraseIfPending(handle);
    if (LookupWindow(handle) != nullptr) {
        SendMessageA(handle, WM_PAINT, 0, 0);
    }
}

void PresentWindow(Window& window) {
    // Nested contexts (the maze drawn during a paint) present once, when the last one goes.
    if (!window.contexts.empty() || !window.visible) {
        // Remembered for later: the last ReleaseDC presents, or the default WM_PAINT handling
        // does.
        window.unpresented = true;
        return;
    }
    window.unpresented = false;
    const SurfaceArea changed = window.surface.TakeChanged();
    if (!changed.Empty()) {
        TheBackend().Present(window.native, window.surface,
                             RECT{changed.left, changed.top, changed.right, changed.bottom});
    }
}

int ScreenWidth() {
    return TheBackend().ScreenWidth();
}
int ScreenHeight() {
    return TheBackend().ScreenHeight();
}

} // namespace wl

BOOL RedrawWindow(HWND handle, const RECT* updateRect, HRGN, UINT flags) {
    wl::Window* window = wl::LookupWindow(handle);
    if (window == nullptr) {
        return handle == wl::DesktopHandle() ? TRUE : FALSE;
    }
    // The order decides when flags conflict: marks are set first, then cleared, and only then
    // acted on. RDW_NOERASE therefore wins over RDW_ERASE in the same call.
    if ((flags & RDW_INVALIDATE) != 0) {
        wl::InvalidateArea(*window, updateRect, (flags & RDW_ERASE) != 0);
    }
    if ((flags & RDW_INTERNALPAINT) != 0) {
        window->internalPaint = true;
    }
    if ((flags & RDW_VALIDATE) != 0) {
        wl::Validate(*window, updateRect);
    }
    if ((flags & RDW_NOINTERNALPAINT) != 0) {
        window->internalPaint = false;
    }
    if ((flags & RDW_NOERASE) != 0) {
        window->erasePending = false;
    }
    // PaintNow erases as well, so RDW_ERASENOW matters only without RDW_UPDATENOW.
    if ((flags & RDW_UPDATENOW) != 0) {
        wl::PaintNow(handle);
    } else if ((flags & RDW_ERASENOW) != 0) {
        wl::EraseIfPending(handle);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    // A null handle means every window, each in full; the rectangle is ignored.
    if (handle == nullptr) {
        for (auto& [key, window] : wl::TheLayer().windows) {
            wl::InvalidateArea(*window, nullptr, erase != FALSE);
        }
        return TRUE;
    }
    wl::Window* window = wl::LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    wl::InvalidateArea(*window, rect, erase != FALSE);
    return TRUE;
}

BOOL UpdateWindow(HWND handle) {
    wl::Window* window = wl::LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // A window marked only by internalPaint is not painted here; it waits for GetMessageA.
    if (window->invalid) {
        wl::PaintNow(handle);
    }
    return TRUE;
}

HDC GetDC(HWND handle) {
    wl::Layer& layer = wl::TheLayer();
    if (handle == nullptr || handle == wl::DesktopHandle()) {
        HDC dc = wl::CreateWindowDC(&layer.desktopSurface, wl::DesktopHandle());
        if (dc != nullptr) {
            layer.desktopContexts.push_back(dc);
        }
        return dc;
    }
    wl::Window* window = wl::LookupWindow(handle);
    if (window == nullptr) {
        return nullptr;
    }
    HDC dc = wl::CreateWindowDC(&window->surface, handle);
    if (dc != nullptr) {
        // While listed, the context defers presenting, and ReleaseDC accepts only listed ones.
        window->contexts.push_back(dc);
    }
    return dc;
}

int ReleaseDC(HWND handle, HDC dc) {
    wl::Layer& layer = wl::TheLayer();
    // Desktop contexts are found whatever handle is passed, and releasing one presents nothing.
    if (auto it = std::find(layer.desktopContexts.begin(), layer.desktopContexts.end(), dc);
        it != layer.desktopContexts.end()) {
        wl::DestroyWindowDC(dc);
        layer.desktopContexts.erase(it);
        return 1;
    }
    wl::Window* window = wl::LookupWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    auto it = std::find(window->contexts.begin(), window->contexts.end(), dc);
    if (it == window->contexts.end()) {
        return 0;
    }
    wl::DestroyWindowDC(dc);
    // Has to come before PresentWindow, which puts presenting off while any context is listed.
    window->contexts.erase(it);
    // Drawing made outside WM_PAINT (the animated solve) reaches the screen here.
    window->unpresented = true;
    wl::PresentWindow(*window);
    return 1;
}

// Right and bottom are outside: from 0 to 10, 9 is in and 10 is not.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
                   point.y >= rect->top && point.y < rect->bottom
               ? TRUE
               : FALSE;
}

void Sleep(DWORD milliseconds) {
    wl::Layer& layer = wl::TheLayer();
    if (layer.endRequested) {
        return;
    }
    // NoteEndRequest sets endRequested when it is shown a request to end, and later calls then
    // return at once instead of pausing.
    wl::TheBackend().Pause(milliseconds, wl::NoteEndRequest);
}
