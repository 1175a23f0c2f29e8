/*
 * Works out and paints a window's title bar from its width alone. CloseBox places the button;
 * DrawTitleBar and TitleBarPartAt both ask it, so the box drawn and the box that takes a press
 * stay the same. Painting goes back to front: caption colour, title, button. The bar keeps no
 * state of its own.
 */
#include "ui/platform/wayland/title_bar.h"

#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/facade.h"

namespace wl::wayland {

namespace {

constexpr COLORREF kCaption = 0x00800000; // navy, as COLORREF (0x00BBGGRR)
constexpr COLORREF kCaptionText = 0x00FFFFFF;
constexpr int kBoxWidth = 16;
constexpr int kBoxHeight = 14;
constexpr int kBoxMargin = 2;

// Half-open, as RECTs are: in a bar 200 wide, left is 200 - 2 - 16 = 182 and right is 198, so x =
// 197 hits the box and x = 198 does not.
RECT CloseBox(int width) {
    const int left = width - kBoxMargin - kBoxWidth;
    const int top = (kTitleBarHeight - kBoxHeight) / 2;
    return RECT{left, top, left + kBoxWidth, top + kBoxHeight};
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A raised button face: light top and left edges, dark bottom and right ones.
void DrawBox(HDC dc, const RECT& box) {
    // Each fill covers part of the one before, so the order matters: what stays uncovered of each
    // becomes an edge one pixel wide.
    Fill(dc, box, GetSysColor(COLOR_3DDKSHADOW));
    Fill(dc, RECT{box.left, box.top, box.right - 1, box.bottom - 1},
         GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
         GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, RECT{box.left + 1, box.top + 1, box.right - 2, box.bottom - 2},
         GetSysColor(COLOR_BTNFACE));
    // The cross, two pixels wide, in the box's middle.
    const int left = box.left + 4;
    const int top = box.top + 3;
    const int size = 7;
    // LineTo leaves out its end point, so both strokes cover the same seven rows. The second pass,
    // one pixel to the right, gives the width.
    for (int shift = 0; shift < 2; ++shift) {
        MoveToEx(dc, left + shift, top, nullptr);
        LineTo(dc, left + shift + size, top + size);
        MoveToEx(dc, left + shift + size - 1, top, nullptr);
        LineTo(dc, left + shift - 1, top + size);
    }
}

} // namespace

TitleBarPart TitleBarPartAt(int x, int y, int width) {
    const RECT box = CloseBox(width);
    const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    return inBox ? TitleBarPart::CloseBox : TitleBarPart::Caption;
}

void DrawTitleBar(Surface& picture, const std::string& title) {
    HDC dc = CreateWindowDC(&picture, nullptr);
    Fill(dc, RECT{0, 0, picture.width, picture.height}, kCaption);
    const RECT box = CloseBox(picture.width);
    RECT text{4, 0, box.left - 2, kTitleBarHeight};
    SetTextColor(dc, kCaptionText);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, title.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawBox(dc, box);
    DestroyWindowDC(dc);
}

} // namespace wl::wayland
