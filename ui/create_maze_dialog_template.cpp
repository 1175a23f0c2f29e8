// Dialog resource 1000, "Create Maze", as in-code data for the layer's dialog manager. On
// Windows the same dialog is ui/create_maze_dialog.rc; a test keeps the two equal.
#include "ui/create_maze_dialog.h"
#include "ui/platform/dialog/dialog_template.h"
#include "ui/program_dialogs.h"

namespace {

using wl::DialogItemKind;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// In template order, which is also the tab order of the tab stops.
constexpr wl::DialogItemTemplate kCreateMazeItems[] = {
    {IDC_ALGORITHM_LABEL, DialogItemKind::StaticText, "Algorithm:", 4, 5, 32, 8, kChild | SS_RIGHT,
     0},
    // The height includes the open list.
    {IDC_ALGORITHM, DialogItemKind::DropDownList, "", 40, 3, 98, 102,
     kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0},
    {IDC_WIDTH_LABEL, DialogItemKind::StaticText, "Width:", 4, 20, 32, 8, kChild | SS_RIGHT, 0},
    {IDC_HEIGHT_LABEL, DialogItemKind::StaticText, "Height:", 76, 20, 32, 8, kChild | SS_RIGHT, 0},
    {IDC_WIDTH, DialogItemKind::EditField, "", 40, 18, 26, 11, kChild | WS_TABSTOP | ES_NUMBER,
     WS_EX_CLIENTEDGE},
    {IDC_HEIGHT, DialogItemKind::EditField, "", 112, 18, 26, 11, kChild | WS_TABSTOP | ES_NUMBER,
     WS_EX_CLIENTEDGE},
    {IDC_OK, DialogItemKind::DefaultPushButton, "Ok", 18, 33, 50, 13,
     kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {IDC_CANCEL, DialogItemKind::PushButton, "Cancel", 72, 33, 50, 13,
     kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};

const wl::DialogTemplate kCreateMaze{
    "Create Maze",
    "MS Sans Serif",
    8,
    6,
    6,
    142,
    50,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_DLGMODALFRAME | WS_EX_TOPMOST,
    kCreateMazeItems,
};

} // namespace

void RegisterProgramDialogs() {
    wl::RegisterDialogTemplate(IDD_CREATE_MAZE, &kCreateMaze);
}
