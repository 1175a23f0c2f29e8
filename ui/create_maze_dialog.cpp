/*
 * Fills the algorithm list, checks the size asked for and ends the dialog with a number for its
 * caller. On Ok the board is resized first and the number is the chosen algorithm's index; Cancel
 * and closing give -1 and leave the board as it was. A size out of range keeps the dialog open.
 */
#include "ui/create_maze_dialog.h"

#include "model/maze.h"
#include "ui/maze_layout.h"

namespace {

// In table order, so that the selected entry is the generator's index.
constexpr const char* kAlgorithmNames[] = {
    "Binary", "Subdivision", "Depth-First Search", "Prim's Algorithm", "Kruskal's Algorithm",
};

constexpr UINT kMinWidth = 3;
constexpr UINT kMinHeight = 3;

void Confirm(HWND dialog) {
    // With no success flag asked for, an empty field reads as 0, which the minimum rejects.
    const UINT width = GetDlgItemInt(dialog, IDC_WIDTH, nullptr, FALSE);
    const UINT height = GetDlgItemInt(dialog, IDC_HEIGHT, nullptr, FALSE);
    const LRESULT index = SendDlgItemMessageA(dialog, IDC_ALGORITHM, CB_GETCURSEL, 0, 0);
    if (width < kMinWidth || height < kMinHeight || width > kLargestMazeColumns ||
        height > kLargestMazeRows) {
        MessageBoxA(dialog, "Invalid dimensions!", "Alert", MB_ICONEXCLAMATION);
        return;
    }
    // Cells count from 1, so a 22 by 10 maze needs 23 by 11 slots.
    theMaze.Resize(width + 1, height + 1);
    EndDialog(dialog, index);
}

} // namespace

INT_PTR CALLBACK CreateMazeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const char* name : kAlgorithmNames) {
            SendDlgItemMessageA(dialog, IDC_ALGORITHM, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(name));
        }
        // Without a selection CB_GETCURSEL gives -1, which the caller would take for a cancel.
        SendDlgItemMessageA(dialog, IDC_ALGORITHM, CB_SETCURSEL, 0, 0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK:
            Confirm(dialog);
            return TRUE;
        case IDC_CANCEL:
            EndDialog(dialog, -1);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        EndDialog(dialog, -1);
        return TRUE;
    default:
        return FALSE;
    }
}
