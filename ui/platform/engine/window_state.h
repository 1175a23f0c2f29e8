// The window part's own records: classes, windows, the queue and the active window. Shared by
// the engine files and the scripted backend; nothing outside ui/platform/ includes it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/engine/backend.h"
#include "ui/platform/engine/window_system.h"

namespace wl {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    WindowKind kind = WindowKind::Normal;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    HWND owner = nullptr;
    RECT outer{0, 0, 0, 0}; // screen coordinates
    Surface surface;        // the client area
    NativeId native = 0;
    void* userData = nullptr;

    bool visible = false;
    bool enabled = true;
    bool destroying = false;

    // Paint state: the update area is kept as one bounding rectangle.
    bool invalid = false;
    RECT invalidArea{0, 0, 0, 0};
    bool erasePending = false;
    bool internalPaint = false;
    bool unpresented = false; // drawn on since the last present

    std::vector<HDC> contexts; // from GetDC, not yet released
};

// A WM_PAINT is due: the window is shown, is not going, and has an update area or asked for a
// paint without one.
inline bool NeedsPaint(const Window& window) {
    return window.visible && !window.destroying && (window.invalid || window.internalPaint);
}

// The last left press, for turning a quick second one into a double click.
struct PressMemory {
    HWND window = nullptr;
    DWORD time = 0;
    int x = 0;
    int y = 0;
};

struct Layer {
    std::unique_ptr<Backend> backend;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows; // in creation order
    std::uintptr_t nextHandle = 0x10010;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;

    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    // The user or the system has asked to end the program: from then on every pause is cut
    // short and input that still comes is not taken (a click queued during a walk would start
    // another), so that the program's own handling of the request runs at once.
    bool endRequested = false;

    HWND active = nullptr;
    HWND grabbing = nullptr; // a shown popup
    PressMemory lastPress;
    bool pendingPress = false; // lastPress holds a press that may start a double click

    Surface desktopSurface; // empty: the desktop context only answers questions
    std::vector<HDC> desktopContexts;
};

Layer& TheLayer();
// The backend in use (see InstallBackend); without one the process stops with a message.
Backend& TheBackend();

// The desktop's fixed handle.
HWND DesktopHandle();

Window* LookupWindow(HWND window);
std::shared_ptr<const WindowClass> FindWindowClass(LPCSTR name);
// The top-level window that owns a native window, or null.
Window* WindowOfNative(NativeId native);

// Paint machinery shared by the queue and RedrawWindow.
void InvalidateArea(Window& window, const RECT* area, bool erase);
void EraseIfPending(HWND window);
void PaintNow(HWND window);
// Presents what has changed on the client surface when nothing is still drawing on it.
void PresentWindow(Window& window);

// Turns one native event into messages or state changes (the single translation point).
void TranslateNativeEvent(const NativeEvent& event);
// A termination request, a close request (also Alt+F4) for an enabled top-level window that has
// no owner, or the destruction of such a window from outside.
bool AsksToEndTheProgram(const NativeEvent& event);
// AsksToEndTheProgram, remembered for the rest of the process in Layer::endRequested.
bool NoteEndRequest(const NativeEvent& event);
// What becomes of a window whose native window another program destroyed or hid.
void NativeWindowLost(const NativeEvent& event);

// Key messages carry the character the key produced in bits 16..23 of lParam, where the
// platform keeps the scan code; TranslateMessage reads it from there. Bit 30 is the previous key
// state: set on auto-repeated presses and on every release.
LPARAM KeyLParam(unsigned char character, bool alt, bool shift, bool released, bool repeat);
unsigned char KeyCharacter(LPARAM lParam);

// The time stamp for messages the layer makes itself.
DWORD MessageTime();

// Removes every window (without messages) and the backend, and starts every other record of
// the window part again as a new process has it.
void ResetWindowPart();

} // namespace wl
