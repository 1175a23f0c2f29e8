/* floor-window: the least a program that draws text has to do, as the floor bench/measure.sh
 * measures Wendlow against. Plain C, so no C++ runtime is loaded. It opens one X window of
 * Wendlow's client size, matches "sans-serif" with fontconfig, renders one line of antialiased
 * text with FreeType into a client-side picture and puts it on the window with XPutImage on every
 * exposure; otherwise it sleeps in the X event wait.
 *
 * A click starts an animation that does the raster work of one step of Wendlow's animated solve
 * of its largest maze, 350 ms apart: a 443 x 203 picture with white ground, the walls of 22 x 10
 * cells and the dots of the cells walked so far, copied into the window picture and put with
 * XPutImage of the 441 x 201 maze area only. Closing the window ends the program. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "floor_text.h"

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

enum { kWidth = 479, kHeight = 275 }; /* Wendlow's client area */
enum { kColumns = 22, kRows = 10, kCell = 20, kMazeX = 20, kMazeY = 60 };
enum { kMazeW = kColumns * kCell + 3, kMazeH = kRows * kCell + 3 };
enum { kStepMs = 350 };
static const uint32_t kFace = 0xc0c0c0;

static int Fail(const char* line) {
    fprintf(stderr, "floor-window: %s\n", line);
    return 1;
}

/* ---- The animation step ---- */

static void Fill(uint32_t* pixels, int stride, int left, int top, int right, int bottom,
                 uint32_t colour) {
    int x, y;
    for (y = top; y < bottom; ++y) {
        for (x = left; x < right; ++x) {
            pixels[y * stride + x] = colour;
        }
    }
}

/* A dot the size of Wendlow's: a disc of diameter 10 with a black rim, in a cell's centre. */
static void Dot(uint32_t* maze, int cx, int cy, uint32_t colour) {
    int dx, dy;
    for (dy = -5; dy < 5; ++dy) {
        for (dx = -5; dx < 5; ++dx) {
            const int d = (2 * dx + 1) * (2 * dx + 1) + (2 * dy + 1) * (2 * dy + 1);
            if (d <= 100) {
                maze[(cy + dy) * kMazeW + cx + dx] = d > 64 ? 0 : colour;
            }
        }
    }
}

/* Step `step` of a walk along the rows, every walked cell with a dot and the walker black. */
static void ComposeMaze(uint32_t* maze, int step) {
    int x, y, i;
    const int walked = step % (kColumns * kRows);
    Fill(maze, kMazeW, 0, 0, kColumns * kCell, kRows * kCell, 0xffffff);
    for (y = 0; y <= kRows; ++y) {
        Fill(maze, kMazeW, 0, y * kCell, kColumns * kCell + 1, y * kCell + 1, 0);
    }
    for (x = 0; x <= kColumns; ++x) {
        Fill(maze, kMazeW, x * kCell, 0, x * kCell + 1, kRows * kCell + 1, 0);
    }
    for (i = 0; i <= walked; ++i) {
        const int cx = (i % kColumns) * kCell + kCell / 2;
        const int cy = (i / kColumns) * kCell + kCell / 2;
        Dot(maze, cx, cy, i == walked ? 0 : (i % 3 == 0 ? 0xff0000 : 0x0000ff));
    }
}

static void AnimationStep(Display* d, Window window, GC gc, XImage* image, uint32_t* pixels,
                          uint32_t* maze, int step) {
    int y;
    const int shownW = kColumns * kCell + 1, shownH = kRows * kCell + 1;
    ComposeMaze(maze, step);
    Fill(pixels, kWidth, kMazeX, kMazeY, kMazeX + shownW, kMazeY + shownH, kFace);
    for (y = 0; y < shownH; ++y) {
        memcpy(&pixels[(kMazeY + y) * kWidth + kMazeX], &maze[y * kMazeW],
               (size_t)shownW * sizeof(uint32_t));
    }
    XPutImage(d, window, gc, image, kMazeX, kMazeY, kMazeX, kMazeY, (unsigned)shownW,
              (unsigned)shownH);
    XFlush(d);
}

/* gettimeofday: microseconds are finer than anything measured here. */
static long long NowMs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000 + now.tv_usec / 1000;
}

int main(void) {
    Display* d = XOpenDisplay(NULL);
    int screen, depth, status = 0, animating = 0, step = 0;
    Visual* visual;
    FT_Library library = NULL;
    FT_Face face = NULL;
    uint32_t *pixels = NULL, *maze = NULL;
    XImage* image = NULL;
    XSetWindowAttributes attributes;
    Window window;
    XClassHint classHint;
    char resName[] = "floor-window", resClass[] = "FloorWindow";
    Atom deleteWindow;
    GC gc;
    long long nextStep = 0;
    size_t i;

    if (d == NULL) {
        return Fail("cannot open the X display");
    }
    screen = DefaultScreen(d);
    visual = DefaultVisual(d, screen);
    depth = DefaultDepth(d, screen);
    if (visual->class != TrueColor || (depth != 24 && depth != 32) ||
        visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
        XCloseDisplay(d);
        return Fail("needs a 24- or 32-bit TrueColor display");
    }
    if (!FloorOpenFace(&library, &face)) {
        XCloseDisplay(d);
        return 1;
    }

    pixels = malloc((size_t)kWidth * kHeight * sizeof(uint32_t));
    maze = malloc((size_t)kMazeW * kMazeH * sizeof(uint32_t));
    if (pixels == NULL || maze == NULL) {
        return Fail("out of memory");
    }
    for (i = 0; i < (size_t)kWidth * kHeight; ++i) {
        pixels[i] = kFace;
    }
    FloorDrawText(face, pixels, kWidth, kHeight, 20, 34);
    image = XCreateImage(d, visual, (unsigned)depth, ZPixmap, 0, (char*)pixels, kWidth, kHeight, 32,
                         kWidth * 4);
    if (image == NULL) {
        return Fail("cannot create the picture");
    }

    memset(&attributes, 0, sizeof(attributes));
    attributes.background_pixmap = None; /* the picture covers every pixel */
    attributes.event_mask = ExposureMask | ButtonPressMask;
    window = XCreateWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight, 0, depth, InputOutput,
                           visual, CWBackPixmap | CWEventMask, &attributes);
    XStoreName(d, window, "floor-window");
    classHint.res_name = resName;
    classHint.res_class = resClass;
    XSetClassHint(d, window, &classHint);
    deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, window, &deleteWindow, 1);
    gc = XCreateGC(d, window, 0, NULL);
    XMapWindow(d, window);
    XFlush(d);

    for (;;) {
        XEvent event;
        if (XPending(d) == 0) {
            struct pollfd fd;
            int wait = -1;
            fd.fd = ConnectionNumber(d);
            fd.events = POLLIN;
            fd.revents = 0;
            if (animating) {
                const long long left = nextStep - NowMs();
                wait = left > 0 ? (int)left : 0;
            }
            if (poll(&fd, 1, wait) == 0) {
                AnimationStep(d, window, gc, image, pixels, maze, step++);
                nextStep = NowMs() + kStepMs; /* a pause after the step, as Sleep does */
                continue;
            }
        }
        XNextEvent(d, &event);
        if (event.type == Expose) {
            const XExposeEvent* e = &event.xexpose;
            XPutImage(d, window, gc, image, e->x, e->y, e->x, e->y, (unsigned)e->width,
                      (unsigned)e->height);
            XFlush(d);
        } else if (event.type == ButtonPress && !animating) {
            animating = 1;
            nextStep = NowMs();
        } else if (event.type == ClientMessage && (Atom)event.xclient.data.l[0] == deleteWindow) {
            break;
        }
    }

    image->data = NULL; /* the pixels are freed below */
    XDestroyImage(image);
    XFreeGC(d, gc);
    XDestroyWindow(d, window);
    XCloseDisplay(d);
    free(maze);
    free(pixels);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return status;
}
