// Window classes, stock icons and cursors, and the program's module handle.
#include <algorithm>
#include <cstdint>
#include <strings.h>

#include "ui/platform/engine/window_state.h"

namespace {

// Keeps the registered window classes in the layer's list, finds them by name or atom, and turns
// stock icon and cursor ids into fixed handle values. Names and numbers share one LPCSTR
// parameter: a value up to 0xFFFF is a number and a larger one points to text, so that test has to
// come before the text is read. Registration looks a name up through the same search that window
// creation uses, which keeps names unique.
bool IsAtomName(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

// Stock resources are ids, not objects: their handles are fixed small values that name them.
constexpr std::uintptr_t kIconBase = 0x70000;
constexpr std::uintptr_t kCursorBase = 0x80000;

// The handle is the base plus the id: 32512 (0x7F00) becomes 0x77F00 as an icon and 0x87F00 as a
// cursor. Text names and ids outside the known list give null.
HICON StockHandle(std::uintptr_t base, LPCSTR name, std::initializer_list<WORD> known) {
    if (!IsAtomName(name)) {
        return nullptr;
    }
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (std::find(known.begin(), known.end(), id) == known.end()) {
        return nullptr;
    }
    return reinterpret_cast<HICON>(base + id);
}

// Any non-null value names the program's module; there are no other modules.
HINSTANCE__* const kProgramModule = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x400000});

} // namespace

namespace wl {

std::shared_ptr<const WindowClass> FindWindowClass(LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    // Atoms compare as numbers and text without regard to case, so "Main" finds a class registered
    // as "MAIN".
    for (const auto& windowClass : TheLayer().classes) {
        const bool same = IsAtomName(name)
                              ? windowClass->atom == reinterpret_cast<std::uintptr_t>(name)
                              : strcasecmp(windowClass->name.c_str(), name) == 0;
        if (same) {
            return windowClass;
        }
    }
    return nullptr;
}

int StockIconId(HICON icon) {
    const auto value = reinterpret_cast<std::uintptr_t>(icon);
    // Undoes the addition in StockHandle: 0x77F03 gives 32515. Cursor handles start at 0x80000,
    // just past the accepted range, and so give 0 like null does.
    return value > kIconBase && value <= kIconBase + 0xFFFF ? static_cast<int>(value - kIconBase)
                                                            : 0;
}

} // namespace wl

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
    // The order matters: null and atom names are ruled out before the first character is read.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA) ||
        windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
        IsAtomName(windowClass->lpszClassName) || windowClass->lpszClassName[0] == '\0' ||
        wl::FindWindowClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    wl::Layer& layer = wl::TheLayer();
    auto record = std::make_shared<wl::WindowClass>();
    record->name = windowClass->lpszClassName;
    record->atom = layer.nextAtom++;
    record->style = windowClass->style;
    record->procedure = windowClass->lpfnWndProc;
    record->icon = windowClass->hIcon;
    record->smallIcon = windowClass->hIconSm;
    record->cursor = windowClass->hCursor;
    record->background = windowClass->hbrBackground;
    layer.classes.push_back(record);
    return record->atom;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
    return StockHandle(kIconBase, name, {32512, 32515});
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    return StockHandle(kCursorBase, name, {32512});
}

ULONG_PTR GetClassLongPtrA(HWND window, int index) {
    const wl::Window* record = wl::LookupWindow(window);
    if (record == nullptr || record->windowClass == nullptr || index != GCLP_HBRBACKGROUND) {
        return 0;
    }
    return reinterpret_cast<ULONG_PTR>(record->windowClass->background);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    return moduleName == nullptr ? kProgramModule : nullptr;
}

void DisableProcessWindowsGhosting() {}
