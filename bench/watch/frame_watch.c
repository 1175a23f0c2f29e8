/* frame-watch: what bench/measure.sh learns from the X server about a program's windows, with
 * the DAMAGE extension, so that nothing is polled.
 *
 *   frame-watch start TITLE PROGRAM [ARG...]
 *     starts PROGRAM and prints, in milliseconds from just before the fork, when its window
 *     titled TITLE was mapped and when it first showed the picture it then keeps (the window
 *     read back after every change until it has been unchanged for a while), and the window's
 *     id. Prints the child's pid first and leaves it running.
 *   frame-watch changes WINDOW SECONDS
 *     prints the time in microseconds of every change to WINDOW (an id) during SECONDS.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

enum { kQuietMs = 500, kTimeoutMs = 10000, kMaxGrabs = 4096 };

/* gettimeofday: microseconds are finer than anything measured here. */
static long long NowUs(void) {
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

/* Windows may go away between an event and the request about them. */
static int IgnoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static int Fail(const char* line) {
    fprintf(stderr, "frame-watch: %s\n", line);
    return 1;
}

/* Waits for the next event for at most `ms` (negative: no limit); 0 when none came. */
static int NextEvent(Display* d, XEvent* event, int ms) {
    if (XPending(d) == 0) {
        struct pollfd fd;
        fd.fd = ConnectionNumber(d);
        fd.events = POLLIN;
        fd.revents = 0;
        if (poll(&fd, 1, ms) <= 0 || XPending(d) == 0) {
            return 0;
        }
    }
    XNextEvent(d, event);
    return 1;
}

/* A hash of the window's whole picture, or 0 when it cannot be read. */
static uint64_t PictureHash(Display* d, Window window) {
    XWindowAttributes attributes;
    XImage* image;
    uint64_t hash = 1469598103934665603ULL;
    int x, y;
    if (XGetWindowAttributes(d, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return 0;
    }
    image = XGetImage(d, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                      AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    for (y = 0; y < image->height; ++y) {
        for (x = 0; x < image->width; ++x) {
            hash = (hash ^ (XGetPixel(image, x, y) & 0xffffff)) * 1099511628211ULL;
        }
    }
    XDestroyImage(image);
    return hash | 1;
}

static int HasTitle(Display* d, Window window, const char* title) {
    char* name = NULL;
    int same = 0;
    if (XFetchName(d, window, &name) != 0 && name != NULL) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

static int Start(Display* d, int damageEvent, const char* title, char** command) {
    const Window root = DefaultRootWindow(d);
    int i, grabCount = 0;
    Window target = 0;
    long long started, mapped = -1, lastChange = -1;
    long long grabTimes[kMaxGrabs];
    uint64_t grabHashes[kMaxGrabs], final;
    pid_t child;

    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    started = NowUs();
    child = fork();
    if (child < 0) {
        return Fail("cannot fork");
    }
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execvp(command[0], command);
        _exit(127);
    }
    printf("pid %d\n", (int)child);
    fflush(stdout);

    for (;;) {
        XEvent event;
        const long long now = NowUs();
        int wait = kTimeoutMs;
        if (lastChange >= 0) {
            wait = (int)((lastChange + kQuietMs * 1000LL - now) / 1000);
            if (wait <= 0) {
                break;
            }
        } else if ((now - started) / 1000 > kTimeoutMs) {
            return Fail("no picture in time");
        }
        if (!NextEvent(d, &event, wait)) {
            continue;
        }
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            /* Watch from creation on: the program may draw before the map reaches us. */
            XDamageCreate(d, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && target == 0 &&
                   HasTitle(d, event.xmap.window, title)) {
            mapped = NowUs();
            target = event.xmap.window;
            lastChange = mapped;
            grabTimes[grabCount] = mapped;
            grabHashes[grabCount++] = PictureHash(d, target);
        } else if (event.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* e = (const XDamageNotifyEvent*)&event;
            const long long at = NowUs();
            XDamageSubtract(d, e->damage, None, None);
            if (e->drawable == target && grabCount < kMaxGrabs) {
                lastChange = at;
                grabTimes[grabCount] = at;
                grabHashes[grabCount++] = PictureHash(d, target);
            }
        }
    }
    final = PictureHash(d, target);
    for (i = 0; i < grabCount && grabHashes[i] != final; ++i) {
    }
    if (final == 0 || i == grabCount) {
        return Fail("the window's picture could not be read");
    }
    printf("window 0x%lx\n", (unsigned long)target);
    printf("mapped %.3f\n", (double)(mapped - started) / 1000.0);
    printf("complete %.3f\n", (double)(grabTimes[i] - started) / 1000.0);
    return 0;
}

static int Changes(Display* d, int damageEvent, Window window, double seconds) {
    const long long end = NowUs() + (long long)(seconds * 1e6);
    XDamageCreate(d, window, XDamageReportNonEmpty);
    XSync(d, False);
    for (;;) {
        XEvent event;
        const long long left = end - NowUs();
        if (left <= 0) {
            return 0;
        }
        if (NextEvent(d, &event, (int)(left / 1000) + 1) &&
            event.type == damageEvent + XDamageNotify) {
            printf("%lld\n", NowUs());
            XDamageSubtract(d, ((const XDamageNotifyEvent*)&event)->damage, None, None);
        }
    }
}

int main(int argc, char** argv) {
    Display* d;
    int damageEvent = 0, damageError = 0, status;
    if (argc < 4 || (strcmp(argv[1], "start") != 0 && strcmp(argv[1], "changes") != 0)) {
        fprintf(stderr, "usage: frame-watch start TITLE PROGRAM [ARG...]\n"
                        "       frame-watch changes WINDOW SECONDS\n");
        return 2;
    }
    d = XOpenDisplay(NULL);
    if (d == NULL) {
        return Fail("cannot open the X display");
    }
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        return Fail("the X server has no DAMAGE extension");
    }
    XSetErrorHandler(IgnoreErrors);
    if (strcmp(argv[1], "start") == 0) {
        status = Start(d, damageEvent, argv[2], argv + 3);
    } else {
        status = Changes(d, damageEvent, (Window)strtoul(argv[2], NULL, 0), atof(argv[3]));
    }
    fflush(stdout);
    XCloseDisplay(d);
    return status;
}
