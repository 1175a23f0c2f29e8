// The window icons, rendered from data/icons/wendlow.svg at build time by
// data/icons/make_net_wm_icon.py.
#pragma once

namespace wl {
// 16, 32 and 48 pixels square, one after the other as _NET_WM_ICON lists them: for each, width,
// height, then one straight ARGB pixel per value, row by row from the top left.
extern const unsigned long kWindowIcon[(2 + 16 * 16) + (2 + 32 * 32) + (2 + 48 * 48)];
} // namespace wl
