// Ellipse: outlined with the pen, filled with the brush.
//
// Rasterisation rule (pixel-centre sampling): a pixel belongs to the ellipse when its centre
// lies inside or on the ellipse inscribed in the box, whose corners are the box's outer pixel
// edges. So the shape covers the box's left and top pixel columns and rows and stays off its
// right and bottom edges. The outline is every such pixel that has a 4-neighbour outside the
// shape, one pixel thick; the rest is the fill. All of it is exact integer arithmetic.
#include <cmath>
#include <vector>

#include "ui/platform/engine/clip.h"
#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/facade.h"

namespace {

using wl::PixelRect;
using wl::UnsignedWide;
using wl::Wide;

constexpr std::uint64_t kSmallSide = std::uint64_t{1} << 15;

// Pixels [left, right] of one row; empty when left > right.
struct Span {
    std::int64_t left = 0;
    std::int64_t right = -1;
    bool Empty() const { return left > right; }
};

std::uint64_t SquareRootFloor(std::uint64_t value) {
    // A double's square root is close enough to start from; the loops make it exact.
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
    while (static_cast<Wide>(root) * root > value) {
        --root;
    }
    while (static_cast<Wide>(root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

// With pixel j of a row at doubled distance X = 2j + 1 - W from the centre (and the row at
// Y = 2i + 1 - H), the centre is inside when X^2 H^2 + Y^2 W^2 <= W^2 H^2.
Span RowSpan(const PixelRect& box, std::int64_t y) {
    if (y < box.top || y >= box.bottom) {
        return {};
    }
    const std::uint64_t w = static_cast<std::uint64_t>(box.Width());
    const std::uint64_t h = static_cast<std::uint64_t>(box.Height());
    const std::uint64_t rowOffset =
        static_cast<std::uint64_t>(std::abs(2 * (y - box.top) + 1 - box.Height()));
    // 64 bits hold W^2 (H^2 - Y^2) for boxes up to 2^15 pixels; any larger box that int
    // coordinates can give fits in unsigned 128 bits.
    std::uint64_t limit = 0;
    if (w <= kSmallSide && h <= kSmallSide) {
        limit = w * w * (h * h - rowOffset * rowOffset) / (h * h);
    } else {
        const UnsignedWide wideH = h;
        const UnsignedWide wideW = w;
        limit = static_cast<std::uint64_t>(wideW * wideW * (wideH * wideH - rowOffset * rowOffset) /
                                           (wideH * wideH));
    }
    auto reach = static_cast<std::int64_t>(SquareRootFloor(limit));
    // X takes only values of the parity of W - 1.
    if ((reach - (box.Width() - 1)) % 2 != 0) {
        --reach;
    }
    if (reach < 0) {
        return {};
    }
    const std::int64_t inset = (box.Width() - 1 - reach) / 2;
    return {box.left + inset, box.right - 1 - inset};
}

// The spans of the last box size drawn, relative to its left edge. The renderer draws hundreds
// of dots of one size per picture, so their rows are worked out once.
class SpanCache {
public:
    Span At(const PixelRect& box, std::int64_t y) {
        if (y < box.top || y >= box.bottom) {
            return {};
        }
        if (box.Height() > kMaxCachedRows) {
            return RowSpan(box, y);
        }
        if (box.Width() != width || box.Height() != height) {
            width = box.Width();
            height = box.Height();
            const PixelRect origin{0, 0, width, height};
            rows.clear();
            for (std::int64_t row = 0; row < height; ++row) {
                rows.push_back(RowSpan(origin, row));
            }
        }
        const Span relative = rows[static_cast<std::size_t>(y - box.top)];
        return {relative.left + box.left, relative.right + box.left};
    }

private:
    static constexpr std::int64_t kMaxCachedRows = 4096;
    std::int64_t width = -1;
    std::int64_t height = -1;
    std::vector<Span> rows;
};

void PaintRun(wl::Surface& surface, std::int64_t y, std::int64_t from, std::int64_t to,
              std::uint32_t pixel) {
    const PixelRect run = wl::ClipToSurface(surface, PixelRect{from, y, to + 1, y + 1});
    wl::FillClipped(surface, run, pixel);
}

} // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    wl::DeviceContext* context = wl::LookupAs<wl::DeviceContext>(dc);
    if (context == nullptr) {
        return FALSE;
    }
    wl::Surface& surface = context->Target();
    const PixelRect box = wl::Ordered(PixelRect{left, top, right, bottom});
    const PixelRect visible = wl::ClipToSurface(surface, box);
    if (visible.Empty()) {
        return TRUE;
    }
    const std::uint32_t outline = wl::PixelFromColor(context->pen->color);
    const std::uint32_t fill = wl::PixelFromColor(context->brush->color);

    static SpanCache spans;
    Span above = spans.At(box, visible.top - 1);
    Span row = spans.At(box, visible.top);
    for (std::int64_t y = visible.top; y < visible.bottom; ++y) {
        const Span below = spans.At(box, y + 1);
        if (!row.Empty()) {
            // Interior: not at the row's ends and covered by the rows above and below.
            Span inner{row.left + 1, row.right - 1};
            if (above.Empty() || below.Empty()) {
                inner = {};
            } else {
                inner.left = std::max({inner.left, above.left, below.left});
                inner.right = std::min({inner.right, above.right, below.right});
            }
            if (inner.Empty()) {
                PaintRun(surface, y, row.left, row.right, outline);
            } else {
                PaintRun(surface, y, row.left, inner.left - 1, outline);
                PaintRun(surface, y, inner.left, inner.right, fill);
                PaintRun(surface, y, inner.right + 1, row.right, outline);
            }
        }
        above = row;
        row = below;
    }
    return TRUE;
}
