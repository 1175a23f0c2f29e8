// The arrow pointer: from the user's cursor theme where there is one, else drawn here.
#pragma once

#include <X11/Xlib.h>

namespace wl {

class ArrowCursor {
public:
    explicit ArrowCursor(Display* display);
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;
    ~ArrowCursor();

    Cursor Get() const { return cursor; }

private:
    Display* display;
    Cursor cursor = None;
};

} // namespace wl
