// The one place where native events become messages: mouse input with double clicks and the
// uncaptured mouse, keys for the active window, close requests, exposures and moves.
#include <cstdlib>

#include "ui/platform/engine/window_state.h"

namespace wl {

namespace {

constexpr DWORD kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 4;
constexpr WPARAM kLeftButtonDown = 0x0001;

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT screen) {
    TheLayer().queue.push_back(MSG{window, message, wParam, lParam, time, screen});
}

bool Inside(const Window& window, int x, int y) {
    return x >= 0 && y >= 0 && x < window.surface.width && y < window.surface.height;
}

// While a popup holds the grab every pointer event is its own, in its client coordinates.
Window* PointerTarget(const NativeEvent& event, int& x, int& y) {
    Layer& layer = TheLayer();
    Window* window = WindowOfNative(event.window);
    x = event.x;
    y = event.y;
    Window* grabbing = LookupWindow(layer.grabbing);
    if (grabbing == nullptr || window == grabbing) {
        return window;
    }
    if (window != nullptr) {
        const RECT from = ClientRectOnScreen(window->handle);
        const RECT to = ClientRectOnScreen(grabbing->handle);
        x += from.left - to.left;
        y += from.top - to.top;
    }
    return grabbing;
}

void PointerEvent(const NativeEvent& event) {
    int x = 0;
    int y = 0;
    Window* window = PointerTarget(event, x, y);
    // The mouse is never captured: outside its client area a window hears nothing (X11 keeps
    // reporting to the pressed window, so drop it here). A grabbing popup hears everything.
    if (window == nullptr || !window->enabled || window->destroying ||
        (window->kind != WindowKind::Popup && !Inside(*window, x, y))) {
        return;
    }
    const RECT client = ClientRectOnScreen(window->handle);
    const POINT screen{client.left + x, client.top + y};
    const LPARAM where = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    Layer& layer = TheLayer();
    switch (event.type) {
    case NativeEvent::Type::ButtonDown: {
        const PressMemory& last = layer.lastPress;
        const bool doubleClick = (window->windowClass->style & CS_DBLCLKS) != 0 &&
                                 layer.pendingPress && last.window == window->handle &&
                                 event.time - last.time <= kDoubleClickTime &&
                                 std::abs(x - last.x) <= kDoubleClickDistance &&
                                 std::abs(y - last.y) <= kDoubleClickDistance;
        if (doubleClick) {
            layer.pendingPress = false;
            Post(window->handle, WM_LBUTTONDBLCLK, kLeftButtonDown, where, event.time, screen);
        } else {
            layer.lastPress = PressMemory{window->handle, event.time, x, y};
            layer.pendingPress = true;
            Post(window->handle, WM_LBUTTONDOWN, kLeftButtonDown, where, event.time, screen);
        }
        break;
    }
    case NativeEvent::Type::ButtonUp:
        Post(window->handle, WM_LBUTTONUP, 0, where, event.time, screen);
        break;
    default:
        Post(window->handle, WM_MOUSEMOVE, 0, where, event.time, screen);
        break;
    }
}

void KeyEvent(const NativeEvent& event) {
    Layer& layer = TheLayer();
    const HWND target = layer.grabbing != nullptr ? layer.grabbing : layer.active;
    const Window* window = LookupWindow(target);
    if (window == nullptr || !window->enabled || window->destroying) {
        return;
    }
    const bool released = event.type == NativeEvent::Type::KeyUp;
    const bool system = event.alt || event.vk == VK_MENU;
    const UINT message =
        released ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // Alt combinations make no characters.
    const unsigned char character = system ? 0 : event.character;
    // A held Shift rides in kKeyShiftFlag, for the dialog manager's Shift+Tab.
    Post(target, message, event.vk,
         KeyLParam(character, event.alt, event.shift, released, !released && event.repeat),
         event.time, POINT{0, 0});
}

bool IsInput(NativeEvent::Type type) {
    switch (type) {
    case NativeEvent::Type::ButtonDown:
    case NativeEvent::Type::ButtonUp:
    case NativeEvent::Type::Motion:
    case NativeEvent::Type::KeyDown:
    case NativeEvent::Type::KeyUp:
        return true;
    default:
        return false;
    }
}

} // namespace

bool AsksToEndTheProgram(const NativeEvent& event) {
    const Window* window = nullptr;
    switch (event.type) {
    case NativeEvent::Type::QuitRequest:
        return true;
    case NativeEvent::Type::CloseRequest:
        window = WindowOfNative(event.window);
        break;
    case NativeEvent::Type::Destroyed: {
        // A main window destroyed from outside is destroyed as the program would destroy it,
        // also while a dialog has disabled it.
        const Window* destroyed = WindowOfNative(event.window);
        return destroyed != nullptr && destroyed->owner == nullptr &&
               destroyed->kind == WindowKind::Normal;
    }
    case NativeEvent::Type::KeyDown:
        // Alt+F4 is the close request of a desktop without a window manager; keys go to the
        // active window (a shown popup takes them first, and closes itself).
        if (event.vk == VK_F4 && event.alt && !event.repeat && TheLayer().grabbing == nullptr) {
            window = LookupWindow(TheLayer().active);
        }
        break;
    default:
        break;
    }
    return window != nullptr && window->owner == nullptr && window->enabled;
}

bool NoteEndRequest(const NativeEvent& event) {
    const bool asks = AsksToEndTheProgram(event);
    TheLayer().endRequested = TheLayer().endRequested || asks;
    return asks;
}

void TranslateNativeEvent(const NativeEvent& event) {
    // Once the end is asked for, input that still comes (a flood of clicks queued behind the
    // request, each of which could start a walk) is not taken; a request itself (Alt+F4, also
    // one a pause has seen and held) always is.
    const bool ending = TheLayer().endRequested;
    if (!NoteEndRequest(event) && ending && IsInput(event.type)) {
        return;
    }
    switch (event.type) {
    case NativeEvent::Type::QuitRequest:
        // As the platform's quit message: every modal loop ends, then the main loop, with 0.
        PostQuitMessage(0);
        break;
    case NativeEvent::Type::Exposure:
        if (Window* window = WindowOfNative(event.window); window != nullptr && window->visible) {
            InvalidateArea(*window, &event.area, true);
        }
        break;
    case NativeEvent::Type::CloseRequest:
        // A disabled owner of a running dialog cannot be closed from its frame either.
        if (Window* window = WindowOfNative(event.window); window != nullptr && window->enabled) {
            PostMessageA(window->handle, WM_CLOSE, 0, 0);
        }
        break;
    case NativeEvent::Type::Moved:
        // The client area now sits at x, y; the frame goes with it.
        if (Window* window = WindowOfNative(event.window)) {
            const Frame frame(window->style, window->exStyle);
            const RECT client = frame.ClientOf(window->outer);
            window->outer = frame.OuterAround(POINT{event.x, event.y}, client.right - client.left,
                                              client.bottom - client.top);
        }
        break;
    case NativeEvent::Type::ButtonDown:
    case NativeEvent::Type::ButtonUp:
    case NativeEvent::Type::Motion:
        PointerEvent(event);
        break;
    case NativeEvent::Type::KeyDown:
    case NativeEvent::Type::KeyUp:
        KeyEvent(event);
        break;
    case NativeEvent::Type::Destroyed:
    case NativeEvent::Type::Withdrawn:
        NativeWindowLost(event);
        break;
    }
}

} // namespace wl
