// The frame the layer assumes around a client area, and the one place that turns outer
// rectangles into client rectangles and back: the windows, the dialogs, the message box and the
// moves a backend reports all go through it, so that GetWindowRect and the client area always
// agree whatever the backend (whose native window is the client area).
#pragma once

#include "ui/platform/facade.h"

namespace wl {

// The frame's border, and the caption's height below it in the top edge: what a backend that
// draws the caption itself (where the window system draws none) makes it as tall as.
constexpr int kFrameBorder = 3;
constexpr int kFrameCaption = 19;

// The widths of the left, top, right and bottom edges: 3/22/3/3 with a caption, 1 on each side
// for a captionless WS_BORDER popup, nothing for other popups. Windows that are not popups always
// have a caption, as on the platform.
RECT FrameInsets(DWORD style, DWORD exStyle);

class Frame {
public:
    Frame(DWORD style, DWORD exStyle) : insets(FrameInsets(style, exStyle)) {}

    RECT OuterOf(const RECT& client) const {
        return RECT{client.left - insets.left, client.top - insets.top, client.right + insets.right,
                    client.bottom + insets.bottom};
    }
    // The client area within an outer rectangle; empty, never inverted, when the frame fills it.
    RECT ClientOf(const RECT& outer) const;
    // The outer rectangle of a client area of the given size whose top-left pixel is at `origin`.
    RECT OuterAround(POINT clientOrigin, int clientWidth, int clientHeight) const {
        return OuterOf(RECT{clientOrigin.x, clientOrigin.y, clientOrigin.x + clientWidth,
                            clientOrigin.y + clientHeight});
    }
    POINT ClientOrigin(POINT outerOrigin) const {
        return POINT{outerOrigin.x + insets.left, outerOrigin.y + insets.top};
    }
    POINT OuterOrigin(POINT clientOrigin) const {
        return POINT{clientOrigin.x - insets.left, clientOrigin.y - insets.top};
    }

private:
    RECT insets;
};

} // namespace wl
