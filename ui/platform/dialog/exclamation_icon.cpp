#include "ui/platform/dialog/exclamation_icon.h"

#include "ui/platform/dialog/classic_look.h"

namespace wl {

namespace {

// The triangle's rows, apex at the top: on row y (0 at the apex) it spans the centre +- half.
constexpr int kTop = 1;
constexpr int kBottom = 30;     // last row
constexpr int kCentreLeft = 15; // the apex is the two centre columns 15 and 16

int HalfWidth(int row) {
    return row * 15 / (kBottom - kTop);
}

} // namespace

void ExclamationIcon::Paint(HDC dc, const PaintState&) const {
    FillSysColor(dc, rect, COLOR_BTNFACE);
    const int left = rect.left + (rect.right - rect.left - kIconSize) / 2;
    const int top = rect.top + (rect.bottom - rect.top - kIconSize) / 2;
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF yellow = RGB(255, 255, 0);
    for (int y = kTop; y <= kBottom; ++y) {
        const int half = HalfWidth(y - kTop);
        const int from = left + kCentreLeft - half;
        const int to = left + kCentreLeft + 2 + half; // exclusive
        if (y == kBottom) {
            FillColor(dc, RECT{from, top + y, to, top + y + 1}, black);
            continue;
        }
        // A one-pixel black outline around the yellow inside.
        FillColor(dc, RECT{from, top + y, to, top + y + 1}, black);
        FillColor(dc, RECT{from + 1, top + y, to - 1, top + y + 1}, yellow);
    }
    // The mark: a bar and a dot, four columns wide, centred under the apex.
    const int markLeft = left + kCentreLeft - 1;
    FillColor(dc, RECT{markLeft, top + 9, markLeft + 4, top + 22}, black);
    FillColor(dc, RECT{markLeft, top + 24, markLeft + 4, top + 28}, black);
}

} // namespace wl
