// Draws the board into a window: composed off-screen, then shown with one copy.
#include "model/maze.h"
#include "ui/maze_layout.h"
#include "ui/maze_picture.h"
#include "ui/platform_api.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A dot in the cell's square inset by a quarter cell, outlined with the context's black pen.
// top is the picture row that lands on the context's row 0.
void DrawDot(HDC dc, std::int64_t x, std::int64_t y, std::int64_t s, std::int64_t top,
             COLORREF fill) {
    const std::int64_t q = s / 4;
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ previous = SelectObject(dc, brush);
    Ellipse(dc, static_cast<int>((x - 1) * s + q), static_cast<int>((y - 1) * s + q - top),
            static_cast<int>(x * s - q), static_cast<int>(y * s - q - top));
    SelectObject(dc, previous);
    DeleteObject(brush);
}

void DrawLine(HDC dc, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    MoveToEx(dc, static_cast<int>(x0), static_cast<int>(y0), nullptr);
    LineTo(dc, static_cast<int>(x1), static_cast<int>(y1));
}

void DrawWalls(HDC dc, const cCell& cell, std::int64_t x, std::int64_t y, std::int64_t s,
               std::int64_t pictureTop) {
    const std::int64_t left = (x - 1) * s;
    const std::int64_t top = (y - 1) * s - pictureTop;
    const std::int64_t right = x * s;
    const std::int64_t bottom = y * s - pictureTop;
    if (cell.HasWalls(WALL_WEST)) {
        DrawLine(dc, left, bottom, left, top);
    }
    if (cell.HasWalls(WALL_SOUTH)) {
        DrawLine(dc, left, bottom, right, bottom);
    }
    if (cell.HasWalls(WALL_EAST)) {
        DrawLine(dc, right, bottom, right, top);
    }
    if (cell.HasWalls(WALL_NORTH)) {
        DrawLine(dc, right, top, left, top);
    }
}

} // namespace

void ComposeMaze(HDC dc, const cMaze& maze, std::int64_t cellSize, std::int64_t top,
                 std::int64_t rows, bool withMarker) {
    const std::int64_t s = cellSize;
    const std::int64_t w = maze.columnCount - 1;
    const std::int64_t h = maze.rowCount - 1;
    FillSolid(
        dc,
        RECT{0, static_cast<LONG>(-top), static_cast<LONG>(w * s), static_cast<LONG>(h * s - top)},
        kWhite);
    // A row of cells touches the picture rows (y - 1) * s ... y * s; rows outside the band
    // would draw nothing in it.
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        if (y * s < top || (y - 1) * s >= top + rows) {
            continue;
        }
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            const cCell& cell = maze.columns[x][y];
            const CellMark mark = cell.MarkState();
            if (mark == CellMark::DeadEnd) {
                DrawDot(dc, x, y, s, top, kRed);
            } else if (mark == CellMark::Route) {
                DrawDot(dc, x, y, s, top, kBlue);
            }
            DrawWalls(dc, cell, x, y, s, top);
        }
    }
    SetPixel(dc, 0, static_cast<int>(-top), kBlack);
    if (withMarker) {
        DrawDot(dc, maze.cursorX, maze.cursorY, s, top, kBlack);
    }
}

int cMaze::Draw(HWND window, POINT origin, std::uint32_t cellSize) {
    if (columnCount <= 1 || rowCount <= 1 || !columns) {
        return 0;
    }
    const std::int64_t s = cellSize;
    const std::int64_t w = columnCount - 1;
    const std::int64_t h = rowCount - 1;

    HDC windowDc = GetDC(window);
    HDC surfaceDc = CreateCompatibleDC(windowDc);
    HBITMAP surface =
        CreateCompatibleBitmap(windowDc, static_cast<int>(w * s + 3), static_cast<int>(h * s + 3));
    HGDIOBJ previousBitmap = SelectObject(surfaceDc, surface);

    ComposeMaze(surfaceDc, *this, s, 0, h * s + 3, true);

    // The largest board's area is cleared before every copy, so that no larger earlier board
    // remains around a smaller one.
    const RECT cleared{origin.x, origin.y,
                       static_cast<LONG>(origin.x + kLargestMazeColumns * s + 1),
                       static_cast<LONG>(origin.y + kLargestMazeRows * s + 1)};
    FillRect(windowDc, &cleared,
             reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)));
    BitBlt(windowDc, origin.x, origin.y, static_cast<int>(w * s + 1), static_cast<int>(h * s + 1),
           surfaceDc, 0, 0, SRCCOPY);

    SelectObject(surfaceDc, previousBitmap);
    DeleteObject(surface);
    DeleteDC(surfaceDc);
    ReleaseDC(window, windowDc);
    return 1;
}
