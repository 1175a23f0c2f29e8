// The clipping preamble shared by every drawing primitive. Coordinates are widened to 64 bits
// first, so that sums such as x + width can never overflow, whatever int values come in.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/platform/basic_types.h"
#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/surface.h"

namespace wl {

// Products of two 32-bit spans (line slopes, ellipse radii) need more than 64 bits.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// Left and top included, right and bottom excluded. A rectangle with right <= left or
// bottom <= top holds no pixel: inverted rectangles are empty, not mirrored.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool Empty() const { return IsEmpty(*this); }
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
};

inline PixelRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Swaps the edges of an inverted box, for the primitives that accept one (the ellipse).
inline PixelRect Ordered(PixelRect r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

inline PixelRect Bounds(const Surface& s) {
    return {0, 0, s.width, s.height};
}

// The preamble: the part of `r` that lies on the surface; empty (and to be skipped) if none.
inline PixelRect ClipToSurface(const Surface& s, const PixelRect& r) {
    return Intersect(Bounds(s), r);
}

inline bool Contains(const PixelRect& r, std::int64_t x, std::int64_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Records an already clipped rectangle as drawn on.
inline void Touch(Surface& s, const PixelRect& clipped) {
    s.Touch(static_cast<int>(clipped.left), static_cast<int>(clipped.top),
            static_cast<int>(clipped.right), static_cast<int>(clipped.bottom));
}

// Fills an already clipped rectangle. Later rows are copied from the first, which the C
// library does in wide blocks; a per-pixel loop is several times slower on large fills.
inline void FillClipped(Surface& s, const PixelRect& clipped, std::uint32_t pixel) {
    if (clipped.Empty()) {
        return;
    }
    Touch(s, clipped);
    const auto width = static_cast<std::size_t>(clipped.Width());
    std::uint32_t* first = &s.at(static_cast<int>(clipped.left), static_cast<int>(clipped.top));
    std::fill(first, first + width, pixel);
    for (std::int64_t y = clipped.top + 1; y < clipped.bottom; ++y) {
        std::copy(first, first + width, &s.at(static_cast<int>(clipped.left), static_cast<int>(y)));
    }
}

} // namespace wl
