// Dialog units: a quarter of the dialog font's average character width across, an eighth of its
// character height down.
#pragma once

#include "ui/platform/facade.h"

namespace wl {

// a * b / c rounded half away from zero, in 64 bits; -1 for a zero divisor.
int MulDiv(int a, int b, int c);

struct DialogUnits {
    int baseX = 0;
    int baseY = 0;

    int X(int units) const { return MulDiv(units, baseX, 4); }
    int Y(int units) const { return MulDiv(units, baseY, 8); }
    RECT Rect(int x, int y, int cx, int cy) const {
        return RECT{X(x), Y(y), X(x) + X(cx), Y(y) + Y(cy)};
    }
};

DialogUnits DialogUnitsOf(HFONT font);

// CreateFontA's height for a point size on the layer's fixed 96-dpi screen.
int FontHeightForPoints(int points);

} // namespace wl
