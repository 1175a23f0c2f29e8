// The arrow the backend draws itself when the cursor theme has none it can use: the classic
// black arrow with a white inside, hot spot at its tip, enlarged to the size asked for.
#pragma once

#include "ui/platform/engine/cursor_theme.h"

namespace wl {

// The arrow at a whole multiple of its 12 x 19 pixels: size / 16 times, at least once.
CursorImage DrawnArrow(int size);

} // namespace wl
