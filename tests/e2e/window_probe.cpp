// A small program on the real native backend (X11, or Wayland where the environment asks for
// it): one window that paints a known picture with the layer's GDI calls, reports its input on
// standard output, and on the key "g" runs an animation drawn outside WM_PAINT with a pause after
// every step, as the animated solve does. The key "h" holds the program in one long pause, so that
// only the backend itself can show the window again; a minute, longer than any test takes over it,
// which ends it with SIGTERM.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "ui/platform/native/native_backend.h"
#include "ui/platform_api.h"

namespace {

const auto started = std::chrono::steady_clock::now();
bool painted = false;

void Say(const char* format, int a = 0, int b = 0) {
    std::printf(format, a, b);
    std::printf("\n");
    std::fflush(stdout);
}

void Fill(HDC dc, RECT rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The picture the end-to-end script expects: three bars, a line, an outlined ellipse.
void Paint(HWND window) {
    HDC dc = GetDC(window);
    Fill(dc, RECT{10, 10, 110, 60}, RGB(255, 0, 0));
    Fill(dc, RECT{120, 10, 220, 60}, RGB(0, 128, 0));
    Fill(dc, RECT{230, 10, 330, 60}, RGB(0, 0, 255));
    MoveToEx(dc, 10, 80, nullptr);
    LineTo(dc, 200, 80);
    Ellipse(dc, 300, 100, 340, 140);
    ReleaseDC(window, dc);
}

void Animate(HWND window) {
    Say("animation-start");
    const COLORREF steps[] = {RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0),
                              RGB(255, 128, 0)};
    for (COLORREF color : steps) {
        HDC dc = GetDC(window);
        Fill(dc, RECT{10, 150, 60, 200}, color);
        ReleaseDC(window, dc);
        Sleep(350);
    }
    Say("animation-end");
}

void Hold() {
    Say("hold-start");
    Sleep(60000);
    Say("hold-end");
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto packed = static_cast<std::uintptr_t>(lParam);
    switch (message) {
    case WM_PAINT:
        Paint(window);
        if (!painted) {
            painted = true;
            const auto elapsed = std::chrono::steady_clock::now() - started;
            Say("first-paint-us %d",
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
        }
        Say("paint");
        break;
    case WM_LBUTTONDOWN:
        Say("down %d %d", LOWORD(packed), HIWORD(packed));
        break;
    case WM_LBUTTONUP:
        Say("up %d %d", LOWORD(packed), HIWORD(packed));
        break;
    case WM_KEYDOWN:
        Say("keydown %d repeat %d", static_cast<int>(wParam), static_cast<int>((packed >> 30) & 1));
        break;
    case WM_KEYUP:
        Say("keyup %d", static_cast<int>(wParam));
        break;
    case WM_CHAR:
        Say("char %c", static_cast<int>(wParam));
        if (wParam == 'g') {
            Animate(window);
        } else if (wParam == 'h') {
            Hold();
        }
        break;
    case WM_CLOSE:
        Say("close");
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int main() {
    wl::InstallBackend(wl::CreateNativeBackend());
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = "WendlowProbe";
    if (RegisterClassExA(&windowClass) == 0) {
        return 2;
    }
    // Outer (100, 50) 485 x 300: the X window is the 479 x 275 client area at (103, 72).
    HWND window = CreateWindowExA(0, "WendlowProbe", "Wendlow Probe",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 50,
                                  485, 300, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return 2;
    }
    ShowWindow(window, SW_SHOW);
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
