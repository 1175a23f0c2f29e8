// The layer's rectangle and point arithmetic, for RECT and for the 64-bit PixelRect of the
// drawing code alike. Left and top are inside, right and bottom outside.
#pragma once

#include <algorithm>
#include <cstdint>

#include "ui/platform/facade.h"

namespace wl {

template <typename Rect> constexpr bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The common part of a and b; a default (empty) rectangle where they do not overlap, so that an
// empty result never holds inverted edges.
template <typename Rect> constexpr Rect Intersect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? Rect{} : r;
}

// The smallest rectangle holding both.
template <typename Rect> constexpr Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

template <typename Rect> constexpr bool Covers(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The point a mouse message carries, signed: a grabbing popup hears clicks outside itself at
// negative coordinates.
constexpr POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

} // namespace wl
