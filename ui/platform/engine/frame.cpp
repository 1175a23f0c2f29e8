/*
 * Derives frame edge widths from window style bits and shrinks outer rectangles by them.
 */
#include "ui/platform/engine/frame.h"

#include <algorithm>

namespace wl {

RECT FrameInsets(DWORD style, DWORD) {
    const bool popup = (style & WS_POPUP) != 0;
    // WS_CAPTION includes the WS_BORDER bit, so all its bits are compared; a plain non-zero test
    // would give border-only popups a caption.
    if (!popup || (style & WS_CAPTION) == WS_CAPTION) {
        return RECT{kFrameBorder, kFrameBorder + kFrameCaption, kFrameBorder, kFrameBorder};
    }
    if ((style & WS_BORDER) != 0) {
        return RECT{1, 1, 1, 1};
    }
    return RECT{0, 0, 0, 0};
}

RECT Frame::ClientOf(const RECT& outer) const {
    const LONG left = outer.left + insets.left;
    const LONG top = outer.top + insets.top;
    return RECT{left, top, std::max(left, outer.right - insets.right),
                std::max(top, outer.bottom - insets.bottom)};
}

} // namespace wl
