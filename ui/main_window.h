// The program's one top-level window: three self-drawn buttons, a label and the maze.
#pragma once

#include "ui/platform_api.h"

struct cMainWindowState {
    bool generatePressed = false;
    bool solvePressed = false;
    bool solveVisuallyPressed = false;
    bool solved = false;
    RECT generateRect{};
    RECT solveRect{};
    RECT solveVisuallyRect{};
    RECT labelRect{};
    const char* labelText = "Time: --";
    HFONT textFont = nullptr;
};

// The window's state for the program's life; tests read it and put it back to its start.
extern cMainWindowState mainWindow;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetUpWindow(HWND window);
void DrawButton(const RECT& rect, HDC dc, const char* text, bool pressed);
void DrawLabel(const RECT& rect, HDC dc, const char* text);
