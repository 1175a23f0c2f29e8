// The "Create Maze" dialog: algorithm and size, checked, then the board resized.
#pragma once

#include "ui/platform_api.h"

constexpr WORD IDD_CREATE_MAZE = 1000;
constexpr int IDC_ALGORITHM_LABEL = 1001;
constexpr int IDC_ALGORITHM = 1002;
constexpr int IDC_WIDTH_LABEL = 1003;
constexpr int IDC_HEIGHT_LABEL = 1004;
constexpr int IDC_WIDTH = 1005;
constexpr int IDC_HEIGHT = 1006;
constexpr int IDC_OK = 1007;
constexpr int IDC_CANCEL = 1008;

INT_PTR CALLBACK CreateMazeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
