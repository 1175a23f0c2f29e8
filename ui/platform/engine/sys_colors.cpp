// The system colours of the classic grey scheme; no desktop theme is consulted, so the
// program looks the same everywhere.
#include "ui/platform/engine/sys_colors.h"

#include <cstdint>

#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/facade.h"

namespace wl {

std::optional<COLORREF> SysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_3DDKSHADOW:
        return RGB(0, 0, 0);
    case COLOR_BTNFACE:
        return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
        return RGB(128, 128, 128);
    case COLOR_3DLIGHT:
        return RGB(223, 223, 223);
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    default:
        return std::nullopt;
    }
}

std::optional<COLORREF> BrushColor(HBRUSH brush) {
    // Pseudo-handles are tiny integers, which no real object address can be.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= 64) {
        return SysColor(static_cast<int>(value) - 1);
    }
    if (const Brush* solid = LookupAs<Brush>(brush)) {
        return solid->color;
    }
    return std::nullopt;
}

} // namespace wl

DWORD GetSysColor(int index) {
    return wl::SysColor(index).value_or(0);
}
