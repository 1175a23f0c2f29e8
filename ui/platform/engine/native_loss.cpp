// Native windows destroyed or hidden by another program. The window must never be left where
// nobody can reach it: the program has to be able to go on or to quit.
#include "ui/platform/engine/window_state.h"

namespace wl {

void NativeWindowLost(const NativeEvent& event) {
    Window* window = WindowOfNative(event.window);
    if (window == nullptr || window->destroying) {
        return;
    }
    const bool destroyed = event.type == NativeEvent::Type::Destroyed;
    switch (window->kind) {
    case WindowKind::Normal:
        if (destroyed) {
            // As if the program had destroyed it: its own WM_DESTROY handling runs (the main
            // window's ends the program).
            DestroyWindow(window->handle);
        } else if (window->visible) {
            InvalidateArea(*window, nullptr, true);
            TheBackend().ShowNativeWindow(window->native, true);
            if (TheLayer().active == window->handle) {
                TheBackend().SetInputFocus(window->native);
            }
        }
        break;
    case WindowKind::Dialog:
        // Its close request, which a dialog answers with its cancel; also while it is disabled
        // under a message box, so that it ends as soon as that box does.
        PostMessageA(window->handle, WM_CLOSE, 0, 0);
        break;
    case WindowKind::Popup:
        // A drop-down list closes unchanged when its window goes.
        DestroyWindow(window->handle);
        break;
    }
}

} // namespace wl
