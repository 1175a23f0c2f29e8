// What the window part of the layer needs from the drawing part. The drawing part needs nothing
// of the window part: what it must know of the screen is handed to it.
#pragma once

#include <string_view>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// Converts between COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB).
constexpr std::uint32_t PixelFromColor(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorFromPixel(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A context drawing straight onto a window's client surface, with default attributes
// (one-pixel black pen, white brush, black text, white opaque text background, system font).
// GetDC and ReleaseDC are built on these; the surface must outlive the context.
HDC CreateWindowDC(Surface* surface, HWND window);
void DestroyWindowDC(HDC dc);
HWND WindowOfDC(HDC dc);

// Drawing objects and contexts alive now: brushes, fonts, bitmaps, memory and window contexts.
int LiveGdiObjectCount();

// Text measurement for the controls and for dialog units. A null font means the system font
// every context starts with.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;           // ascent + descent, the character cell height
    int averageCharWidth = 0; // dialog-unit base: average width of "A".."Z" "a".."z"
};
FontMetrics GetFontMetrics(HFONT font);
int TextWidth(HFONT font, std::string_view text);

// The screen size that GetDeviceCaps reports. The window part installs its backend's; with none
// (pictures drawn on memory surfaces only) there is no screen and both are 0.
struct ScreenSize {
    int width = 0;
    int height = 0;
};
using ScreenSizeSource = ScreenSize (*)();
void SetScreenSizeSource(ScreenSizeSource source);

} // namespace wl
