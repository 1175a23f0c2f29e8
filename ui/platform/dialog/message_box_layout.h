// How MessageBoxA lays out its box: the sign, the text beside it, one OK button below.
#pragma once

#include "ui/platform/dialog/modal_run.h"

namespace wl {

// The icon and text items have the ids 20 and 0xFFFF, the button IDOK.
ModalLayout MessageBoxLayout(HWND owner, const char* text, const char* caption, UINT type,
                             HFONT font);

} // namespace wl
