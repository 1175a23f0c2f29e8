// The window part's internal services, for the dialogs, controls and message box built on it.
//
// How to use it:
// - A dialog is a top-level window of kind Dialog made with CreateTopLevelWindow: give its owner,
//   caption, the screen position and size of its client area, its style bits (WS_CAPTION gives
//   the assumed 3-pixel borders and 19-pixel caption, so GetWindowRect reports outer bounds) and
//   an internal window procedure. The native window is transient for the owner and modal;
//   WS_EX_TOPMOST also asks to be kept above. WM_CREATE is sent with lParam = userData.
// - ShowWindow(dialog, SW_SHOW) makes it the active window: it gets WM_SETFOCUS (wParam = the
//   window that lost it), the previous active window WM_KILLFOCUS, and the native window takes the
//   keyboard focus. Keys (WM_KEYDOWN / WM_KEYUP, WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held)
//   always go to the active window. TranslateMessage posts WM_CHAR only for printable characters
//   (0x20..0x7E and 0xA0..0xFF); Backspace, Tab, Enter and Escape arrive only as WM_KEYDOWN.
// - A modal run: EnableWindow(owner, FALSE); show the dialog; RunMessageLoopUntil(finished);
//   EnableWindow(owner, TRUE); DestroyWindow(dialog). Enabling the owner before destroying the
//   dialog lets the activation go back to the owner (its WM_SETFOCUS, native focus). Input to a
//   disabled window is dropped before it becomes a message.
// - RunMessageLoopUntil is a nested GetMessageA / TranslateMessage / DispatchMessageA loop that
//   checks `finished` before every GetMessageA. A WM_QUIT seen inside it is posted again for the
//   outer loop and ends the nested loop with LoopEnd::Quit. `preDispatch` sees every message
//   first and returns true when it consumed it (the place for Tab, Enter and Escape handling).
// - A native close request (close box, window manager's Alt+F4) arrives as a posted WM_CLOSE to
//   the window procedure; DefWindowProcA would destroy the window, so a dialog handles it itself.
// - Paint like any window: GetDC, draw, ReleaseDC (releasing the last context of a window
//   presents its client surface). Paint requests come as WM_PAINT when the queue is otherwise
//   empty, preceded by WM_ERASEBKGND when an erase is pending; DefWindowProcA(WM_PAINT)
//   validates, DefWindowProcA(WM_ERASEBKGND) fills with the params's background brush.
// - A popup (kind Popup: a drop-down list) is override-redirect and frameless; while it is shown
//   it grabs pointer and keyboard: every pointer event comes to it, also those outside its client
//   area (lParam then holds the signed 16-bit client coordinates, e.g. negative), and keys go to
//   it instead of the active window. Showing it does not change the active window. Hide or
//   destroy it to release the grab.
#pragma once

#include <functional>
#include <string>

#include "ui/platform/engine/frame.h"
#include "ui/platform/engine/surface.h"
#include "ui/platform/facade.h"

namespace wl {

enum class WindowKind { Normal, Dialog, Popup };

struct TopLevelWindowParams {
    WindowKind kind = WindowKind::Normal;
    HWND owner = nullptr;
    std::string title;
    POINT clientOrigin{0, 0}; // screen position of the client area's top-left pixel
    int clientWidth = 0;
    int clientHeight = 0;
    DWORD style = 0;     // WS_* bits; they decide the assumed frame (see FrameInsets)
    DWORD exStyle = 0;   // WS_EX_TOPMOST keeps it above
    UINT classStyle = 0; // CS_DBLCLKS for double-click messages
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr; // erase brush; a class-brush pseudo-handle (COLOR_* + 1) works
    void* userData = nullptr;
};

// Creates the window (hidden unless style has WS_VISIBLE) and sends WM_CREATE. Null on failure,
// or when the procedure answers WM_CREATE with -1.
HWND CreateTopLevelWindow(const TopLevelWindowParams& params);

void* GetWindowUserData(HWND window);
void SetWindowUserData(HWND window, void* data);
HWND GetWindowOwner(HWND window);
WindowKind GetWindowKind(HWND window);

// The client area in screen coordinates, and the window's client surface (null for unknown).
RECT ClientRectOnScreen(HWND window);
Surface* WindowSurface(HWND window);

// The active (focused) top-level window, and switching it (WM_KILLFOCUS / WM_SETFOCUS, native
// focus). Activating null leaves no window active.
HWND ActiveWindow();
void ActivateWindow(HWND window);

enum class LoopEnd { Finished, Quit, Error };
LoopEnd RunMessageLoopUntil(const std::function<bool()>& finished,
                            const std::function<bool(MSG&)>& preDispatch = {});

// Key messages mark a held Shift in this lParam bit, one the platform leaves reserved, so that
// the dialog manager can tell Shift+Tab from Tab.
constexpr LPARAM kKeyShiftFlag = LPARAM{1} << 25;

// The screen size of the installed backend.
int ScreenWidth();
int ScreenHeight();

// The stock icon id (32512 application, 32515 exclamation) behind a LoadIconA handle, or 0.
int StockIconId(HICON icon);

} // namespace wl
