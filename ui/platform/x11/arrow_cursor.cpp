/*
 * Builds the X cursor for the arrow when the object is constructed and frees it on destruction.
 * The constructor gathers settings from the environment, the X resources and the screen size, then
 * tries a theme file first and the drawn arrow second. Both images go through the RENDER path, and
 * the two-colour bitmap is the last resort. None is the signal that passes control from one step
 * to the next.
 */
#include "ui/platform/x11/arrow_cursor.h"

#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/platform/engine/cursor_theme.h"
#include "ui/platform/engine/drawn_arrow.h"
#include "ui/platform/x11/pixel_image.h"

namespace wl {

namespace {

// An unset variable gives nullopt, which stays distinct from one set to an empty string.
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
    // Cursor creation came with RENDER 0.5, so 0.4 is turned away while 0.11 and 1.0 pass.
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
    // The depth of 32 has to match the ARGB32 format, and the GC is made on the pixmap because a
    // GC only works with drawables of its own depth.
    const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), width, height, 32);
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XImage picture;
    Cursor cursor = None;
    // If the wrap fails, cursor stays None and the GC and pixmap are still freed below.
    if (WrapPixels(picture, image.pixels.data(), image.width, image.height, 32)) {
        XPutImage(display, pixmap, gc, &picture, 0, 0, 0, 0, width, height);
        const Picture source = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
        cursor = XRenderCreateCursor(display, source, static_cast<unsigned>(image.hotX),
                                     static_cast<unsigned>(image.hotY));
        // The server's cursor does not depend on the picture or pixmap once created, so both can
        // go.
        XRenderFreePicture(display, source);
    }
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    return cursor;
}

// The drawn arrow as a two-colour cursor, for a server without RENDER. Xlib's cursor-font calls
// (XCreateFontCursor, XCreateGlyphCursor) are not used: Xlib hands those to the theme library
// first, which reads the same theme files again without the bounds of this reader and can wait
// or loop for good on them.
Cursor BitmapArrow(Display* display, const CursorImage& image) {
    const auto width = static_cast<unsigned>(image.width);
    const auto height = static_cast<unsigned>(image.height);
    // Bitmap rows are padded to whole bytes: a width of 17 takes (17 + 7) / 8 = 3 bytes.
    const std::size_t rowBytes = (width + 7) / 8;
    std::vector<char> shape(rowBytes * height, 0);
    std::vector<char> mask(rowBytes * height, 0);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const std::uint32_t pixel = image.pixels[y * width + x];
            // XCreateBitmapFromData expects the leftmost pixel in the lowest bit, so x = 10 lands
            // in byte 1 as the value 4.
            const auto bit = static_cast<char>(1 << (x % 8));
            // Opaque black sets both bits and shows as foreground; any other nonzero pixel sets
            // only the mask and shows as white; zero sets neither and stays transparent.
            if (pixel == 0xff000000u) {
                shape[y * rowBytes + x / 8] = static_cast<char>(shape[y * rowBytes + x / 8] | bit);
            }
            if (pixel != 0) {
                mask[y * rowBytes + x / 8] = static_cast<char>(mask[y * rowBytes + x / 8] | bit);
            }
        }
    }
    const ::Window root = DefaultRootWindow(display);
    const Pixmap source = XCreateBitmapFromData(display, root, shape.data(), width, height);
    const Pixmap maskBits = XCreateBitmapFromData(display, root, mask.data(), width, height);
    XColor black{};
    XColor white{};
    white.red = white.green = white.blue = 0xffff;
    const Cursor arrow =
        XCreatePixmapCursor(display, source, maskBits, &black, &white,
                            static_cast<unsigned>(image.hotX), static_cast<unsigned>(image.hotY));
    XFreePixmap(display, source);
    XFreePixmap(display, maskBits);
    return arrow;
}

} // namespace

ArrowCursor::ArrowCursor(Display* d) : display(d) {
    // The string belongs to Xlib and must not be freed; it is null when the root window carries no
    // resources.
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
    // Reached with None when no theme file was found, when it could not be read, or when RENDER
    // made no cursor from it.
    if (cursor == None) {
        const CursorImage drawn = DrawnArrow(settings.size);
        cursor = RenderCursor(display, drawn);
        if (cursor == None) {
            cursor = BitmapArrow(display, drawn);
        }
    }
}

// The display must still be open here, so this object has to go before the connection is closed.
ArrowCursor::~ArrowCursor() {
    if (cursor != None) {
        XFreeCursor(display, cursor);
    }
}

} // namespace wl
