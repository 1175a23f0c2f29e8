// Prints the pointer's current shape as the server shows it: "WIDTHxHEIGHT hot X,Y" and a
// checksum of its pixels, so a test can tell the arrow from the server's default cross.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("pointer_shape: no display\n", stderr);
        return 2;
    }
    int event = 0;
    int error = 0;
    if (XFixesQueryExtension(display, &event, &error) == 0) {
        std::fputs("pointer_shape: no XFIXES\n", stderr);
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        return 2;
    }
    std::uint64_t sum = 0;
    for (int i = 0; i < image->width * image->height; ++i) {
        sum = sum * 31 + static_cast<std::uint32_t>(image->pixels[i]);
    }
    std::printf("%ux%u hot %u,%u sum %llx\n", image->width, image->height, image->xhot, image->yhot,
                static_cast<unsigned long long>(sum));
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
