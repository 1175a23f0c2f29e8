/*
 * Runs the program from its arguments to the end of its message loop, and turns mouse input into
 * work on the maze. A press only marks a button in mainWindow and repaints; the release clears the
 * marks, acts on the button under the pointer and repaints at once. SetUpWindow must run before
 * the window is shown, because painting and hit tests use the rectangles and font it stores.
 * Generating clears the solved flag and solving sets it.
 */
#include "ui/main_window.h"

#include "model/maze.h"
#include "model/random.h"
#include "ui/command_line.h"
#include "ui/create_maze_dialog.h"
#include "ui/maze_layout.h"

cMainWindowState mainWindow;

namespace {

constexpr const char* kClassName = "Wendlow";
constexpr const char* kTitle = "Wendlow";
// Caption and borders are included. The largest board reaches x = 20 + 22 * 20 = 460 and y = 60 +
// 10 * 20 = 260, so raising the maze limits means enlarging these too.
constexpr int kOuterWidth = 485;
constexpr int kOuterHeight = 300;

void FillWithSysColor(HDC dc, const RECT& rect, int colorIndex) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawTextInRect(HDC dc, RECT rect, const char* text, UINT format) {
    // The font goes back out before the context is released, so that WinMain can delete it at the
    // end.
    HGDIOBJ previous = SelectObject(dc, mainWindow.textFont);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    DrawTextA(dc, text, -1, &rect, format);
    SelectObject(dc, previous);
}

// The macros keep the sign: a low word of 0xFFFF becomes -1, not 65535.
POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

void Paint(HWND window) {
    // GetDC neither clips to the update region nor validates it. The window procedure therefore
    // passes WM_PAINT on to DefWindowProcA, which validates; otherwise the message would keep
    // coming.
    HDC dc = GetDC(window);
    DrawButton(mainWindow.generateRect, dc, "Generate", mainWindow.generatePressed);
    DrawButton(mainWindow.solveRect, dc, "Solve", mainWindow.solvePressed);
    DrawButton(mainWindow.solveVisuallyRect, dc, "Solve Visually", mainWindow.solveVisuallyPressed);
    DrawLabel(mainWindow.labelRect, dc, mainWindow.labelText);
    theMaze.Draw(window, kMazeOrigin, kMazeCellPixels);
    ReleaseDC(window, dc);
}

void Press(HWND window, POINT point) {
    if (PtInRect(&mainWindow.generateRect, point)) {
        mainWindow.generatePressed = true;
    } else if (PtInRect(&mainWindow.solveRect, point)) {
        mainWindow.solvePressed = true;
    } else if (PtInRect(&mainWindow.solveVisuallyRect, point)) {
        mainWindow.solveVisuallyPressed = true;
    }
    // Asks for a WM_PAINT without invalidating anything, which is enough because Paint draws
    // through an unclipped context.
    RedrawWindow(window, nullptr, nullptr, RDW_INTERNALPAINT);
}

// Goes from the first cell to the last: with 23 columns and 11 rows, from (1, 1) to (22, 10). A
// null animateOn gives the walk no window to draw on.
void Solve(HWND animateOn) {
    theMaze.Solve(1, 1, theMaze.columnCount - 1, theMaze.rowCount - 1, animateOn);
    mainWindow.solved = true;
}

void Release(HWND window, POINT point) {
    mainWindow.generatePressed = false;
    mainWindow.solvePressed = false;
    mainWindow.solveVisuallyPressed = false;
    if (PtInRect(&mainWindow.generateRect, point)) {
        const INT_PTR index =
            DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CREATE_MAZE), window,
                            CreateMazeDialogProc, 0);
        // Index 0 is a valid choice, so only negative results mean no new maze. The dialog has
        // already resized the board by now.
        if (index >= 0) {
            theMaze.Generate(static_cast<int>(index));
            mainWindow.solved = false;
        }
    } else if (PtInRect(&mainWindow.solveRect, point)) {
        // A solved maze is not solved again here, whereas the visual walk runs on every click.
        if (!mainWindow.solved) {
            Solve(nullptr);
        }
    } else if (PtInRect(&mainWindow.solveVisuallyRect, point)) {
        Solve(window);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_UPDATENOW);
}

} // namespace

// Three overlapping fills leave one-pixel edges, so their order matters. For the rectangle 20, 20,
// 120, 40 the first colour survives in column 19 and row 19, the second in column 120 and row 40.
// Swapping the two colours makes the button look pushed in.
void DrawButton(const RECT& rect, HDC dc, const char* text, bool pressed) {
    const int first = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    const int second = pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    FillWithSysColor(dc, RECT{rect.left - 1, rect.top - 1, rect.right, rect.bottom}, first);
    FillWithSysColor(dc, RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1}, second);
    FillWithSysColor(dc, rect, COLOR_BTNFACE);
    DrawTextInRect(dc, rect, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void DrawLabel(const RECT& rect, HDC dc, const char* text) {
    DrawTextInRect(dc, rect, text, DT_SINGLELINE | DT_VCENTER);
}

void SetUpWindow(HWND window) {
    SeedRandom();

    RECT outer{};
    GetWindowRect(window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    HWND desktop = GetDesktopWindow();
    HDC screen = GetDC(desktop);
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    const int screenHeight = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(desktop, screen);
    // Centres the whole frame: on a 1920 pixel wide screen, 485 gives 960 - 242 = 718 for the left
    // edge.
    MoveWindow(window, screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height,
               TRUE);

    mainWindow.textFont = CreateFontA(0, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, "Verdana");

    mainWindow.generateRect = RECT{20, 20, 120, 40};
    mainWindow.solveRect = RECT{140, 20, 240, 40};
    mainWindow.solveVisuallyRect = RECT{260, 20, 360, 40};
    mainWindow.labelRect = RECT{390, 20, 500, 40};
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        break;
    case WM_LBUTTONDOWN:
        Press(window, PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        Release(window, PointOf(lParam));
        break;
    case WM_DESTROY:
        // Makes GetMessageA return 0, which ends WinMain's loop with exit status 0.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (const auto answer = AnswerCommandLine(SplitCommandLine(commandLine))) {
        return GiveAnswer(*answer);
    }
    // The walk handles no message for its whole length, by design. Without this, Windows would
    // put a frozen copy over the window five seconds in, once the user clicks it, and the rest
    // of the walk would not show. It must come before the first window.
    DisableProcessWindowsGhosting();
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A class background given as a system colour must be its index plus one. The maze renderer
    // reads this value back to clear the board's area.
    windowClass.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kClassName;
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    if (!RegisterClassExA(&windowClass)) {
        return 0;
    }

    // The style has no sizing border or maximize box, which suits the fixed rectangles of the
    // layout.
    HWND window = CreateWindowExA(0, kClassName, kTitle,
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kOuterWidth, kOuterHeight, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) {
        // Without a window there is nothing to run; say so through the exit status.
        return 1;
    }
    SetUpWindow(window);
    ShowWindow(window, SW_SHOW);

    MSG msg{};
    // GetMessageA returns -1 on failure, so a plain truth test would keep looping on an error.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(mainWindow.textFont);
    mainWindow.textFont = nullptr;
    return static_cast<int>(msg.wParam);
}
