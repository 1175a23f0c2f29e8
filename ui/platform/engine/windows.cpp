// Top-level windows: creation, destruction, showing, geometry, enabling and activation.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/sys_colors.h"
#include "ui/platform/engine/window_state.h"

namespace wl {

namespace {

// Carries top-level windows from creation to removal, keeping three things in step: the record in
// the layer's table, the native window in the backend and the client pixel surface. Both creation
// calls end in Create, while showing, hiding and destroying pass the activation on through
// ActivateWindow. Messages sent along the way run window procedures that may destroy windows, so
// code that goes on after a message looks the handle up again instead of trusting an earlier
// pointer. A backend has to be installed before the first window is made.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// This lies just below the first window handle, 0x10010, and later handles count upwards, so the
// desktop has no entry in the window table. Calls that accept the desktop compare with this value
// before they look up a record.
HWND__* const kDesktop = reinterpret_cast<HWND__*>(std::uintptr_t{0x10000});

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

NativeKind NativeKindOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::Dialog:
        return NativeKind::Dialog;
    case WindowKind::Popup:
        return NativeKind::Popup;
    case WindowKind::Normal:
        break;
    }
    return NativeKind::Normal;
}

std::uint32_t BackgroundPixel(HBRUSH brush) {
    // A brush that yields no color counts as white, so a surface always has a defined fill.
    return PixelFromColor(BrushColor(brush).value_or(RGB(255, 255, 255)));
}

// A new surface keeps the old picture where the two overlap. False when the size stays.
bool ResizeSurface(Window& window, int width, int height) {
    if (width == window.surface.width && height == window.surface.height) {
        return false;
    }
    // The new surface starts as all background, then the overlap is copied. Going from 100x50 to
    // 120x40 copies 100x40 pixels; the 20 new columns on the right stay background and the bottom
    // 10 rows are lost.
    Surface resized(width, height, BackgroundPixel(window.windowClass->background));
    for (int y = 0; y < std::min(height, window.surface.height); ++y) {
        for (int x = 0; x < std::min(width, window.surface.width); ++x) {
            resized.at(x, y) = window.surface.at(x, y);
        }
    }
    window.surface = std::move(resized);
    return true;
}

// The window's pixels move into memory the backend presents from without copying, where it
// offers such memory.
void UseNativeStorage(Window& window) {
    if (window.surface.width <= 0 || window.surface.height <= 0) {
        return;
    }
    if (auto storage = TheBackend().WindowStorage(window.native, window.surface.width,
                                                  window.surface.height)) {
        window.surface.pixels.Adopt(std::move(storage));
    }
}

// A new window's pixels, all the background: in the backend's memory where it offers some.
void FillNewSurface(Window& window) {
    Surface& surface = window.surface;
    const std::uint32_t fill = BackgroundPixel(window.windowClass->background);
    // Both factors are widened before the multiplication, so the product is not formed in int. An
    // empty client area gives 0, and then no backend storage is asked for.
    const auto count =
        static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height);
    auto storage = count > 0
                       ? TheBackend().WindowStorage(window.native, surface.width, surface.height)
                       : nullptr;
    if (storage) {
        surface.pixels.AdoptFilled(std::move(storage), count, fill);
    } else {
        surface.pixels = PixelBuffer(count, fill);
    }
    surface.changed = SurfaceArea{0, 0, surface.width, surface.height};
}

struct NewWindow {
    WindowKind kind = WindowKind::Normal;
    std::shared_ptr<const WindowClass> windowClass;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    HWND owner = nullptr;
    RECT outer{0, 0, 0, 0};
    void* userData = nullptr;
};

HWND Create(NewWindow params) {
    Layer& layer = TheLayer();
    // An owner must be in the window table, so a stale handle or the desktop's makes creation fail
    // before a handle is used up.
    if (params.owner != nullptr && LookupWindow(params.owner) == nullptr) {
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->handle = reinterpret_cast<HWND>(layer.nextHandle);
    layer.nextHandle += 0x10;
    window->windowClass = params.windowClass;
    window->procedure = params.windowClass->procedure;
    window->kind = params.kind;
    // The record starts out hidden. The WS_VISIBLE request stays in params.style and is carried
    // out at the end by ShowWindow, which would otherwise take the window for one already shown.
    window->style = params.style & ~WS_VISIBLE;
    window->exStyle = params.exStyle;
    window->title = std::move(params.title);
    window->owner = params.owner;
    window->outer = params.outer;
    window->userData = params.userData;

    const RECT client = Frame(window->style, window->exStyle).ClientOf(params.outer);
    const int width = Width(client);
    const int height = Height(client);
    // Its size now; its pixels once the native window can say where they live.
    window->surface.width = width;
    window->surface.height = height;

    NativeWindowParams native;
    native.kind = NativeKindOf(window->kind);
    native.title = window->title;
    native.owner = params.owner != nullptr ? LookupWindow(params.owner)->native : 0;
    native.x = client.left;
    native.y = client.top;
    // The native window is at least 1x1 even when the client area is empty; the surface keeps the
    // real size, which may be 0.
    native.width = std::max(1, width);
    native.height = std::max(1, height);
    native.topmost = (window->exStyle & WS_EX_TOPMOST) != 0;
    // Stock handles are fixed values, so comparing them is enough to recognise the arrow. A class
    // with any other cursor, or none, gets the inherited one.
    native.cursor = window->windowClass->cursor == LoadCursorA(nullptr, IDC_ARROW)
                        ? NativeCursor::Arrow
                        : NativeCursor::Inherited;
    // The surface is part of the heap-allocated Window. Moving the unique_ptr into the table below
    // does not move that object, so this address holds until the record is erased.
    native.surface = &window->surface;
    window->native = TheBackend().CreateNativeWindow(native);
    FillNewSurface(*window);

    const HWND handle = window->handle;
    // The record enters the table before WM_CREATE is sent, so that the window procedure can
    // already use the handle.
    layer.windows.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(window));
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(params.userData)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE without answering -1. The
    // lookup in the return statement covers the same case for the messages that ShowWindow causes.
    if ((params.style & WS_VISIBLE) != 0 && LookupWindow(handle) != nullptr) {
        ShowWindow(handle, SW_SHOW);
    }
    return LookupWindow(handle) != nullptr ? handle : nullptr;
}

// After the active window goes away, its owner takes over; failing that, the newest other
// shown window that can take input.
void ActivateSuccessorOf(HWND leaving) {
    Layer& layer = TheLayer();
    const Window* window = LookupWindow(leaving);
    const Window* owner = window != nullptr ? LookupWindow(window->owner) : nullptr;
    if (owner != nullptr && owner->visible && !owner->destroying) {
        ActivateWindow(owner->handle);
        return;
    }
    // The table is ordered by handle and handles grow with each creation, so walking it backwards
    // meets the newest window first. Popups are passed over because they take input by grabbing,
    // not by being active.
    for (auto it = layer.windows.rbegin(); it != layer.windows.rend(); ++it) {
        const Window& candidate = *it->second;
        if (candidate.handle != leaving && candidate.visible && candidate.enabled &&
            !candidate.destroying && candidate.kind != WindowKind::Popup) {
            ActivateWindow(candidate.handle);
            return;
        }
    }
    ActivateWindow(nullptr);
}

// The handle must be in the table, since the record is used unchecked. The window is marked hidden
// before a successor is sought, and the activation moves only if this window held it.
void Hide(HWND handle) {
    Layer& layer = TheLayer();
    Window* window = LookupWindow(handle);
    window->visible = false;
    TheBackend().ShowNativeWindow(window->native, false);
    if (layer.grabbing == handle) {
        layer.grabbing = nullptr;
    }
    if (layer.active == handle) {
        ActivateSuccessorOf(handle);
    }
}

} // namespace

Layer& TheLayer() {
    static Layer layer;
    return layer;
}

Backend& TheBackend() {
    Layer& layer = TheLayer();
    if (layer.backend == nullptr) {
        // The process entry or the test installs one before any window exists; going on
        // would only crash later, further from the cause.
        std::fputs("wendlow: no window-system backend installed\n", stderr);
        std::abort();
    }
    return *layer.backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    Layer& layer = TheLayer();
    layer.backend = std::move(backend);
    // The screen size source is tied to the backend: the lambda asks for the size at each call,
    // and removing the backend clears the source so that it cannot ask one that is gone.
    SetScreenSizeSource(layer.backend != nullptr
                            ? [] { return ScreenSize{ScreenWidth(), ScreenHeight()}; }
                            : ScreenSizeSource{nullptr});
}

HWND DesktopHandle() {
    return kDesktop;
}

DWORD MessageTime() {
    const Layer& layer = TheLayer();
    // Reads the layer directly because TheBackend would abort the process when none is installed;
    // here the time is simply 0.
    return layer.backend != nullptr ? layer.backend->Now() : 0;
}

Window* LookupWindow(HWND window) {
    Layer& layer = TheLayer();
    // Null and the desktop handle are not keys in the table and come back as null. The pointer is
    // good only until the window is erased, which any message sent in between may bring about.
    auto it = layer.windows.find(reinterpret_cast<std::uintptr_t>(window));
    return it != layer.windows.end() ? it->second.get() : nullptr;
}

Window* WindowOfNative(NativeId native) {
    // A record holds 0 until its native window has been created, so 0 must not match one.
    if (native == 0) {
        return nullptr;
    }
    for (auto& [key, window] : TheLayer().windows) {
        if (window->native == native) {
            return window.get();
        }
    }
    return nullptr;
}

HWND CreateTopLevelWindow(const TopLevelWindowParams& params) {
    if (params.procedure == nullptr || params.clientWidth < 0 || params.clientHeight < 0) {
        return nullptr;
    }
    // This class is private to the window: it is not added to the layer's list, so FindWindowClass
    // does not find it, and it lives as long as something holds the shared pointer.
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->style = params.classStyle;
    windowClass->procedure = params.procedure;
    windowClass->background = params.background;
    windowClass->cursor = LoadCursorA(nullptr, IDC_ARROW); // as the system's own classes have

    NewWindow window;
    window.kind = params.kind;
    window.windowClass = std::move(windowClass);
    window.style = params.style;
    window.exStyle = params.exStyle;
    window.title = params.title;
    window.owner = params.owner;
    // The caller gives the client area, but Create expects outer bounds and works the client area
    // out from them again.
    window.outer = Frame(params.style, params.exStyle)
                       .OuterAround(params.clientOrigin, params.clientWidth, params.clientHeight);
    window.userData = params.userData;
    return Create(std::move(window));
}

void* GetWindowUserData(HWND window) {
    const Window* record = LookupWindow(window);
    return record != nullptr ? record->userData : nullptr;
}

void SetWindowUserData(HWND window, void* data) {
    if (Window* record = LookupWindow(window)) {
        record->userData = data;
    }
}

HWND GetWindowOwner(HWND window) {
    const Window* record = LookupWindow(window);
    return record != nullptr ? record->owner : nullptr;
}

WindowKind GetWindowKind(HWND window) {
    const Window* record = LookupWindow(window);
    return record != nullptr ? record->kind : WindowKind::Normal;
}

RECT ClientRectOnScreen(HWND window) {
    const Window* record = LookupWindow(window);
    if (record == nullptr) {
        return RECT{0, 0, 0, 0};
    }
    return Frame(record->style, record->exStyle).ClientOf(record->outer);
}

Surface* WindowSurface(HWND window) {
    Window* record = LookupWindow(window);
    return record != nullptr ? &record->surface : nullptr;
}

HWND ActiveWindow() {
    return TheLayer().active;
}

void ActivateWindow(HWND window) {
    Layer& layer = TheLayer();
    if (window != nullptr && LookupWindow(window) == nullptr) {
        return;
    }
    if (window == layer.active) {
        return;
    }
    const HWND previous = layer.active;
    // The new active window is recorded before any message goes out, so a WM_KILLFOCUS handler
    // that asks for the active window already sees it. Activating the window that is active
    // returns earlier and repeats no messages.
    layer.active = window;
    if (LookupWindow(previous) != nullptr) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    // Looked up only now because the WM_KILLFOCUS handler may have destroyed the window. A null
    // handle finds nothing, which leaves no window with WM_SETFOCUS.
    if (Window* record = LookupWindow(window)) {
        TheBackend().SetInputFocus(record->native);
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

void ResetWindowPart() {
    Layer& layer = TheLayer();
    for (auto& [key, window] : layer.windows) {
        for (HDC dc : window->contexts) {
            DestroyWindowDC(dc);
        }
        if (layer.backend != nullptr) {
            layer.backend->DestroyNativeWindow(window->native);
        }
    }
    for (HDC dc : layer.desktopContexts) {
        DestroyWindowDC(dc);
    }
    // The windows go while the backend that made their pixel storage is still there; then every
    // record starts again as in a new process, whatever fields the layer has gained since.
    layer.windows.clear();
    layer = Layer{};
    // The backend went with the old layer, but the screen size source is kept outside it and is
    // cleared by this call.
    InstallBackend(nullptr);
}

} // namespace wl

using wl::LookupWindow;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU, HINSTANCE, void* param) {
    auto windowClass = wl::FindWindowClass(className);
    // Child windows are refused: a parent passed here becomes the owner of a top-level window and
    // makes its kind Dialog.
    if (windowClass == nullptr || (style & WS_CHILD) != 0) {
        return nullptr;
    }
    // CW_USEDEFAULT in x also discards the given y, and in width the given height. The 640x480
    // default is the outer size, frame included.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = wl::kDefaultWidth;
        height = wl::kDefaultHeight;
    }
    wl::NewWindow window;
    window.kind = parent != nullptr ? wl::WindowKind::Dialog : wl::WindowKind::Normal;
    window.windowClass = std::move(windowClass);
    window.style = style;
    window.exStyle = exStyle;
    window.title = windowName != nullptr ? windowName : "";
    window.owner = parent;
    window.outer = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    window.userData = param;
    return wl::Create(std::move(window));
}

BOOL DestroyWindow(HWND handle) {
    wl::Layer& layer = wl::TheLayer();
    wl::Window* window = LookupWindow(handle);
    if (window == nullptr || window->destroying) {
        return FALSE;
    }
    // Set before anything else runs, so a second DestroyWindow from a handler returns FALSE and
    // the window is not picked as a successor for the activation.
    window->destroying = true;

    // The handles are collected first because destroying a window erases it from the table being
    // walked. Owned windows then go newest first; one that a handler has already destroyed just
    // returns FALSE.
    std::vector<HWND> owned;
    for (auto& [key, other] : layer.windows) {
        if (other->owner == handle) {
            owned.push_back(other->handle);
        }
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        DestroyWindow(*it);
    }
    // Hiding comes before WM_DESTROY, so the activation has moved on and a popup's grab has ended
    // while the record still exists.
    if (LookupWindow(handle)->visible) {
        wl::Hide(handle);
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);

    window = LookupWindow(handle);
    for (HDC dc : window->contexts) {
        wl::DestroyWindowDC(dc);
    }
    wl::TheBackend().DestroyNativeWindow(window->native);
    // Messages still queued for the window are dropped, or they would later be dispatched to a
    // handle without a record.
    std::erase_if(layer.queue, [handle](const MSG& msg) { return msg.hwnd == handle; });
    if (layer.lastPress.window == handle) {
        layer.pendingPress = false;
    }
    // Catches a window that is active even now, for instance because a handler activated it again
    // after it was hidden.
    if (layer.active == handle) {
        layer.active = nullptr;
    }
    layer.windows.erase(reinterpret_cast<std::uintptr_t>(handle));
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command) {
    wl::Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Saved up front because it is the result, and the activation below runs handlers that could
    // destroy the record.
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (window->visible) {
            wl::Hide(handle);
        }
        return wasVisible;
    }
    // Any command but SW_HIDE means show. A window already visible is left as it is: not
    // repainted, not activated.
    if (window->visible) {
        return wasVisible;
    }
    window->visible = true;
    // A window that appears has nothing on screen yet: erase and paint it all.
    wl::InvalidateArea(*window, nullptr, true);
    wl::TheBackend().ShowNativeWindow(window->native, true);
    // A popup takes the grab and leaves the active window alone, so its owner does not get
    // WM_KILLFOCUS when a list drops down.
    if (window->kind == wl::WindowKind::Popup) {
        wl::TheLayer().grabbing = handle;
    } else {
        wl::ActivateWindow(handle);
    }
    return wasVisible;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    if (rect == nullptr) {
        return FALSE;
    }
    if (handle == wl::kDesktop) {
        *rect = RECT{0, 0, wl::ScreenWidth(), wl::ScreenHeight()};
        return TRUE;
    }
    const wl::Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    *rect = window->outer;
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    if (rect == nullptr) {
        return FALSE;
    }
    if (handle == wl::kDesktop) {
        *rect = RECT{0, 0, wl::ScreenWidth(), wl::ScreenHeight()};
        return TRUE;
    }
    const wl::Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->surface.width, window->surface.height};
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    wl::Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // Negative sizes count as 0. The rectangle is the outer one, so the client area is derived
    // from it before the surface and the native window are changed.
    window->outer = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    const RECT client = wl::Frame(window->style, window->exStyle).ClientOf(window->outer);
    const int clientWidth = client.right - client.left;
    const int clientHeight = client.bottom - client.top;
    const bool resized = wl::ResizeSurface(*window, clientWidth, clientHeight);
    wl::TheBackend().MoveNativeWindow(window->native, client.left, client.top,
                                      std::max(1, clientWidth), std::max(1, clientHeight));
    // Resizing replaced the old pixels, so backend memory is asked for again, after the native
    // window has its new size. A pure move keeps the storage it has.
    if (resized) {
        wl::UseNativeStorage(*window);
    }
    if (repaint && window->visible) {
        wl::InvalidateArea(*window, nullptr, true);
    }
    return TRUE;
}

HWND GetDesktopWindow() {
    return wl::kDesktop;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    wl::Window* window = LookupWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // The result tells whether the window was disabled before the call, not whether the call
    // worked; an unknown handle also gives FALSE.
    const BOOL wasDisabled = window->enabled ? FALSE : TRUE;
    window->enabled = enable != FALSE;
    // Disabling forgets a press waiting for its second click, so a click before and one after the
    // disabled time do not combine into a double click.
    if (!window->enabled && wl::TheLayer().lastPress.window == handle) {
        wl::TheLayer().pendingPress = false;
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle) {
    const wl::Window* window = LookupWindow(handle);
    return window != nullptr && window->enabled ? TRUE : FALSE;
}

BOOL IsWindow(HWND handle) {
    return handle == wl::kDesktop || LookupWindow(handle) != nullptr ? TRUE : FALSE;
}
