// The small interface between the platform-free window part and a native window system.
// The X11 backend (ui/platform/x11/) serves the program; tests use the scripted one
// (ui/platform/testing/scripted.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// A backend's name for one of its native windows; 0 is none.
using NativeId = std::uint64_t;

enum class NativeKind { Normal, Dialog, Popup };
// The pointer shape over a window: its class's cursor.
enum class NativeCursor { Inherited, Arrow };

struct NativeWindowParams {
    NativeKind kind = NativeKind::Normal;
    std::string title;
    NativeId owner = 0;
    int x = 0; // screen position of the client area (the native window is the client area)
    int y = 0;
    int width = 1;
    int height = 1;
    bool topmost = false;
    NativeCursor cursor = NativeCursor::Inherited;
    // The window's client surface, for re-presenting exposed areas on the backend's own; it
    // stays valid until DestroyWindow of this native window.
    const Surface* surface = nullptr;
};

struct NativeEvent {
    enum class Type {
        Exposure,     // area uncovered after the first showing: the program should repaint it
        CloseRequest, // the user asked to close the window
        ButtonDown,   // left button; x, y in client coordinates, possibly outside the client
        ButtonUp,     // left button
        Motion,
        KeyDown, // vk, character (0 if none), alt, shift, repeat
        KeyUp,
        Moved,       // the client area now sits at x, y on the screen
        QuitRequest, // the process was asked to end (a termination signal)
        // Another program took the native window away: destroyed it (the backend has let go of
        // it; only DestroyNativeWindow is still expected), or hid it (not an iconification).
        Destroyed,
        Withdrawn,
    };
    Type type = Type::Exposure;
    NativeId window = 0;
    int x = 0;
    int y = 0;
    RECT area{0, 0, 0, 0}; // Exposure
    WPARAM vk = 0;
    unsigned char character = 0;
    bool alt = false;
    bool shift = false;
    bool repeat = false; // KeyDown: the key was already down (auto-repeat)
    DWORD time = 0;      // milliseconds, comparable between events of one backend
};

class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    virtual NativeId CreateNativeWindow(const NativeWindowParams& params) = 0;
    virtual void DestroyNativeWindow(NativeId window) = 0;
    // Showing a popup grabs pointer and keyboard until it is hidden or destroyed. Showing a
    // window that was withdrawn shows it again.
    virtual void ShowNativeWindow(NativeId window, bool show) = 0;
    virtual void MoveNativeWindow(NativeId window, int x, int y, int width, int height) = 0;
    // Copies `area` of the surface to the screen and flushes, so it shows at once.
    virtual void Present(NativeId window, const Surface& surface, const RECT& area) = 0;
    // Memory for the window's surface of this size that the backend can present from without
    // copying; null when it has none. It is released before the native window or with it.
    virtual std::unique_ptr<PixelStorage> WindowStorage(NativeId, int /*width*/, int /*height*/) {
        return nullptr;
    }
    virtual void SetInputFocus(NativeId window) = 0;

    // The next native event, waiting at most timeoutMs (negative: without limit). False when
    // nothing came in time, or, for timeoutMs < 0, when no event can ever come again.
    virtual bool WaitEvent(NativeEvent& event, int timeoutMs) = 0;
    // Holds the program for `ms` while keeping the native side healthy; nothing is delivered,
    // input waits for the next WaitEvent. Returns early, with true, once an event arrives for
    // which `endsPause` is true (that event too waits for WaitEvent).
    virtual bool Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& endsPause) = 0;
    virtual DWORD Now() = 0;
};

// Makes `backend` the one the window part uses (null removes it). The process entry installs
// the X11 backend before the program runs; tests install the scripted one.
void InstallBackend(std::unique_ptr<Backend> backend);

} // namespace wl
