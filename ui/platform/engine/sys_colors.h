// The fixed classic system colours, and the colour a brush handle paints with.
#pragma once

#include <optional>

#include "ui/platform/basic_types.h"

namespace wl {

// The colour of a known system colour index; nothing for an index this layer does not know.
std::optional<COLORREF> SysColor(int index);

// A solid brush's colour, or the system colour of a class-brush pseudo-handle (index + 1);
// nothing for an unknown or deleted handle.
std::optional<COLORREF> BrushColor(HBRUSH brush);

} // namespace wl
