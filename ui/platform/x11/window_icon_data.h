// The window icons, generated from data/icons/wendlow.svg; layout in window_icon_data.cpp.
#pragma once

namespace wl {
// 16, 32 and 48 pixels square, one after the other as _NET_WM_ICON lists them.
extern const unsigned long kWindowIcon[(2 + 16 * 16) + (2 + 32 * 32) + (2 + 48 * 48)];
} // namespace wl
