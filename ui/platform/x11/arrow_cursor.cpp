#include "ui/platform/x11/arrow_cursor.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

#include <cstdlib>

#include "ui/platform/engine/cursor_theme.h"
#include "ui/platform/x11/pixel_image.h"

namespace wl {

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// An ARGB cursor made from the image through the RENDER extension; None where the server cannot.
Cursor RenderCursor(Display* display, const CursorImage& image) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (XRenderQueryExtension(display, &eventBase, &errorBase) == 0 ||
        XRenderQueryVersion(display, &major, &minor) == 0 || (major == 0 && minor < 5)) {
        return None;
    }
    XRenderPictFormat* format = XRenderFindStandardFormat(display, PictStandardARGB32);
    if (format == nullptr) {
        return None;
    }
    const auto width = static_cast<unsigned>(image.width);
    const auto height = static_cast<unsigned>(image.height);
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), width, height, 32);
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XImage picture;
    Cursor cursor = None;
    if (WrapPixels(picture, image.pixels.data(), image.width, image.height, 32)) {
        XPutImage(display, pixmap, gc, &picture, 0, 0, 0, 0, width, height);
        const Picture source = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
        cursor = XRenderCreateCursor(display, source, static_cast<unsigned>(image.hotX),
                                     static_cast<unsigned>(image.hotY));
        XRenderFreePicture(display, source);
    }
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    return cursor;
}

} // namespace

ArrowCursor::ArrowCursor(Display* d) : display(d) {
    const char* resources = XResourceManagerString(display);
    const int screen = DefaultScreen(display);
    const CursorSettings settings =
        CursorSettingsFrom(Environment, resources != nullptr ? resources : "",
                           DisplayWidth(display, screen), DisplayHeight(display, screen));
    // Themes name the arrow "default"; older ones only "left_ptr".
    if (const auto file = FindThemeCursor(settings, {"default", "left_ptr"})) {
        if (const auto image = ReadCursorImage(*file, settings.size)) {
            cursor = RenderCursor(display, *image);
        }
    }
    if (cursor == None) {
        cursor = XCreateFontCursor(display, XC_left_ptr);
    }
}

ArrowCursor::~ArrowCursor() {
    if (cursor != None) {
        XFreeCursor(display, cursor);
    }
}

} // namespace wl
