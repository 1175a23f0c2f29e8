/*
 * Converts dialog units and point sizes to pixels with one shared rounding rule.
 */
#include "ui/platform/dialog/dialog_units.h"

#include <cstdint>

#include "ui/platform/engine/gdi_bridge.h"

namespace wl {

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Adding half the divisor before dividing rounds to nearest.
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -quotient : quotient);
}

DialogUnits DialogUnitsOf(HFONT font) {
    const FontMetrics metrics = GetFontMetrics(font);
    return DialogUnits{metrics.averageCharWidth, metrics.height};
}

int FontHeightForPoints(int points) {
    // Negative, so that CreateFontA takes it as character height, not cell height: 8 points give
    // -11.
    return -MulDiv(points, 96, 72);
}

} // namespace wl
