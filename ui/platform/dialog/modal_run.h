// Running a modal dialog that is already laid out in pixels: the part DialogBoxParamA and
// MessageBoxA share.
#pragma once

#include <string>
#include <vector>

#include "ui/platform/dialog/dialog_manager.h"

namespace wl {

struct ModalLayout {
    std::string title;
    POINT outerOrigin{0, 0}; // screen position of the window's outer top-left corner
    int clientWidth = 0;
    int clientHeight = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::vector<DialogManager::Placed> items;
};

// Creates the dialog window and its controls, sends WM_INITDIALOG, disables the owner and runs
// a nested loop until EndDialog (or WM_QUIT, giving -1), then enables the owner, hands the focus
// back and destroys the window. -1 when the window cannot be made. `font` stays the caller's.
INT_PTR RunModal(const ModalLayout& layout, HFONT font, HWND owner, DLGPROC dialogProc,
                 LPARAM initParam);

// The dialog manager behind a running dialog's window, or null.
DialogManager* ManagerOf(HWND dialog);

// Whether Shift was held for a key message; the window part marks it in the key's lParam.
bool KeyWithShift(LPARAM lParam);

} // namespace wl
