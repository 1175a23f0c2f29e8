// The thread's message queue: posted messages and input first, then the quit message, then paint
// requests (made up only when nothing else is waiting, as the platform does), then waiting.
#include <algorithm>

#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/input_bound.h"
#include "ui/platform/engine/window_state.h"

namespace wl {

namespace {

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (filter != nullptr && msg.hwnd != filter) {
        return false;
    }
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

bool TakePosted(MSG& out, HWND filter, UINT first, UINT last) {
    auto& queue = TheLayer().queue;
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const MSG& msg) { return Matches(msg, filter, first, last); });
    if (it == queue.end()) {
        return false;
    }
    out = *it;
    queue.erase(it);
    return true;
}

// Input finds its window as that window is when the message is taken, as on the platform: a
// click or key that came in together with the one that opened a modal dialog must not reach
// the owner the dialog has disabled meanwhile (it would open a second dialog from inside the
// first).
bool IsInputForDisabledWindow(const MSG& msg) {
    const bool input = (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) ||
                       (msg.message >= WM_MOUSEMOVE && msg.message <= WM_LBUTTONDBLCLK);
    const Window* window = input ? LookupWindow(msg.hwnd) : nullptr;
    return window != nullptr && (!window->enabled || window->destroying);
}

bool HasPosted(HWND filter, UINT first, UINT last) {
    const auto& queue = TheLayer().queue;
    return std::any_of(queue.begin(), queue.end(),
                       [&](const MSG& msg) { return Matches(msg, filter, first, last); });
}

// Takes in whatever the native side has ready, without waiting, while fewer messages wait than
// the backend may hold: the rest stays there, under the bound.
void DrainNative() {
    NativeEvent event;
    while (TheLayer().queue.size() < InputBound::kLimit && TheBackend().WaitEvent(event, 0)) {
        TranslateNativeEvent(event);
    }
}

HWND WindowNeedingPaint(HWND filter, UINT first, UINT last) {
    if (!(first == 0 && last == 0) && !(WM_PAINT >= first && WM_PAINT <= last)) {
        return nullptr;
    }
    for (auto& [key, window] : TheLayer().windows) {
        if ((filter == nullptr || window->handle == filter) && NeedsPaint(*window)) {
            return window->handle;
        }
    }
    return nullptr;
}

} // namespace

LPARAM KeyLParam(unsigned char character, bool alt, bool shift, bool released, bool repeat) {
    auto value = static_cast<DWORD>(1) | (static_cast<DWORD>(character) << 16);
    if (shift) {
        value |= static_cast<DWORD>(kKeyShiftFlag);
    }
    if (alt) {
        value |= DWORD{1} << 29;
    }
    if (released || repeat) {
        value |= DWORD{1} << 30;
    }
    if (released) {
        value |= DWORD{1} << 31;
    }
    return static_cast<LPARAM>(value);
}

unsigned char KeyCharacter(LPARAM lParam) {
    return static_cast<unsigned char>((static_cast<DWORD>(lParam) >> 16) & 0xFF);
}

LoopEnd RunMessageLoopUntil(const std::function<bool()>& finished,
                            const std::function<bool(MSG&)>& preDispatch) {
    MSG msg{};
    while (!finished()) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The outer loop must still see the quit message.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return LoopEnd::Quit;
        }
        if (got < 0) {
            return LoopEnd::Error;
        }
        if (preDispatch && preDispatch(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return LoopEnd::Finished;
}

} // namespace wl

BOOL GetMessageA(MSG* msg, HWND filter, UINT first, UINT last) {
    if (msg == nullptr || (filter != nullptr && wl::LookupWindow(filter) == nullptr)) {
        return -1;
    }
    wl::Layer& layer = wl::TheLayer();
    for (;;) {
        if (wl::TakePosted(*msg, filter, first, last)) {
            if (wl::IsInputForDisabledWindow(*msg)) {
                continue;
            }
            return msg->message == WM_QUIT ? 0 : 1;
        }
        if (layer.quitPending) {
            layer.quitPending = false;
            *msg = MSG{nullptr, WM_QUIT,           static_cast<WPARAM>(layer.quitCode),
                       0,       wl::MessageTime(), POINT{0, 0}};
            return 0;
        }
        wl::DrainNative();
        // A quit posted by what was taken in just now: a termination request, or a window
        // destroyed from outside.
        if (wl::HasPosted(filter, first, last) || layer.quitPending) {
            continue;
        }
        if (const HWND window = wl::WindowNeedingPaint(filter, first, last)) {
            wl::LookupWindow(window)->internalPaint = false;
            // The erase comes first: the program paints with GetDC during WM_PAINT, and the
            // default handling after it only validates.
            wl::EraseIfPending(window);
            if (wl::LookupWindow(window) == nullptr) {
                continue;
            }
            *msg = MSG{window, WM_PAINT, 0, 0, wl::MessageTime(), POINT{0, 0}};
            return 1;
        }
        wl::NativeEvent event;
        if (!wl::TheBackend().WaitEvent(event, -1)) {
            return -1;
        }
        wl::TranslateNativeEvent(event);
    }
}

DWORD GetQueueStatus(UINT flags) {
    DWORD waiting = 0;
    for (const MSG& msg : wl::TheLayer().queue) {
        const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP ||
                         msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
        if (key) {
            waiting |= QS_KEY;
        } else if (msg.message == WM_MOUSEMOVE) {
            waiting |= QS_MOUSEMOVE;
        } else if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_LBUTTONDBLCLK) {
            waiting |= QS_MOUSEBUTTON;
        } else {
            waiting |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
        }
    }
    if (wl::TheLayer().quitPending) {
        waiting |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    }
    if (wl::WindowNeedingPaint(nullptr, 0, 0) != nullptr) {
        waiting |= QS_PAINT;
    }
    waiting &= flags;
    return waiting << 16 | waiting;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && wl::LookupWindow(window) == nullptr) {
        return FALSE;
    }
    wl::TheLayer().queue.push_back(
        MSG{window, message, wParam, lParam, wl::MessageTime(), POINT{0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    wl::Layer& layer = wl::TheLayer();
    layer.quitPending = true;
    layer.quitCode = exitCode;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const wl::Window* record = wl::LookupWindow(window);
    if (record == nullptr || record->procedure == nullptr) {
        return 0;
    }
    return record->procedure(window, message, wParam, lParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const unsigned char character = wl::KeyCharacter(msg->lParam);
    const bool printable = (character >= 0x20 && character < 0x7F) || character >= 0xA0;
    if (!printable) {
        return FALSE;
    }
    // The character is the next message retrieved, ahead of anything posted earlier.
    wl::TheLayer().queue.push_front(
        MSG{msg->hwnd, WM_CHAR, character, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    wl::Window* record = wl::LookupWindow(window);
    if (record == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_PAINT:
        record->invalid = false;
        record->erasePending = false;
        record->internalPaint = false;
        if (record->unpresented) {
            wl::PresentWindow(*record);
        }
        return 0;
    case WM_ERASEBKGND: {
        const HBRUSH brush = record->windowClass->background;
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (brush == nullptr || dc == nullptr) {
            return 0;
        }
        const RECT client{0, 0, record->surface.width, record->surface.height};
        FillRect(dc, &client, brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4) {
            SendMessageA(window, WM_CLOSE, 0, 0);
        }
        return 0;
    default:
        return 0;
    }
}
