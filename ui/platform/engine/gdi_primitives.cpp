// Rectangles, lines, single pixels and block copies.
#include <cstdlib>
#include <vector>

#include "ui/platform/engine/clip.h"
#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/engine/sys_colors.h"
#include "ui/platform/facade.h"

namespace {

using wl::DeviceContext;
using wl::PixelRect;
using wl::Wide;

// Step i of a line along its major axis moves the minor axis by round(i * minor / major),
// with exact halves kept on the start point's side:
//   offset(i) = floor((2 i minor + major - 1) / (2 major)).
// A clipped line evaluates this once where it enters the surface and then steps the quotient
// and remainder, so it hits exactly the pixels the whole line would.
struct MinorWalk {
    std::int64_t offset;
    std::int64_t remainder;
    std::int64_t increment;
    std::int64_t divisor;

    MinorWalk(std::int64_t first, std::int64_t minor, std::int64_t major)
        : increment(2 * minor), divisor(2 * major) {
        const Wide numerator = Wide{first} * increment + major - 1;
        offset = static_cast<std::int64_t>(numerator / divisor);
        remainder = static_cast<std::int64_t>(numerator % divisor);
    }
    void Step() {
        remainder += increment;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++offset;
        }
    }
};

// The steps i in [0, count) whose coordinate start + step * i lies in [0, size).
void StepsInside(std::int64_t start, std::int64_t step, std::int64_t count, std::int64_t size,
                 std::int64_t& first, std::int64_t& last) {
    if (step > 0) {
        first = std::max<std::int64_t>(0, -start);
        last = std::min(count, size - start);
    } else {
        first = std::max<std::int64_t>(0, start - size + 1);
        last = std::min(count, start + 1);
    }
}

// Draws from (x0, y0) toward (x1, y1), leaving out the end point.
void DrawLine(wl::Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t x1,
              std::int64_t y1, std::uint32_t pixel) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    // Walls are horizontal or vertical: those are plain one-pixel fills.
    if (dx == 0 || dy == 0) {
        const PixelRect run =
            dy == 0 ? PixelRect{dx > 0 ? x0 : x1 + 1, y0, dx > 0 ? x1 : x0 + 1, y0 + 1}
                    : PixelRect{x0, dy > 0 ? y0 : y1 + 1, x0 + 1, dy > 0 ? y1 : y0 + 1};
        wl::FillClipped(surface, wl::ClipToSurface(surface, run), pixel);
        return;
    }
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t majorSize = xMajor ? surface.width : surface.height;
    const std::int64_t minorSize = xMajor ? surface.height : surface.width;

    std::int64_t first = 0;
    std::int64_t last = 0;
    StepsInside(majorStart, majorStep, major, majorSize, first, last);
    if (first >= last) {
        return;
    }
    // The line's box on the surface stands for the pixels it changes.
    const PixelRect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                        std::max(y0, y1) + 1};
    wl::Touch(surface, wl::ClipToSurface(surface, box));
    MinorWalk walk(first, minor, major);
    for (std::int64_t i = first; i < last; ++i, walk.Step()) {
        const std::int64_t a = majorStart + majorStep * i;
        const std::int64_t b = minorStart + minorStep * walk.offset;
        if (b >= 0 && b < minorSize) {
            surface.at(static_cast<int>(xMajor ? a : b), static_cast<int>(xMajor ? b : a)) = pixel;
        }
    }
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* context = wl::LookupAs<DeviceContext>(dc);
    const std::optional<COLORREF> color = wl::BrushColor(brush);
    if (context == nullptr || rect == nullptr || !color) {
        return 0;
    }
    wl::Surface& surface = context->Target();
    const PixelRect clipped = wl::ClipToSurface(surface, wl::FromRect(*rect));
    wl::FillClipped(surface, clipped, wl::PixelFromColor(*color));
    return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* context = wl::LookupAs<DeviceContext>(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (previous != nullptr) {
        *previous = context->position;
    }
    context->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* context = wl::LookupAs<DeviceContext>(dc);
    if (context == nullptr) {
        return FALSE;
    }
    DrawLine(context->Target(), context->position.x, context->position.y, x, y,
             wl::PixelFromColor(context->pen->color));
    context->position = POINT{x, y};
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    DeviceContext* context = wl::LookupAs<DeviceContext>(dc);
    if (context == nullptr || !wl::Contains(wl::Bounds(context->Target()), x, y)) {
        return CLR_INVALID;
    }
    context->Target().at(x, y) = wl::PixelFromColor(color & 0xFFFFFFu);
    context->Target().Touch(x, y, x + 1, y + 1);
    return color & 0xFFFFFFu;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = wl::LookupAs<DeviceContext>(dc);
    if (context == nullptr || !wl::Contains(wl::Bounds(context->Target()), x, y)) {
        return CLR_INVALID;
    }
    return wl::ColorFromPixel(context->Target().at(x, y));
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    DeviceContext* to = wl::LookupAs<DeviceContext>(destination);
    DeviceContext* from = wl::LookupAs<DeviceContext>(source);
    if (to == nullptr || from == nullptr || rop != SRCCOPY) {
        return FALSE;
    }
    wl::Surface& target = to->Target();
    const wl::Surface& origin = from->Target();
    // Clip the copy's own extent (offsets from its top-left) against both surfaces at once.
    const PixelRect offsets = wl::Intersect(
        wl::Intersect(PixelRect{0, 0, width, height},
                      PixelRect{-std::int64_t{x}, -std::int64_t{y}, std::int64_t{target.width} - x,
                                std::int64_t{target.height} - y}),
        PixelRect{-std::int64_t{sourceX}, -std::int64_t{sourceY},
                  std::int64_t{origin.width} - sourceX, std::int64_t{origin.height} - sourceY});
    if (offsets.Empty()) {
        return TRUE;
    }
    wl::Touch(target,
              PixelRect{x + offsets.left, y + offsets.top, x + offsets.right, y + offsets.bottom});
    // Rows are staged when both ends share a surface, so overlapping copies stay intact.
    const auto rowLength = static_cast<std::size_t>(offsets.Width());
    std::vector<std::uint32_t> staged;
    const bool sameSurface = &target == &origin;
    for (std::int64_t oy = offsets.top; oy < offsets.bottom; ++oy) {
        const std::uint32_t* fromRow =
            origin.pixels.data() + (sourceY + oy) * origin.width + sourceX + offsets.left;
        if (sameSurface) {
            staged.insert(staged.end(), fromRow, fromRow + rowLength);
        } else {
            std::copy(fromRow, fromRow + rowLength,
                      &target.at(static_cast<int>(x + offsets.left), static_cast<int>(y + oy)));
        }
    }
    if (sameSurface) {
        const std::uint32_t* next = staged.data();
        for (std::int64_t oy = offsets.top; oy < offsets.bottom; ++oy, next += rowLength) {
            std::copy(next, next + rowLength,
                      &target.at(static_cast<int>(x + offsets.left), static_cast<int>(y + oy)));
        }
    }
    return TRUE;
}
