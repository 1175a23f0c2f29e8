// A window on the scripted backend whose procedure records every message it gets, so tests can
// check the order in which the layer delivers them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/platform/engine/window_system.h"
#include "ui/platform/testing/scripted.h"
#include "ui/platform_api.h"

namespace window_test {

using wl::testing::Script;

constexpr COLORREF kFace = RGB(192, 192, 192); // the class brush COLOR_BTNFACE + 1
constexpr COLORREF kPaint = RGB(10, 120, 200); // what the recording window paints

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Shared with the window procedure, which is a plain function.
struct Recorder {
    std::vector<Received> messages;
    // Optional handling before the default: return true to skip DefWindowProcA.
    std::map<UINT, std::function<bool(HWND, WPARAM, LPARAM)>> handlers;
    bool paintWithGetDc = true; // WM_PAINT draws kPaint over the whole client area

    std::vector<UINT> Kinds(HWND window = nullptr) const {
        std::vector<UINT> kinds;
        for (const Received& r : messages) {
            if (window == nullptr || r.window == window) {
                kinds.push_back(r.message);
            }
        }
        return kinds;
    }
    // Only the messages the tests look at: no WM_CREATE, focus or mouse moves.
    std::vector<UINT> Interesting(HWND window = nullptr) const {
        std::vector<UINT> kinds;
        for (UINT kind : Kinds(window)) {
            if (kind != WM_CREATE && kind != WM_SETFOCUS && kind != WM_KILLFOCUS &&
                kind != WM_MOUSEMOVE) {
                kinds.push_back(kind);
            }
        }
        return kinds;
    }
    int Count(UINT kind, HWND window = nullptr) const {
        int n = 0;
        for (UINT k : Kinds(window)) {
            n += k == kind ? 1 : 0;
        }
        return n;
    }
    const Received* Last(UINT kind) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->message == kind) {
                return &*it;
            }
        }
        return nullptr;
    }
};

inline Recorder recorder;

inline void PaintClient(HWND window) {
    HDC dc = GetDC(window);
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(kPaint);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    recorder.messages.push_back(Received{window, message, wParam, lParam});
    if (auto it = recorder.handlers.find(message); it != recorder.handlers.end()) {
        if (it->second(window, wParam, lParam)) {
            return 0;
        }
    }
    if (message == WM_PAINT && recorder.paintWithGetDc) {
        PaintClient(window);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

inline WNDCLASSEXA RecordingClass(const char* name, UINT style = 0) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = name;
    return windowClass;
}

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& problem : wl::testing::ScriptProblems()) {
            ADD_FAILURE() << "script: " << problem;
        }
        wl::testing::ResetLayer();
        recorder = Recorder{};
    }

    // A caption window of 485 x 300 outer pixels (479 x 275 client) at (100, 50), shown.
    HWND Open(Script script = Script(), UINT classStyle = 0, bool show = true) {
        wl::testing::UseScriptedBackend(800, 600, std::move(script));
        const WNDCLASSEXA windowClass = RecordingClass("Recording", classStyle);
        EXPECT_NE(RegisterClassExA(&windowClass), 0);
        HWND window = CreateWindowExA(0, "Recording", "Recording", WS_CAPTION | WS_SYSMENU, 100, 50,
                                      485, 300, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        if (show) {
            ShowWindow(window, SW_SHOW);
        }
        return window;
    }

    // Runs the program's loop until the quit message (or an error); returns GetMessageA's last
    // result.
    static BOOL RunLoop(MSG* last = nullptr) {
        MSG msg{};
        BOOL got = 0;
        while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (last != nullptr) {
            *last = msg;
        }
        return got;
    }

    // Dispatches what is waiting, including due paints, but stops before blocking on the script.
    static void Settle() {
        MSG msg{};
        while (wl::testing::MessagesPending() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
};

inline const Received* Find(const std::vector<Received>& messages, UINT kind) {
    for (const Received& r : messages) {
        if (r.message == kind) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace window_test
