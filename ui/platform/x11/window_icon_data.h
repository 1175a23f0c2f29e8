// The window icon, generated from data/icons/wendlow.svg; layout in window_icon_data.cpp.
#pragma once

namespace wl {
extern const unsigned long kWindowIcon[2 + 48 * 48];
} // namespace wl
