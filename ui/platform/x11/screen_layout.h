// Where the program's screen lies on the X screen. The program's screen is the primary monitor,
// with (0, 0) at its top-left corner, measured in the program's pixels: at scale N every one of
// them is an N x N block of the X screen's. Free of X11 headers, so that tests can build layouts.
#pragma once

#include <string>
#include <vector>

#include "ui/platform/engine/pixel_scale.h"

namespace wl {

struct MonitorRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

struct ScreenLayout {
    int originX = 0; // X root position of the program's (0, 0)
    int originY = 0;
    int width = 0; // the primary monitor's size in program pixels
    int height = 0;
    int scale = 1;

    int ToRootX(int x) const { return originX + x * scale; }
    int ToRootY(int y) const { return originY + y * scale; }
    int FromRootX(int rootX) const { return Down(rootX - originX); }
    int FromRootY(int rootY) const { return Down(rootY - originY); }
    // A length or an offset inside a window, in X pixels, as program pixels (rounded down).
    int Down(int length) const { return ProgramPixelsDown(length, scale); }
    // The same, rounded up: the program pixels that cover `length` X pixels.
    int Up(int length) const { return ProgramPixelsUp(length, scale); }
};

// The primary monitor (the first one when none is marked; the whole screen without monitors).
ScreenLayout LayoutFor(const std::vector<MonitorRect>& monitors, int screenWidth, int screenHeight,
                       int scale);

// The scale the X resources ask for: Xft.dpi / 96, rounded down, at least 1 and at most
// kMaxScale; 1 without the resource or with a value that is no number.
constexpr int kMaxScale = 8;
int ScaleFromResources(const std::string& resources);

} // namespace wl
