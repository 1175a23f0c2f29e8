// The "Create Maze" dialog: algorithm and size, checked, then the board resized.
#pragma once

#include "ui/create_maze_ids.h"
#include "ui/platform_api.h"

INT_PTR CALLBACK CreateMazeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
