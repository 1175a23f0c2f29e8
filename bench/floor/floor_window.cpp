// floor-window: the least a program like Wendlow has to do, as the floor its start-up time, memory
// and idle CPU are measured against (bench/measure.sh). It opens an X window of Wendlow's client
// size, asks fontconfig for the face Wendlow asks for, renders one line of text with FreeType into
// an off-screen picture on the button-face grey, copies it to the window on every exposure, and
// otherwise sleeps in the X event wait. Closing the window ends it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 479; // Wendlow's client area
constexpr int kHeight = 275;
constexpr std::uint32_t kFace = 0xc0c0c0;
constexpr char kText[] = "Floor window: one line of text";

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
struct PatternDestroyer {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
struct LibraryCloser {
    void operator()(FT_Library library) const noexcept { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const noexcept { FT_Done_Face(face); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;
using PatternOwner = std::unique_ptr<FcPattern, PatternDestroyer>;
using LibraryOwner = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FaceOwner = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// An XImage over pixels it does not own: the data pointer is taken back before destruction.
class ImageOwner {
public:
    ImageOwner(XImage* image) noexcept : image_(image) {}
    ImageOwner(const ImageOwner&) = delete;
    ImageOwner& operator=(const ImageOwner&) = delete;
    ~ImageOwner() {
        if (image_ != nullptr) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
    }
    XImage* get() const noexcept { return image_; }

private:
    XImage* image_;
};

// A window or graphics context of the display, freed before the display is closed.
template <typename Id, int (*Free)(Display*, Id)> class XOwner {
public:
    XOwner(Display* display, Id id) noexcept : display_(display), id_(id) {}
    XOwner(const XOwner&) = delete;
    XOwner& operator=(const XOwner&) = delete;
    ~XOwner() { Free(display_, id_); }
    Id get() const noexcept { return id_; }

private:
    Display* display_;
    Id id_;
};
using WindowOwner = XOwner<Window, XDestroyWindow>;
using GcOwner = XOwner<GC, XFreeGC>;

int Fail(const char* line) {
    std::fprintf(stderr, "floor-window: %s\n", line);
    return 1;
}

// The file of the face fontconfig picks for `family`, with the same substitutions Wendlow's
// text engine goes through.
bool MatchFont(const char* family, std::string& file, int& index) {
    PatternOwner pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    if (!pattern) {
        return false;
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternOwner match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
        return false;
    }
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    return true;
}

std::uint32_t Blend(std::uint32_t background, unsigned coverage) {
    // Black text: each channel moves toward 0 by the glyph's coverage.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned channel = (background >> shift) & 0xffU;
        out |= static_cast<std::uint32_t>(channel * (255U - coverage) / 255U) << shift;
    }
    return out;
}

void DrawText(FT_Face face, std::vector<std::uint32_t>& pixels, int x, int baseline) {
    for (const char* c = kText; *c != '\0'; ++c) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = x + glyph->bitmap_left + static_cast<int>(col);
                if (px < 0 || px >= kWidth || y < 0 || y >= kHeight) {
                    continue;
                }
                const unsigned coverage =
                    bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                std::uint32_t& pixel = pixels[static_cast<std::size_t>(y * kWidth + px)];
                pixel = Blend(pixel, coverage);
            }
        }
        x += static_cast<int>(glyph->advance.x >> 6);
    }
}

} // namespace

int main() {
    DisplayOwner display(XOpenDisplay(nullptr));
    if (!display) {
        return Fail("cannot open the X display");
    }
    Display* d = display.get();
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32) ||
        visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
        return Fail("needs a 24- or 32-bit TrueColor display");
    }

    if (FcInit() == FcFalse) {
        return Fail("cannot initialise fontconfig");
    }
    std::string fontFile;
    int fontIndex = 0;
    if (!MatchFont("Verdana", fontFile, fontIndex)) {
        return Fail("fontconfig found no font");
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return Fail("cannot initialise FreeType");
    }
    LibraryOwner library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), fontFile.c_str(), fontIndex, &rawFace) != 0) {
        return Fail("cannot open the matched font");
    }
    FaceOwner face(rawFace);
    FT_Set_Pixel_Sizes(face.get(), 0, 13);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight), kFace);
    DrawText(face.get(), pixels, 20, 34);
    ImageOwner image(XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                  reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32,
                                  kWidth * 4));
    if (image.get() == nullptr) {
        return Fail("cannot create the picture");
    }

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None; // the picture covers every pixel
    attributes.event_mask = ExposureMask;
    const WindowOwner windowOwner(d, XCreateWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight,
                                                   0, depth, InputOutput, visual,
                                                   CWBackPixmap | CWEventMask, &attributes));
    const Window window = windowOwner.get();
    XStoreName(d, window, "floor-window");
    char resName[] = "floor-window";
    char resClass[] = "FloorWindow";
    XClassHint classHint{resName, resClass};
    XSetClassHint(d, window, &classHint);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, window, &deleteWindow, 1);
    const GcOwner gc(d, XCreateGC(d, window, 0, nullptr));
    XMapWindow(d, window);

    for (;;) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == Expose) {
            const XExposeEvent& e = event.xexpose;
            XPutImage(d, window, gc.get(), image.get(), e.x, e.y, e.x, e.y,
                      static_cast<unsigned>(e.width), static_cast<unsigned>(e.height));
            XFlush(d);
        } else if (event.type == ClientMessage &&
                   static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            break;
        }
    }
    return 0;
}
