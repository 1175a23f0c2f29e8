/*
 * Runs a modal dialog as one DialogSession on RunModal's stack, to which both the dialog window
 * and its drop-down list window point through their user data. DialogWindowProc offers messages
 * other than input to the dialog procedure first; input goes straight to the DialogManager, whose
 * answer AfterInput turns into list window changes, a repaint and a command. EndDialog only marks
 * the session as ended, and RunModal takes the windows down once its loop has noticed. The session
 * must therefore outlive both windows.
 */
#include "ui/platform/dialog/modal_run.h"

#include <algorithm>

#include "ui/platform/dialog/gdi_owners.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/window_system.h"

namespace wl {

namespace {

// Posted to a dialog when its open list has closed, so that the list's window is destroyed
// outside its own window procedure.
constexpr UINT kListClosedMessage = 0x8001;
constexpr WORD kClickedNotification = 0;

// Everything one running dialog shares between its window procedures, EndDialog and RunModal.
struct DialogSession {
    DialogSession(const ModalLayout& layout, HFONT font, HWND ownerWindow, DLGPROC dialogProc,
                  LPARAM initParam)
        : procedure(dialogProc), param(initParam),
          owner(ownerWindow), controlFont{font, GetFontMetrics(font).height},
          manager(layout.items, controlFont) {}

    DLGPROC procedure;
    LPARAM param;
    HWND owner;
    // Must stay declared before `manager`, whose constructor uses it: members are initialised in
    // the order of declaration.
    ControlFont controlFont;
    DialogManager manager;
    HWND window = nullptr;
    HWND list = nullptr;
    bool ended = false;
    // Stays -1 unless EndDialog sets it.
    INT_PTR result = -1;
};

// The dialogs running now, innermost last.
std::vector<DialogSession*>& Sessions() {
    static std::vector<DialogSession*> sessions;
    return sessions;
}

DialogSession* SessionOf(HWND dialog) {
    for (DialogSession* session : Sessions()) {
        // A session has no window until WM_CREATE, so without the null test a null handle would
        // match a session that is just starting.
        if (session->window == dialog && dialog != nullptr) {
            return session;
        }
    }
    return nullptr;
}

// Keeps the session findable for exactly as long as RunModal is in scope, including its early
// return when the window cannot be made.
class SessionRegistration {
public:
    explicit SessionRegistration(DialogSession& registered) : session(registered) {
        Sessions().push_back(&session);
    }
    SessionRegistration(const SessionRegistration&) = delete;
    SessionRegistration& operator=(const SessionRegistration&) = delete;
    ~SessionRegistration() { std::erase(Sessions(), &session); }

private:
    DialogSession& session;
};

// The part of `under`'s client area that `covering` (outer bounds, on screen) hid.
void InvalidateCovered(HWND under, const RECT& covering) {
    // The owner may have been destroyed while the dialog ran.
    if (under == nullptr || IsWindow(under) == FALSE) {
        return;
    }
    const RECT client = ClientRectOnScreen(under);
    const RECT hidden = Intersect(client, covering);
    if (IsEmpty(hidden)) {
        return;
    }
    // From screen to client coordinates: with the client area at (100, 100) and the hidden part
    // starting at (150, 120), the local rectangle starts at (50, 20).
    const RECT local{hidden.left - client.left, hidden.top - client.top, hidden.right - client.left,
                     hidden.bottom - client.top};
    InvalidateRect(under, &local, TRUE);
}

void Repaint(HWND window) {
    // No erasing is needed, as Paint copies a picture of the whole client area.
    InvalidateRect(window, nullptr, FALSE);
}

// However the list's window goes (closed by the dialog, or destroyed or hidden by another
// program), the list closes with its selection unchanged.
void ListWindowGone(DialogSession& session) {
    if (DropDownList* open = session.manager.OpenList()) {
        open->ListKeyDown(VK_ESCAPE, false);
    }
    RECT covered{};
    // Read the bounds while the handle is still known; the next step forgets it.
    GetWindowRect(session.list, &covered);
    // From here on ListWindowProc no longer treats the window as the session's list, and
    // CloseListWindow sees that the clean-up is done.
    session.list = nullptr;
    InvalidateCovered(session.owner, covered);
    Repaint(session.window);
}

void CloseListWindow(DialogSession& session) {
    if (session.list == nullptr) {
        return;
    }
    DestroyWindow(session.list); // its WM_DESTROY comes to ListWindowGone
    // Still set means that WM_DESTROY did not reach ListWindowGone, so the clean-up is done here;
    // otherwise AfterInput would go on believing that a list window exists.
    if (session.list != nullptr) {
        ListWindowGone(session);
    }
}

LRESULT CALLBACK ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void OpenListWindow(DialogSession& session, DropDownList& list) {
    const RECT client = ClientRectOnScreen(session.window);
    const RECT field = list.FieldRect();
    TopLevelWindowParams params;
    params.kind = WindowKind::Popup;
    params.owner = session.window;
    // The list hangs directly below its field: with the dialog's client area at (200, 100) and a
    // field whose left is 10 and bottom 40, it opens at (210, 140).
    params.clientOrigin = POINT{client.left + field.left, client.top + field.bottom};
    params.clientWidth = list.ListWidth();
    params.clientHeight = list.ListHeight();
    params.style = WS_POPUP;
    params.procedure = ListWindowProc;
    params.userData = &session;
    // While this call runs, session.list is still null, so messages sent during creation get the
    // default handling in ListWindowProc.
    session.list = CreateTopLevelWindow(params);
    if (session.list == nullptr) {
        list.ListKeyDown(VK_ESCAPE, false); // no window to show it in: stay closed
        return;
    }
    ShowWindow(session.list, SW_SHOW);
}

void Perform(DialogSession& session, const DialogAction& action) {
    switch (action.kind) {
    case DialogAction::Kind::None:
        break;
    case DialogAction::Kind::Command:
        // Calls the dialog procedure directly, without passing through DialogWindowProc. The
        // control handle in lParam is 0 because the controls are not windows.
        session.procedure(session.window, WM_COMMAND,
                          MAKEWPARAM(static_cast<WORD>(action.id), kClickedNotification), 0);
        break;
    case DialogAction::Kind::Close:
        // Sent as a message so that the dialog procedure sees WM_CLOSE first; if it declines,
        // DefaultDialogHandling makes it IDCANCEL.
        SendMessageA(session.window, WM_CLOSE, 0, 0);
        break;
    }
}

// After every input: show or drop the list window to match the list, redraw, then act.
void AfterInput(DialogSession& session, const DialogAction& action) {
    DropDownList* open = session.manager.OpenList();
    if (open != nullptr && session.list == nullptr) {
        OpenListWindow(session, *open);
    } else if (open == nullptr && session.list != nullptr) {
        CloseListWindow(session);
    }
    Repaint(session.window);
    // Last, because the dialog procedure may end this dialog or run another one inside the call;
    // the list window and the repaint request are settled by then.
    Perform(session, action);
}

void Paint(DialogSession& session, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // The picture reaches the window when `paint` goes out of scope, after either branch below has
    // drawn.
    OffscreenPaint paint(window, client.right, client.bottom);
    if (window == session.list) {
        if (DropDownList* list = session.manager.OpenList()) {
            list->PaintList(paint.Dc());
        }
    } else {
        session.manager.Paint(paint.Dc(), client);
    }
}

LRESULT CALLBACK ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* session = static_cast<DialogSession*>(GetWindowUserData(window));
    DropDownList* list = session != nullptr ? session->manager.OpenList() : nullptr;
    // Also true while the window is being created and after ListWindowGone.
    if (session == nullptr || window != session->list) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        Paint(*session, window);
        break;
    case WM_DESTROY:
        ListWindowGone(*session);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // The list has already closed and its window is only waiting to be destroyed, so late
        // input is swallowed.
        if (list == nullptr) {
            return 0;
        }
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            list->ListKeyDown(wParam, message == WM_SYSKEYDOWN);
        } else if (message == WM_MOUSEMOVE) {
            list->ListMouseMove(PointOf(lParam));
        } else if (message == WM_LBUTTONUP) {
            list->ListMouseUp(PointOf(lParam));
        } else {
            list->ListMouseDown(PointOf(lParam));
        }
        Repaint(window);
        if (!list->IsOpen()) {
            // A click that picks an entry closes the list here; the posted message then takes the
            // dialog through AfterInput, which finds no open list and destroys this window.
            PostMessageA(session->window, kListClosedMessage, 0, 0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// What the platform's dialog handling does with a message the procedure left alone.
LRESULT DefaultDialogHandling(DialogSession& session, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    DialogManager& manager = session.manager;
    switch (message) {
    case WM_PAINT:
        Paint(session, window);
        break; // the default handling validates
    case WM_CLOSE:
        // The close box and Alt+F4 become the generic cancel command.
        Perform(session, DialogAction{DialogAction::Kind::Command, IDCANCEL});
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        AfterInput(session,
                   manager.KeyDown(wParam, KeyWithShift(lParam), message == WM_SYSKEYDOWN));
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        AfterInput(session, manager.KeyUp(wParam));
        return 0;
    case WM_CHAR:
        AfterInput(session, manager.Char(static_cast<char>(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        AfterInput(session, manager.MouseDown(PointOf(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        AfterInput(session, manager.MouseMove(PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        AfterInput(session, manager.MouseUp(PointOf(lParam)));
        return 0;
    case kListClosedMessage:
        // Nothing was typed or clicked; the call is made for AfterInput's check of the list
        // window.
        AfterInput(session, {});
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool IsInput(UINT message) {
    // The key range, 0x0100 to 0x0105, takes in WM_CHAR (0x0102) but not WM_SYSCHAR (0x0106). The
    // mouse range covers moves and the left button's down, up and double click.
    return (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) ||
           (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK);
}

LRESULT CALLBACK DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* session = static_cast<DialogSession*>(GetWindowUserData(window));
    if (session == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    if (message == WM_CREATE) {
        // Arrives while CreateTopLevelWindow is still running, so SessionOf and RunModal can rely
        // on the handle afterwards.
        session->window = window;
        return 0;
    }
    // Input belongs to the controls, as on the platform, where it goes to the control windows.
    if (!IsInput(message) && message != kListClosedMessage &&
        session->procedure(window, message, wParam, lParam) != FALSE) {
        return TRUE;
    }
    return DefaultDialogHandling(*session, window, message, wParam, lParam);
}

HWND CreateDialogWindow(const ModalLayout& layout, DialogSession& session) {
    TopLevelWindowParams params;
    params.kind = WindowKind::Dialog;
    params.owner = session.owner;
    params.title = layout.title;
    // The layout gives the outer corner but the window is placed by its client area. WS_POPUP is
    // added here as in the style below, so that the frame is worked out for the style the window
    // gets.
    params.clientOrigin =
        Frame(layout.style | WS_POPUP, layout.exStyle).ClientOrigin(layout.outerOrigin);
    params.clientWidth = layout.clientWidth;
    params.clientHeight = layout.clientHeight;
    // Created hidden, so that WM_INITDIALOG can fill the controls before RunModal shows the
    // window.
    params.style = (layout.style | WS_POPUP) & ~WS_VISIBLE;
    params.exStyle = layout.exStyle;
    params.procedure = DialogWindowProc;
    // A system colour stands in for a brush as its index plus one, which keeps index 0 apart from
    // a null brush.
    params.background = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    params.userData = &session;
    return CreateTopLevelWindow(params);
}

} // namespace

bool KeyWithShift(LPARAM lParam) {
    return (lParam & kKeyShiftFlag) != 0;
}

DialogManager* ManagerOf(HWND dialog) {
    DialogSession* session = SessionOf(dialog);
    return session != nullptr ? &session->manager : nullptr;
}

INT_PTR RunModal(const ModalLayout& layout, HFONT font, HWND owner, DLGPROC dialogProc,
                 LPARAM initParam) {
    if (dialogProc == nullptr) {
        return -1;
    }
    DialogSession session(layout, font, owner, dialogProc, initParam);
    // Declared after the session, so it is destroyed first and the list never holds a dead
    // pointer.
    SessionRegistration registration(session);
    if (CreateDialogWindow(layout, session) == nullptr) {
        return -1;
    }
    const HWND window = session.window;

    // The controls are not windows of their own, so there is no control handle to pass.
    if (dialogProc(window, WM_INITDIALOG, 0, initParam) != FALSE) {
        session.manager.SetFocus(session.manager.FirstTabStop(), FocusCause::Tab);
    }
    // An owner that was already disabled is not touched, and so is not wrongly enabled at the end.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner) != FALSE;
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    // The procedure may have called EndDialog during WM_INITDIALOG; the dialog is then never
    // shown.
    if (!session.ended) {
        ShowWindow(window, SW_SHOW);
        RunMessageLoopUntil([&session] { return session.ended; });
    }
    const INT_PTR result = session.ended ? session.result : -1;

    // Enable the owner before the dialog goes: a disabled window cannot take over the activation.
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    RECT covered{};
    // The bounds can only be read before DestroyWindow, but are needed after it to repaint the
    // owner.
    GetWindowRect(window, &covered);
    if (session.list != nullptr) {
        CloseListWindow(session);
    }
    // The dialog procedure still gets messages such as WM_DESTROY during this call, with the
    // session alive and registered.
    DestroyWindow(window);
    if (owner != nullptr && IsWindow(owner) != FALSE && ActiveWindow() != owner) {
        ActivateWindow(owner);
    }
    InvalidateCovered(owner, covered);
    return result;
}

} // namespace wl

// Only leaves a mark: the window lives on until RunModal's loop sees it, and a second call before
// then replaces the result. FALSE when no running dialog has this handle.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    wl::DialogSession* session = wl::SessionOf(dialog);
    if (session == nullptr) {
        return FALSE;
    }
    session->ended = true;
    session->result = result;
    return TRUE;
}
