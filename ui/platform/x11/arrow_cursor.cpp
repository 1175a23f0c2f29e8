#include "ui/platform/x11/arrow_cursor.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

#include <initializer_list>

namespace wl {

ArrowCursor::ArrowCursor(Display* d) : display(d) {
    // Themes name the arrow "default"; older ones only "left_ptr".
    for (const char* name : {"default", "left_ptr"}) {
        cursor = XcursorLibraryLoadCursor(display, name);
        if (cursor != None) {
            return;
        }
    }
    cursor = XCreateFontCursor(display, XC_left_ptr);
}

ArrowCursor::~ArrowCursor() {
    if (cursor != None) {
        XFreeCursor(display, cursor);
    }
}

} // namespace wl
