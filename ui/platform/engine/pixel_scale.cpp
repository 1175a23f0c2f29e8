/*
 * Enlarges the clipped part of a surface by a whole factor, widening each source row once and then
 * duplicating the finished row downwards.
 */
#include "ui/platform/engine/pixel_scale.h"

#include <algorithm>
#include <cstring>

namespace wl {

void ScaleUp(const Surface& surface, const RECT& area, int scale, std::uint32_t* out,
             int outStride) {
    // Output is placed from the clipped corner: with area.left = -3, surface column 0 lands at
    // out[0].
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(static_cast<int>(area.right), surface.width);
    const int bottom = std::min(static_cast<int>(area.bottom), surface.height);
    if (left >= right || top >= bottom || scale < 1) {
        return;
    }
    const auto rowPixels = static_cast<std::size_t>(right - left) * static_cast<std::size_t>(scale);
    for (int y = top; y < bottom; ++y) {
        // Widened before multiplying so large offsets don't overflow int; at scale 3 and stride
        // 100, the third source row starts at 2 * 3 * 100 = 600.
        std::uint32_t* first = out + static_cast<std::ptrdiff_t>(y - top) * scale *
                                         static_cast<std::ptrdiff_t>(outStride);
        const std::uint32_t* source =
            surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
        std::uint32_t* to = first;
        for (int x = left; x < right; ++x) {
            std::fill_n(to, scale, source[x]);
            to += scale;
        }
        // The other rows of the block are copies of the first.
        for (int copy = 1; copy < scale; ++copy) {
            // Copies rowPixels, not the stride, so output right of the area stays untouched;
            // outStride must be at least rowPixels, or the memcpy ranges overlap.
            std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * outStride, first,
                        rowPixels * sizeof(std::uint32_t));
        }
    }
}

} // namespace wl
