// The X11 backend: one X window per top-level window, the X window being the client area; the
// connection, the windows' properties and the wait for events. With its helpers in x11/ (the
// monitors, the presents, the arrow, the event hook, the queue bound) it is the only code that
// includes X11 headers. Every event taken from Xlib's queue goes through Translate, once, and
// from there to the handler of its type; only the presents' completion events are taken by
// x11_present.cpp itself.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ui/platform/engine/held_events.h"
#include "ui/platform/engine/key_meanings.h"
#include "ui/platform/engine/latin1.h"
#include "ui/platform/engine/pause_clock.h"
#include "ui/platform/engine/stop_signals.h"
#include "ui/platform/facade.h"
#include "ui/platform/x11/arrow_cursor.h"
#include "ui/platform/x11/monitors.h"
#include "ui/platform/x11/pixel_image.h"
#include "ui/platform/x11/queue_bound.h"
#include "ui/platform/x11/scaled_present.h"
#include "ui/platform/x11/screen_layout.h"
#include "ui/platform/x11/window_icon_data.h"
#include "ui/platform/x11/x11_backend.h"
#include "ui/platform/x11/x11_present.h"

namespace wl {

namespace {

// ---- Errors ---------------------------------------------------------------------------------

int lastErrorCode = 0;

// Errors on windows that went away meanwhile or a refused shared-memory attach are harmless; the
// code that cares reads lastErrorCode after a round trip.
int OnXError(Display*, XErrorEvent* error) {
    lastErrorCode = error->error_code;
    return 0;
}

int OnIoError(Display*) {
    std::fputs("wendlow: lost the connection to the X display\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;

// ---- The backend ----------------------------------------------------------------------------

struct NativeWindow {
    ::Window xid = 0;
    NativeKind kind = NativeKind::Normal;
    const Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool shown = false;
    bool mapped = false;
    bool mapPending = false; // shown, but the map waits for the first picture
    bool wantsArrow = false; // its class's cursor is the arrow
    bool exposedOnce = false;
    bool wantsFocus = false;
    bool wantsGrab = false;
    // Unmapped by someone else while its window manager still had it: its WM_STATE tells
    // whether it was iconified or withdrawn.
    bool awaitingWmState = false;
    bool gone = false; // destroyed by another client
    std::shared_ptr<x11::ShmLink> shm = std::make_shared<x11::ShmLink>();
};

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, netWmPing, netWmName, utf8String, netWmPid, netWmWindowType,
        netWmWindowTypeNormal, netWmWindowTypeDialog, netWmWindowTypeDropdown, netWmState,
        netWmStateModal, netWmStateAbove, motifWmHints, netWmIcon, wmState;
};

class X11Backend final : public Backend {
public:
    explicit X11Backend(DisplayOwner owned) : display(std::move(owned)) {
        Display* d = display.get();
        screen = DefaultScreen(d);
        root = RootWindow(d, screen);
        visual = DefaultVisual(d, screen);
        depth = DefaultDepth(d, screen);
        InternAtoms();
        layout = LayoutFor(QueryMonitors(d, root), DisplayWidth(d, screen),
                           DisplayHeight(d, screen), QueryScale(d));
        int major = 0;
        int minor = 0;
        Bool pixmaps = False;
        useShm = XShmQueryVersion(d, &major, &minor, &pixmaps) != 0;
        if (useShm) {
            shmCompletion = x11::ShmCompletionType(d);
        }
        queueBound =
            std::make_unique<QueueBound>(d, atoms.wmProtocols, atoms.wmDeleteWindow, shmCompletion);
    }

    ~X11Backend() override {
        for (auto& [id, window] : windows) {
            // Surfaces that outlive the backend release their segments without the server.
            window.shm->display = nullptr;
            if (!window.gone) {
                XDestroyWindow(display.get(), window.xid);
            }
        }
    }

    int ScreenWidth() override { return layout.width; }
    int ScreenHeight() override { return layout.height; }

    NativeId CreateNativeWindow(const NativeWindowParams& params) override;
    void DestroyNativeWindow(NativeId id) override;
    void ShowNativeWindow(NativeId id, bool show) override;
    void MoveNativeWindow(NativeId id, int x, int y, int width, int height) override;
    void Present(NativeId id, const Surface& surface, const RECT& area) override;
    std::unique_ptr<PixelStorage> WindowStorage(NativeId id, int width, int height) override;
    void SetInputFocus(NativeId id) override;
    bool WaitEvent(NativeEvent& event, int timeoutMs) override;
    bool Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& endsPause) override;
    DWORD Now() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<DWORD>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

private:
    void InternAtoms();
    void SetProperties(::Window xid, const NativeWindowParams& params);
    void SetSizeHints(::Window xid, int x, int y, int width, int height);
    // Every X event goes through Translate, once: a table from its type to one small handler,
    // which updates the window's record, does the native work its kind needs (re-presenting an
    // exposure, answering a ping, the focus and grab a map allows) and, returning true, fills
    // the event the program gets.
    bool Translate(XEvent& xevent, NativeEvent& event);
    using Handler = bool (X11Backend::*)(XEvent&, NativeWindow&, NativeEvent&);
    using Handlers = std::array<Handler, LASTEvent>;
    static const Handlers kHandlers;
    bool OnExpose(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnClientMessage(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool AnswerPings();
    bool OnButton(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnMotion(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnKey(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnFocusIn(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnMap(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnUnmap(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnProperty(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnDestroy(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    bool OnConfigure(XEvent& xevent, NativeWindow& window, NativeEvent& event);
    void Repaint(NativeWindow& window, RECT area);
    void MapIfPending(NativeWindow& window) {
        if (!window.mapPending) {
            return;
        }
        window.mapPending = false;
        XMapRaised(display.get(), window.xid);
        // Without a manager (and always for a popup, which none redirects) the window is viewable
        // once the server has the map: focus and grab go with it, so that input sent as soon as
        // the picture shows reaches it. A refused focus is tried again at the map's notice.
        if (window.wantsFocus) {
            XSetInputFocus(display.get(), window.xid, RevertToParent, CurrentTime);
        }
        if (window.wantsGrab && window.kind == NativeKind::Popup) {
            window.wantsGrab = false;
            Grab(window);
        }
    }
    // When the program is about to wait: windows shown without a picture appear now, and what
    // no first picture needs is set up: the keyboard and the arrow cursor.
    void BeforeWaiting() {
        for (auto& [id, window] : windows) {
            MapIfPending(window);
        }
        if (!keyboardReady) {
            keyboardReady = true;
            // A held key then sends presses only and one release, as the program expects.
            Bool detectable = False;
            XkbSetDetectableAutoRepeat(display.get(), True, &detectable);
            queueBound->LearnKeys();
        }
        if (!arrow) {
            const bool wanted = std::any_of(windows.begin(), windows.end(), [](const auto& entry) {
                return entry.second.wantsArrow;
            });
            if (wanted) {
                arrow.emplace(display.get());
                for (auto& [id, window] : windows) {
                    if (window.wantsArrow) {
                        XDefineCursor(display.get(), window.xid, arrow->Get());
                    }
                }
            }
        }
        XFlush(display.get());
    }
    void Grab(NativeWindow& window);
    bool LostOnUnmap(NativeWindow& window);
    bool LostOnWmStateChange(NativeWindow& window, const XPropertyEvent& change);
    long WmStateOf(::Window xid);
    // A window whose X window still exists.
    NativeWindow* Find(NativeId id) {
        auto it = windows.find(id);
        return it != windows.end() && !it->second.gone ? &it->second : nullptr;
    }
    std::pair<NativeId, NativeWindow*> FindX(::Window xid) {
        for (auto& [id, window] : windows) {
            if (window.xid == xid && !window.gone) {
                return {id, &window};
            }
        }
        return {0, nullptr};
    }
    // Reads what the server sent; true when `event` was filled. A batch at a time, so that a
    // flood of events the program never sees cannot keep the caller from its deadline.
    bool TakeStopSignal(NativeEvent& event) {
        if (!stopSignals.Take()) {
            return false;
        }
        event = NativeEvent{};
        event.type = NativeEvent::Type::QuitRequest;
        return true;
    }
    bool TakePending(NativeEvent& event) {
        if (TakeStopSignal(event)) {
            return true;
        }
        for (int batch = 0; batch < 256 && XPending(display.get()) > 0; ++batch) {
            XEvent xevent;
            XNextEvent(display.get(), &xevent);
            queueBound->Taken(xevent);
            if (Translate(xevent, event)) {
                return true;
            }
        }
        return false;
    }
    // Waits until the connection is readable, a stop signal comes, or `deadline` (none: no
    // limit) passes; the wait is rounded up to whole milliseconds, so a pause never ends early.
    void PollConnection(const std::chrono::steady_clock::time_point* deadline) {
        pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
        PollConnection(&connection, 1, deadline);
    }
    // The same wait on `count` descriptors (none: for a stop signal or the deadline only).
    void PollConnection(pollfd* fds, nfds_t count,
                        const std::chrono::steady_clock::time_point* deadline) {
        for (;;) {
            int waitMs = -1;
            if (deadline != nullptr) {
                const auto left = std::max(std::chrono::steady_clock::duration::zero(),
                                           *deadline - std::chrono::steady_clock::now());
                waitMs =
                    static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
            }
            const int ready = stopSignals.Poll(fds, count, waitMs);
            if (ready >= 0 || errno != EINTR) {
                return;
            }
        }
    }

    DisplayOwner display;
    std::unique_ptr<QueueBound> queueBound;
    std::optional<ArrowCursor> arrow; // loaded when the program first waits
    bool keyboardReady = false;       // set up when the program first waits
    StopSignals stopSignals;
    int screen = 0;
    ::Window root = 0;
    Visual* visual = nullptr;
    int depth = 24;
    Atoms atoms{};
    bool useShm = false;
    int shmCompletion = -1;                  // the event type of a finished shared-memory put
    ScreenLayout layout;                     // the program's screen on the X screen
    std::vector<std::uint32_t> scaledPixels; // the image of a scaled present
    std::map<NativeId, NativeWindow> windows;
    NativeId nextId = 1;
    HeldEvents heldBack; // input that came in during a pause
    PauseClock pauseClock;
    std::set<unsigned> keysDown; // key codes pressed in our windows and not yet released
    std::vector<XEvent> unansweredPings;
};

void X11Backend::InternAtoms() {
    const char* names[] = {"WM_PROTOCOLS",
                           "WM_DELETE_WINDOW",
                           "_NET_WM_PING",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_WM_PID",
                           "_NET_WM_WINDOW_TYPE",
                           "_NET_WM_WINDOW_TYPE_NORMAL",
                           "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_MODAL",
                           "_NET_WM_STATE_ABOVE",
                           "_MOTIF_WM_HINTS",
                           "_NET_WM_ICON",
                           "WM_STATE"};
    constexpr int count = sizeof(names) / sizeof(names[0]);
    Atom values[count];
    XInternAtoms(display.get(), const_cast<char**>(names), count, False, values);
    atoms = Atoms{values[0],  values[1],  values[2],  values[3], values[4],  values[5],
                  values[6],  values[7],  values[8],  values[9], values[10], values[11],
                  values[12], values[13], values[14], values[15]};
}

void X11Backend::SetSizeHints(::Window xid, int x, int y, int width, int height) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    // A fixed size, and the client area kept where the program put it.
    hints->flags = PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints->x = layout.ToRootX(x);
    hints->y = layout.ToRootY(y);
    hints->width = hints->min_width = hints->max_width = width * layout.scale;
    hints->height = hints->min_height = hints->max_height = height * layout.scale;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(display.get(), xid, hints);
    XFree(hints);
}

void X11Backend::SetProperties(::Window xid, const NativeWindowParams& params) {
    Display* d = display.get();
    const NativeWindow* owner = Find(params.owner);
    if (owner != nullptr) {
        XSetTransientForHint(d, xid, owner->xid);
    }
    const Atom type = params.kind == NativeKind::Dialog  ? atoms.netWmWindowTypeDialog
                      : params.kind == NativeKind::Popup ? atoms.netWmWindowTypeDropdown
                                                         : atoms.netWmWindowTypeNormal;
    XChangeProperty(d, xid, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (params.kind == NativeKind::Popup) {
        return;
    }

    XChangeProperty(d, xid, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(params.title.data()),
                    static_cast<int>(params.title.size()));
    const std::string utf8 = Utf8FromLatin1(params.title);
    XChangeProperty(d, xid, atoms.netWmName, atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));

    char resName[] = "wendlow";
    char resClass[] = "Wendlow";
    XClassHint classHint{resName, resClass};
    XSetClassHint(d, xid, &classHint);

    Atom protocols[] = {atoms.wmDeleteWindow, atoms.netWmPing};
    XSetWMProtocols(d, xid, protocols, 2);

    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(d, xid, &wmHints);

    // Xlib takes format-32 data as an array of long, whatever the size of long.
    static_assert(sizeof(kWindowIcon[0]) == sizeof(long));
    XChangeProperty(d, xid, atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kWindowIcon),
                    static_cast<int>(std::size(kWindowIcon)));

    const long pid = static_cast<long>(getpid());
    XChangeProperty(d, xid, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof(host) - 1) == 0) {
        char* list[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(list, 1, &machine) != 0) {
            XSetWMClientMachine(d, xid, &machine);
            XFree(machine.value);
        }
    }

    SetSizeHints(xid, params.x, params.y, params.width, params.height);

    // No maximise (and no resize): functions move, minimise (main window only), close.
    constexpr long kFunctions = 1, kDecorations = 2;
    constexpr long kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
    constexpr long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
    const bool dialog = params.kind == NativeKind::Dialog;
    const long motif[5] = {
        kFunctions | kDecorations, kFuncMove | kFuncClose | (dialog ? 0 : kFuncMinimize),
        kDecorBorder | kDecorTitle | kDecorMenu | (dialog ? 0 : kDecorMinimize), 0, 0};
    XChangeProperty(d, xid, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);

    std::vector<Atom> state;
    if (dialog) {
        state.push_back(atoms.netWmStateModal);
    }
    if (params.topmost) {
        state.push_back(atoms.netWmStateAbove);
    }
    if (!state.empty()) {
        XChangeProperty(d, xid, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state.data()),
                        static_cast<int>(state.size()));
    }
}

NativeId X11Backend::CreateNativeWindow(const NativeWindowParams& params) {
    Display* d = display.get();
    XSetWindowAttributes attributes{};
    // No background: the server leaves exposed areas alone until the surface is copied there.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.colormap = DefaultColormap(d, screen);
    attributes.override_redirect = params.kind == NativeKind::Popup ? True : False;
    attributes.cursor = params.cursor == NativeCursor::Arrow && arrow ? arrow->Get() : None;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask |
                            PropertyChangeMask;
    const ::Window xid = XCreateWindow(d, root, layout.ToRootX(params.x), layout.ToRootY(params.y),
                                       static_cast<unsigned>(params.width * layout.scale),
                                       static_cast<unsigned>(params.height * layout.scale), 0,
                                       depth, InputOutput, visual,
                                       CWBackPixmap | CWBorderPixel | CWBitGravity | CWColormap |
                                           CWOverrideRedirect | CWEventMask | CWCursor,
                                       &attributes);
    SetProperties(xid, params);

    const NativeId id = nextId++;
    NativeWindow& window = windows[id];
    window.xid = xid;
    window.kind = params.kind;
    window.wantsArrow = params.cursor == NativeCursor::Arrow;
    window.surface = params.surface;
    window.width = params.width;
    window.height = params.height;
    window.x = params.x;
    window.y = params.y;
    return id;
}

void X11Backend::DestroyNativeWindow(NativeId id) {
    auto it = windows.find(id);
    if (it == windows.end()) {
        return;
    }
    NativeWindow* window = &it->second;
    if (window->kind == NativeKind::Popup && window->shown) {
        XUngrabPointer(display.get(), CurrentTime);
        XUngrabKeyboard(display.get(), CurrentTime);
    }
    if (!window->gone) {
        XDestroyWindow(display.get(), window->xid);
    }
    XFlush(display.get());
    // Completions for a window that is gone are not counted off: drawing must not wait for them.
    window->shm->puts = 0;
    windows.erase(id);
    heldBack.Forget(id);
}

void X11Backend::ShowNativeWindow(NativeId id, bool show) {
    NativeWindow* window = Find(id);
    if (window == nullptr || window->shown == show) {
        return;
    }
    window->shown = show;
    window->awaitingWmState = false;
    if (show) {
        window->exposedOnce = false;
        window->wantsGrab = window->kind == NativeKind::Popup;
        // Mapped with its first present, or when the program next waits if it draws nothing:
        // the window appears with its picture, not first empty and then painted.
        window->mapPending = true;
        return;
    }
    window->wantsGrab = false;
    window->wantsFocus = false;
    if (window->mapPending) {
        window->mapPending = false; // never reached the server
        return;
    }
    Display* d = display.get();
    if (window->kind == NativeKind::Popup) {
        XUngrabPointer(d, CurrentTime);
        XUngrabKeyboard(d, CurrentTime);
    }
    XUnmapWindow(d, window->xid);
    XFlush(d);
}

void X11Backend::MoveNativeWindow(NativeId id, int x, int y, int width, int height) {
    NativeWindow* window = Find(id);
    if (window == nullptr) {
        return;
    }
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    SetSizeHints(window->xid, x, y, width, height);
    XMoveResizeWindow(display.get(), window->xid, layout.ToRootX(x), layout.ToRootY(y),
                      static_cast<unsigned>(width * layout.scale),
                      static_cast<unsigned>(height * layout.scale));
    XFlush(display.get());
}

void X11Backend::Present(NativeId id, const Surface& surface, const RECT& area) {
    NativeWindow* window = Find(id);
    if (window == nullptr) {
        return;
    }
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min({static_cast<int>(area.right), surface.width, window->width});
    const int bottom = std::min({static_cast<int>(area.bottom), surface.height, window->height});
    if (left >= right || top >= bottom) {
        return;
    }
    Display* d = display.get();
    GC gc = DefaultGC(d, screen);
    MapIfPending(*window);
    if (layout.scale > 1) {
        PresentScaled(d, window->xid, gc, depth, surface, RECT{left, top, right, bottom},
                      layout.scale, scaledPixels);
        return;
    }
    const auto width = static_cast<unsigned>(right - left);
    const auto height = static_cast<unsigned>(bottom - top);

    if (window->shm->surface != nullptr && surface.pixels.Storage() == window->shm->surface) {
        window->shm->surface->Put(gc, left, top, width, height);
        return;
    }
    x11::PutPlain(d, window->xid, gc, depth, surface, left, top, width, height);
}

std::unique_ptr<PixelStorage> X11Backend::WindowStorage(NativeId id, int width, int height) {
    NativeWindow* window = Find(id);
    // A scaled present enlarges the area into an image of its own: the surface is only read.
    if (!useShm || window == nullptr || layout.scale > 1) {
        return nullptr;
    }
    auto storage = x11::ShmSurface::Make(display.get(), visual, depth, window->xid, width, height,
                                         lastErrorCode, window->shm);
    // One refusal (a remote display, a separate IPC namespace) settles it for good.
    useShm = storage != nullptr;
    return storage;
}

void X11Backend::SetInputFocus(NativeId id) {
    NativeWindow* window = Find(id);
    if (window == nullptr) {
        return;
    }
    if (window->mapped) {
        XSetInputFocus(display.get(), window->xid, RevertToParent, CurrentTime);
        XFlush(display.get());
    } else {
        // Focus can only go to a viewable window: wait for the map.
        window->wantsFocus = true;
    }
}

void X11Backend::Grab(NativeWindow& window) {
    Display* d = display.get();
    // Another client (a window manager finishing a click) may still hold a grab for a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int pointer = XGrabPointer(d, window.xid, False,
                                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        const int keyboard =
            XGrabKeyboard(d, window.xid, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (pointer == GrabSuccess && keyboard == GrabSuccess) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void X11Backend::Repaint(NativeWindow& window, RECT area) {
    if (window.surface != nullptr) {
        Present(FindX(window.xid).first, *window.surface, area);
    }
}

// WM_STATE's state field (0 withdrawn, 1 normal, 3 iconic), or -1 when the window has none.
long X11Backend::WmStateOf(::Window xid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long state = -1;
    if (XGetWindowProperty(display.get(), xid, atoms.wmState, 0, 2, False, atoms.wmState, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 1) {
        state = reinterpret_cast<const long*>(data)[0];
    }
    if (data != nullptr) {
        XFree(data);
    }
    return state;
}

// An unmap the program did not ask for. A window manager unmaps to iconify (and says so in
// WM_STATE, before or after the unmap) and while it reparents (the window is mapped again by
// the time of the round trip); anything else hid the window for good.
bool X11Backend::LostOnUnmap(NativeWindow& window) {
    if (!window.shown) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display.get(), window.xid, &attributes) == 0 ||
        attributes.map_state != IsUnmapped) {
        return false;
    }
    const long state = WmStateOf(window.xid);
    if (state == NormalState) {
        window.awaitingWmState = true; // the manager has yet to say which
        return false;
    }
    if (state == IconicState) {
        return false;
    }
    window.shown = false;
    return true;
}

bool X11Backend::LostOnWmStateChange(NativeWindow& window, const XPropertyEvent& change) {
    if (!window.awaitingWmState || window.mapped) {
        return false;
    }
    const long state = change.state == PropertyDelete ? -1 : WmStateOf(window.xid);
    if (state == NormalState) {
        return false;
    }
    window.awaitingWmState = false;
    if (state == IconicState) {
        return false;
    }
    window.shown = false;
    return true;
}

// ---- The event handlers ---------------------------------------------------------------------

const X11Backend::Handlers X11Backend::kHandlers = [] {
    Handlers table{};
    table[Expose] = &X11Backend::OnExpose;
    table[ClientMessage] = &X11Backend::OnClientMessage;
    table[ButtonPress] = &X11Backend::OnButton;
    table[ButtonRelease] = &X11Backend::OnButton;
    table[MotionNotify] = &X11Backend::OnMotion;
    table[KeyPress] = &X11Backend::OnKey;
    table[KeyRelease] = &X11Backend::OnKey;
    table[FocusIn] = &X11Backend::OnFocusIn;
    table[MapNotify] = &X11Backend::OnMap;
    table[UnmapNotify] = &X11Backend::OnUnmap;
    table[PropertyNotify] = &X11Backend::OnProperty;
    table[DestroyNotify] = &X11Backend::OnDestroy;
    table[ConfigureNotify] = &X11Backend::OnConfigure;
    return table;
}();

bool X11Backend::Translate(XEvent& xevent, NativeEvent& event) {
    auto [id, window] = FindX(xevent.xany.window);
    if (window == nullptr) {
        return false;
    }
    // The completion's type is the extension's, known only once connected.
    if (xevent.type == shmCompletion) {
        window->shm->puts = std::max(0, window->shm->puts - 1);
        return false;
    }
    const Handler handler =
        xevent.type >= 0 && xevent.type < LASTEvent ? kHandlers[xevent.type] : nullptr;
    if (handler == nullptr) {
        return false;
    }
    event = NativeEvent{};
    event.window = id;
    return (this->*handler)(xevent, *window, event);
}

bool X11Backend::OnExpose(XEvent& xevent, NativeWindow& window, NativeEvent& event) {
    const XExposeEvent& e = xevent.xexpose;
    const RECT area{layout.Down(e.x), layout.Down(e.y), layout.Up(e.x + e.width),
                    layout.Up(e.y + e.height)};
    // The surface holds the last picture: show it at once, whatever the program does.
    Repaint(window, area);
    if (!window.exposedOnce) {
        // The first exposure is the showing, whose erase and paint are already due.
        if (e.count == 0) {
            window.exposedOnce = true;
        }
        return false;
    }
    event.type = NativeEvent::Type::Exposure;
    event.area = area;
    return true;
}

bool X11Backend::OnClientMessage(XEvent& xevent, NativeWindow& window, NativeEvent& event) {
    const XClientMessageEvent& e = xevent.xclient;
    // Only the windows that list the protocols in WM_PROTOCOLS take part in them.
    if (e.message_type != atoms.wmProtocols || e.format != 32 || window.kind == NativeKind::Popup) {
        return false;
    }
    const auto protocol = static_cast<Atom>(e.data.l[0]);
    if (protocol == atoms.netWmPing) {
        // Answered when the program next waits (AnswerPings), not as it is read: input read in
        // the same batch is still to be handled, and may open or close a window.
        XEvent reply = xevent;
        reply.xclient.window = root;
        unansweredPings.push_back(reply);
        return false;
    }
    if (protocol == atoms.wmDeleteWindow) {
        event.type = NativeEvent::Type::CloseRequest;
        return true;
    }
    return false;
}

// The answer to a ping says that everything that came before it has been handled and painted:
// sent only when the program waits with nothing left to do, or sleeps in a pause (input waits
// then, and the answer says the program is alive). Windows shown meanwhile are mapped first,
// whether or not their picture is ready. True when it sent any: its requests may have read
// further events into Xlib's queue.
bool X11Backend::AnswerPings() {
    if (unansweredPings.empty()) {
        return false;
    }
    for (auto& [id, window] : windows) {
        MapIfPending(window);
    }
    for (XEvent& reply : unansweredPings) {
        XSendEvent(display.get(), root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &reply);
    }
    unansweredPings.clear();
    XFlush(display.get());
    return true;
}

bool X11Backend::OnButton(XEvent& xevent, NativeWindow&, NativeEvent& event) {
    const XButtonEvent& e = xevent.xbutton;
    if (e.button != Button1) {
        return false;
    }
    event.type =
        xevent.type == ButtonPress ? NativeEvent::Type::ButtonDown : NativeEvent::Type::ButtonUp;
    event.x = layout.Down(e.x);
    event.y = layout.Down(e.y);
    event.time = static_cast<DWORD>(e.time);
    return true;
}

bool X11Backend::OnMotion(XEvent& xevent, NativeWindow&, NativeEvent& event) {
    const XMotionEvent& e = xevent.xmotion;
    event.type = NativeEvent::Type::Motion;
    event.x = layout.Down(e.x);
    event.y = layout.Down(e.y);
    event.time = static_cast<DWORD>(e.time);
    return true;
}

bool X11Backend::OnKey(XEvent& xevent, NativeWindow&, NativeEvent& event) {
    XKeyEvent& e = xevent.xkey;
    char text[8] = {};
    KeySym typed = NoSymbol;
    const int length = XLookupString(&e, text, sizeof(text), &typed, nullptr);
    const KeyMeaning meaning = MeaningOfKey(static_cast<std::uint32_t>(XLookupKeysym(&e, 0)),
                                            static_cast<std::uint32_t>(typed), text, length);
    if (xevent.type == KeyPress) {
        event.type = NativeEvent::Type::KeyDown;
        event.repeat = !keysDown.insert(e.keycode).second;
    } else {
        event.type = NativeEvent::Type::KeyUp;
        keysDown.erase(e.keycode);
    }
    event.vk = meaning.vk;
    event.character = meaning.character;
    event.alt = (e.state & Mod1Mask) != 0;
    event.shift = (e.state & ShiftMask) != 0;
    event.time = static_cast<DWORD>(e.time);
    return event.vk != 0 || event.character != 0;
}

bool X11Backend::OnFocusIn(XEvent&, NativeWindow&, NativeEvent&) {
    // Keys released while another client had the focus never reported their release.
    char down[32] = {};
    XQueryKeymap(display.get(), down);
    std::erase_if(keysDown, [&down](unsigned code) {
        return code >= 256 || (down[code / 8] & (1 << (code % 8))) == 0;
    });
    return false;
}

bool X11Backend::OnMap(XEvent&, NativeWindow& window, NativeEvent&) {
    window.mapped = true;
    window.awaitingWmState = false;
    // Focus and grab wait for a viewable window.
    if (window.wantsFocus) {
        window.wantsFocus = false;
        XSetInputFocus(display.get(), window.xid, RevertToParent, CurrentTime);
    }
    if (window.wantsGrab) {
        window.wantsGrab = false;
        Grab(window);
    }
    return false;
}

bool X11Backend::OnUnmap(XEvent&, NativeWindow& window, NativeEvent& event) {
    window.mapped = false;
    if (!LostOnUnmap(window)) {
        return false;
    }
    event.type = NativeEvent::Type::Withdrawn;
    return true;
}

bool X11Backend::OnProperty(XEvent& xevent, NativeWindow& window, NativeEvent& event) {
    if (xevent.xproperty.atom != atoms.wmState || !LostOnWmStateChange(window, xevent.xproperty)) {
        return false;
    }
    event.type = NativeEvent::Type::Withdrawn;
    return true;
}

bool X11Backend::OnDestroy(XEvent&, NativeWindow& window, NativeEvent& event) {
    // Ours are forgotten before they are destroyed: this one was destroyed by someone else.
    if (window.kind == NativeKind::Popup && window.shown) {
        XUngrabPointer(display.get(), CurrentTime);
        XUngrabKeyboard(display.get(), CurrentTime);
    }
    // No completion comes for puts to a window that is gone: drawing must not wait for one.
    window.shm->puts = 0;
    window.gone = true;
    window.shown = false;
    window.mapped = false;
    event.type = NativeEvent::Type::Destroyed;
    return true;
}

bool X11Backend::OnConfigure(XEvent&, NativeWindow& window, NativeEvent& event) {
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display.get(), window.xid, root, 0, 0, &x, &y, &child);
    x = layout.FromRootX(x);
    y = layout.FromRootY(y);
    if (x == window.x && y == window.y) {
        return false;
    }
    window.x = x;
    window.y = y;
    event.type = NativeEvent::Type::Moved;
    event.x = x;
    event.y = y;
    return true;
}

// ---- Waiting --------------------------------------------------------------------------------

bool X11Backend::WaitEvent(NativeEvent& event, int timeoutMs) {
    if (heldBack.Take(event)) {
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool prepared = false;
    for (;;) {
        if (TakePending(event)) {
            return true;
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (!prepared) {
            // Its round trips may have queued events: they are taken before blocking.
            BeforeWaiting();
            prepared = true;
            continue;
        }
        // Blocks in poll: an idle program uses no processor time. A flood may have left events
        // in Xlib's queue past the batch TakePending takes: those come first.
        if (XEventsQueued(display.get(), QueuedAlready) == 0 && !AnswerPings()) {
            PollConnection(timeoutMs >= 0 ? &deadline : nullptr);
        }
    }
}

bool X11Backend::Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& endsPause) {
    BeforeWaiting();
    const auto deadline = pauseClock.DeadlineFor(std::chrono::milliseconds(ms));
    bool ended = false;
    for (;;) {
        // Exposures are re-presented by their handler and pings answered while the pause waits;
        // input waits, in bounded memory, and a flood of it does not hold the pause past its end.
        NativeEvent event;
        while (!heldBack.Full() && std::chrono::steady_clock::now() < deadline &&
               TakePending(event)) {
            heldBack.Push(event);
            ended = ended || endsPause(event);
        }
        if (ended) {
            pauseClock.EndedEarly();
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            pauseClock.RanTo(deadline);
            return false;
        }
        if (AnswerPings()) {
            continue;
        }
        if (heldBack.Full()) {
            // Held buttons alone, none of which may be dropped: the rest waits in Xlib's queue,
            // and only a stop signal, which needs no room there, can end the pause early.
            NativeEvent quit;
            bool signalled = false;
            while (!(signalled = TakeStopSignal(quit)) &&
                   std::chrono::steady_clock::now() < deadline) {
                PollConnection(nullptr, 0, &deadline);
            }
            if (signalled) {
                heldBack.Push(quit);
                endsPause(quit);
                pauseClock.EndedEarly();
                return true;
            }
            pauseClock.RanTo(deadline);
            return false;
        }
        if (XEventsQueued(display.get(), QueuedAlready) == 0) {
            PollConnection(&deadline);
        }
    }
}

} // namespace

std::unique_ptr<Backend> OpenX11Backend(std::string& failure) {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnIoError);
    DisplayOwner display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        const char* name = XDisplayName(nullptr);
        failure = name != nullptr && name[0] != '\0'
                      ? std::string("cannot open the X display \"") + name + "\""
                      : std::string("cannot open the X display: DISPLAY is not set");
        return nullptr;
    }
    Display* d = display.get();
    // Xlib takes any screen number DISPLAY gives, negative ones too, and indexes with it.
    if (DefaultScreen(d) < 0 || DefaultScreen(d) >= ScreenCount(d)) {
        failure = std::string("the X display \"") + XDisplayName(nullptr) +
                  "\" names a screen it does not have";
        return nullptr;
    }
    const Visual* visual = DefaultVisual(d, DefaultScreen(d));
    const int depth = DefaultDepth(d, DefaultScreen(d));
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32) ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
        visual->blue_mask != 0x0000FF) {
        failure = "the X display must offer a TrueColor visual of depth 24 or 32 with 8-bit RGB";
        return nullptr;
    }
    return std::make_unique<X11Backend>(std::move(display));
}

} // namespace wl
