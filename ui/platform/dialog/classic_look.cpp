#include "ui/platform/dialog/classic_look.h"

#include <string>

#include "ui/platform/engine/gdi_bridge.h"

namespace wl {

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FillSysColor(HDC dc, const RECT& rect, int colorIndex) {
    FillColor(dc, rect, GetSysColor(colorIndex));
}

void FrameColor(HDC dc, const RECT& rect, COLORREF color) {
    FillColor(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillColor(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    FillColor(dc, RECT{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, color);
    FillColor(dc, RECT{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, color);
}

namespace {

// One ring: top and left in `topLeft`, bottom and right in `bottomRight`; the corners where the
// two meet (top-right, bottom-left) belong to the bottom-right colour, as on the platform.
void DrawRing(HDC dc, const RECT& r, int topLeft, int bottomRight) {
    FillSysColor(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSysColor(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, topLeft);
    FillSysColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSysColor(dc, RECT{r.right - 1, r.top, r.right, r.bottom - 1}, bottomRight);
}

} // namespace

void DrawSunkenEdge(HDC dc, const RECT& rect) {
    DrawRing(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    DrawRing(dc, Inset(rect, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void DrawRaisedEdge(HDC dc, const RECT& rect) {
    DrawRing(dc, rect, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    DrawRing(dc, Inset(rect, 1), COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

void DrawFocusDots(HDC dc, const RECT& rect) {
    const COLORREF black = RGB(0, 0, 0);
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixel(dc, x, rect.top, black);
        SetPixel(dc, x, rect.bottom - 1, black);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixel(dc, rect.left, y, black);
        SetPixel(dc, rect.right - 1, y, black);
    }
}

void DrawTextLine(HDC dc, HFONT font, std::string_view text, const RECT& rect, TextAlign align,
                  COLORREF textColor, COLORREF background) {
    if (text.empty() || rect.right <= rect.left || rect.bottom <= rect.top) {
        return;
    }
    RECT box = rect;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (align == TextAlign::Center) {
        format |= DT_CENTER;
    } else if (align == TextAlign::Right) {
        // Measured here so that it needs only the left-aligned primitive. Text wider than its
        // box (a substitute face can be wider than the one the layout was made for) grows to
        // the left rather than losing its end.
        box.left = rect.right - TextWidth(font, text);
    }
    const std::string copy(text);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, textColor);
    SetBkColor(dc, background);
    SetBkMode(dc, OPAQUE);
    DrawTextA(dc, copy.c_str(), static_cast<int>(copy.size()), &box, format);
    SelectObject(dc, previous);
}

RECT Inset(const RECT& rect, int by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace wl
