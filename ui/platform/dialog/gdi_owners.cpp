/*
 * Sets up a memory bitmap to draw on, which the destructor copies to the window in one go.
 */
#include "ui/platform/dialog/gdi_owners.h"

namespace wl {

OffscreenPaint::OffscreenPaint(HWND target, int paintWidth, int paintHeight)
    : window(target), width(paintWidth), height(paintHeight) {
    screen = GetDC(window);
    memory = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    previous = SelectObject(memory, bitmap);
}

OffscreenPaint::~OffscreenPaint() {
    BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // DeleteObject fails on a bitmap that is still selected into a DC.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

} // namespace wl
