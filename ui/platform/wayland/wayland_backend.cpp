// The Wayland backend: one xdg_toplevel per top-level window and an xdg_popup for the drop-down
// list, each a wl_surface the size of the client area, drawn from wl_shm buffers. Events come
// in through the listeners, which hand them on as native events; the loop answers pings in
// every wait, pauses included.
#include "ui/platform/wayland/wayland_backend.h"

#include <wayland-client.h>

#include <wayland/fractional-scale-v1.h>
#include <wayland/viewporter.h>
#include <wayland/xdg-decoration-unstable-v1.h>
#include <wayland/xdg-shell.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include "ui/platform/engine/cursor_theme.h"
#include "ui/platform/engine/drawn_arrow.h"
#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/held_events.h"
#include "ui/platform/engine/latin1.h"
#include "ui/platform/engine/pause_clock.h"
#include "ui/platform/engine/stop_signals.h"
#include "ui/platform/wayland/proxy.h"
#include "ui/platform/wayland/seat_input.h"
#include "ui/platform/wayland/shm_buffers.h"
#include "ui/platform/wayland/surface_scale.h"
#include "ui/platform/wayland/title_bar.h"

namespace wl {

namespace {

using namespace wayland;

// The desktop entry's name, by which desktops match the window to its entry and icon.
constexpr const char* kAppId = "wendlow";

// Leaves through _exit, so no destructor runs and nothing more is sent on the dead connection.
// _exit does not flush stdio either, hence the fflush before it.
[[noreturn]] void ConnectionLost() {
    std::fputs("wendlow: lost the connection to the Wayland compositor\n", stderr);
    std::fflush(stderr);
    _exit(1);
}

class WaylandBackend;

// The output listener holds this object's address, so it lives behind a unique_ptr and stays in
// place when the `outputs` vector grows. `name` is the registry's number for the global, by which
// GlobalRemoved finds it again.
struct Output {
    WaylandBackend* backend = nullptr;
    wl_output* output = nullptr;
    std::uint32_t name = 0;
    int scale = 1;
    int width = 0; // the current mode, in output pixels
    int height = 0;
};

// Listeners hold this object's address, so it stays in one place in the `windows` map until it is
// destroyed. Members go in reverse order of declaration: the role objects and viewports are
// declared after the wl_surface they belong to, and so are destroyed before it. Keep that order
// when adding a member.
struct WaylandWindow {
    WaylandBackend* backend = nullptr;
    NativeId id = 0;
    NativeKind kind = NativeKind::Normal;
    NativeId owner = 0;
    std::string title;
    // Not owned. Set at creation and by each Present that shows something, and read again later by
    // Configured, Rescale and Pump, so the surface must live as long as the window may still be
    // drawn from it.
    const Surface* surface = nullptr;
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    // `shown` is what the program asked for; `configured` follows when the first configure of this
    // showing arrives. Pictures are attached between that configure and the next Hide.
    bool shown = false;
    bool configured = false;
    SurfaceScale scale;
    std::vector<wl_output*> outputs; // the outputs it is on
    std::uint32_t preferred120 = 0;  // the compositor's fractional scale, 0 before one came
    // Commit and CommitOwn put the area here when no buffer is free, joined with what already
    // waits, and Pump tries again after it has read events.
    std::optional<RECT> waiting;     // presented before the compositor let it show
    ShmBuffers buffers;
    Owned<wl_surface, wl_surface_destroy> wlSurface;
    Owned<wp_viewport, wp_viewport_destroy> viewport;
    Owned<wp_fractional_scale_v1, wp_fractional_scale_v1_destroy> fractional;
    Owned<xdg_surface, xdg_surface_destroy> xdgSurface;
    Owned<xdg_toplevel, xdg_toplevel_destroy> toplevel;
    Owned<zxdg_toplevel_decoration_v1, zxdg_toplevel_decoration_v1_destroy> decoration;
    Owned<xdg_popup, xdg_popup_destroy> popup;
    // The title bar the layer draws, where the compositor draws none: a subsurface above.
    Surface barPicture{0, 0};
    ShmBuffers barBuffers;
    Owned<wl_surface, wl_surface_destroy> barSurface;
    Owned<wp_viewport, wp_viewport_destroy> barViewport;
    Owned<wl_subsurface, wl_subsurface_destroy> barSubsurface;
};

// WaitEvent and Pause both drive Pump, whose dispatch calls run the listeners. The listeners
// change the windows at once, for scale, configure and decoration, while what the program must
// hear goes through Deliver into `incoming`, from where WaitEvent takes it. Drawing runs the other
// way: Present, Configured, Rescale and Pump all end in Commit.
class WaylandBackend final : public Backend, public SeatHost {
public:
    explicit WaylandBackend(wl_display* connected) : display(connected) {}
    ~WaylandBackend() override;

    // Binds the globals and reads the outputs and seats; false (with `failure`) when the
    // compositor lacks what every window needs.
    bool Start(std::string& failure);

    int ScreenWidth() override;
    int ScreenHeight() override;
    NativeId CreateNativeWindow(const NativeWindowParams& params) override;
    void DestroyNativeWindow(NativeId id) override;
    void ShowNativeWindow(NativeId id, bool show) override;
    void MoveNativeWindow(NativeId id, int x, int y, int width, int height) override;
    void Present(NativeId id, const Surface& surface, const RECT& area) override;
    std::unique_ptr<PixelStorage> WindowStorage(NativeId id, int width, int height) override;
    // The compositor gives the keyboard to the window it activates; the engine sends keys to
    // its own active window in any case.
    void SetInputFocus(NativeId) override {}
    bool WaitEvent(NativeEvent& event, int timeoutMs) override;
    bool Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& endsPause) override;
    DWORD Now() override { return static_cast<DWORD>(NowMs()); }

    // SeatHost
    NativeId WindowOf(wl_surface* surface) override;
    void Deliver(const NativeEvent& event) override;
    void PointerEntered(wl_pointer* pointer, std::uint32_t serial) override;
    void FramePressed(wl_surface* surface, int x, int y, wl_seat* seat,
                      std::uint32_t serial) override;
    std::int64_t NowMs() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    }

    // Listener entry points.
    void Global(wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version);
    void GlobalRemoved(std::uint32_t name);
    void Configured(WaylandWindow& window, std::uint32_t serial);
    void DecorationMode(WaylandWindow& window, std::uint32_t mode);
    void Rescale(WaylandWindow& window);
    void OutputChanged();

    std::vector<std::unique_ptr<Output>> outputs;

private:
    using Clock = std::chrono::steady_clock;

    WaylandWindow* Find(NativeId id) {
        auto it = windows.find(id);
        return it != windows.end() ? it->second.get() : nullptr;
    }
    // Needs a configured window whose `surface` is set; each caller checks both first.
    void Commit(WaylandWindow& window, const RECT& area);
    // Attaches the surface's own buffer; false when the surface is not in one it can show.
    bool CommitOwn(WaylandWindow& window, const RECT& area);
    void Hide(WaylandWindow& window);
    void MakeToplevel(WaylandWindow& window);
    // False when its owner is not shown: a popup has nothing to hang from then.
    bool MakePopup(WaylandWindow& window);
    void MakeTitleBar(WaylandWindow& window);
    // The window geometry with the bar, and the bar's picture, for the window's width.
    void LayOutTitleBar(WaylandWindow& window);
    void DropTitleBar(WaylandWindow& window);
    void CommitTitleBar(WaylandWindow& window);
    // min = max, the client area's size. Counting the layer's title bar in, as the window's
    // geometry does, made weston 10's kiosk shell crash on every window.
    void FixSize(WaylandWindow& window);
    std::vector<int> OutputScales(const std::vector<wl_output*>& which) const;
    // Reads and handles what the compositor sent, waiting at most until `deadline` (none: no
    // limit) when nothing is there yet; key repeats and termination signals come in here too.
    void Pump(const std::optional<Clock::time_point>& deadline);
    void Flush();
    // The largest scale of the outputs, as far as a surface takes it.
    int LargestOutputScale() const;
    void LoadArrow(int scale);

    wl_display* display;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_fractional_scale_manager_v1* fractionalScales = nullptr;
    std::vector<std::unique_ptr<SeatInput>> seats;
    // Handed to the storages that WindowStorage makes. Shared ownership lets the link outlive the
    // backend, whose destructor clears the display pointer in it.
    std::shared_ptr<ShmLink> storageLink = std::make_shared<ShmLink>();

    std::map<NativeId, std::unique_ptr<WaylandWindow>> windows;
    // Starts at 1, which leaves 0 free to mean no window, as WindowOf returns it.
    NativeId nextId = 1;
    HeldEvents incoming; // everything read and not yet taken, in bounded memory
    // Points at the function given to Pause, and is null outside a pause. Deliver calls it for
    // each event and sets `pauseEnded` when it says so.
    const std::function<bool(const NativeEvent&)>* endsPause = nullptr;
    bool pauseEnded = false;
    PauseClock pauseClock;
    StopSignals stopSignals;

    // The arrow, read from the cursor theme when a pointer first comes over a window, and again
    // when it comes after the outputs' largest scale changed.
    bool arrowLoaded = false;
    int arrowScale = 1;
    Owned<wl_surface, wl_surface_destroy> arrowSurface;
    std::unique_ptr<ShmBuffer> arrowBuffer;
    int arrowHotX = 0;
    int arrowHotY = 0;
};

// ---- Listeners -------------------------------------------------------------------------------

const wl_registry_listener kRegistryListener = {
    .global =
        [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t version) {
            static_cast<WaylandBackend*>(data)->Global(registry, name, interface, version);
        },
    .global_remove =
        [](void* data, wl_registry*, std::uint32_t name) {
            static_cast<WaylandBackend*>(data)->GlobalRemoved(name);
        },
};

const xdg_wm_base_listener kWmBaseListener = {
    // Answered as soon as it is read, in every wait: also during a pause.
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// The data pointer is the Output that Global registered with the listener; any other pointer type
// there would be misread without an error.
Output& OutputOf(void* data) {
    return *static_cast<Output*>(data);
}

// Mode and scale are only stored as they come; the `done` event that closes a batch then rescales
// the windows once. Outputs are bound at version 2 at most, and name and description came with
// version 4, so those two entries stay empty.
const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t, const char*, const char*, std::int32_t) {},
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t) {
            // An output may announce other modes too; just the current one gives the screen size.
            if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
                OutputOf(data).width = width;
                OutputOf(data).height = height;
            }
        },
    .done = [](void* data, wl_output*) { OutputOf(data).backend->OutputChanged(); },
    .scale = [](void* data, wl_output*, std::int32_t factor) { OutputOf(data).scale = factor; },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

WaylandWindow& WindowOfData(void* data) {
    return *static_cast<WaylandWindow*>(data);
}

// A surface can be on several outputs at once, as when a window straddles two screens. Both events
// update the list before Rescale, which chooses from it.
const wl_surface_listener kSurfaceListener = {
    .enter =
        [](void* data, wl_surface*, wl_output* output) {
            WaylandWindow& window = WindowOfData(data);
            window.outputs.push_back(output);
            window.backend->Rescale(window);
        },
    .leave =
        [](void* data, wl_surface*, wl_output* output) {
            WaylandWindow& window = WindowOfData(data);
            std::erase(window.outputs, output);
            window.backend->Rescale(window);
        },
};

const wp_fractional_scale_v1_listener kFractionalListener = {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
            WaylandWindow& window = WindowOfData(data);
            window.preferred120 = scale120;
            window.backend->Rescale(window);
        },
};

const xdg_surface_listener kXdgSurfaceListener = {
    .configure =
        [](void* data, xdg_surface*, std::uint32_t serial) {
            WaylandWindow& window = WindowOfData(data);
            window.backend->Configured(window, serial);
        },
};

// A buffer at `scale` shown as `width` x `height` logical pixels: through the viewport when the
// scale is fractional, by the buffer scale otherwise.
void ShowAtScale(wl_surface* surface, wp_viewport* viewport, const SurfaceScale& scale, int width,
                 int height) {
    // The viewport must exist when `scale.viewport` is set. That holds because Rescale allows a
    // viewport scale only for a window that has one, and the bar gets its own whenever the window
    // does.
    if (scale.viewport) {
        // The destination alone gives the size here: a 400 x 300 window at 150% has an 800 x 600
        // buffer, set down as 400 x 300. A buffer scale left from before would count as well, so
        // it goes back to 1.
        wl_surface_set_buffer_scale(surface, 1);
        wp_viewport_set_destination(viewport, width, height);
    } else {
        wl_surface_set_buffer_scale(surface, scale.buffer);
        if (viewport != nullptr) {
            // -1, -1 unsets the destination. It is surface state that lasts across commits, so one
            // left from a fractional scale would go on overriding the buffer's size.
            wp_viewport_set_destination(viewport, -1, -1);
        }
    }
}

// A compositor that offers decorations may still leave them to the client.
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {
    .configure =
        [](void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
            WaylandWindow& window = WindowOfData(data);
            window.backend->DecorationMode(window, mode);
        },
};

const xdg_toplevel_listener kToplevelListener = {
    // The size is the program's own (min = max); the states change nothing it draws.
    .configure = [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    .close =
        [](void* data, xdg_toplevel*) {
            // Only a request is queued; the window stays as it is until the program hides or
            // destroys it.
            WaylandWindow& window = WindowOfData(data);
            NativeEvent event;
            event.type = NativeEvent::Type::CloseRequest;
            event.window = window.id;
            window.backend->Deliver(event);
        },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

const xdg_popup_listener kPopupListener = {
    .configure = [](void*, xdg_popup*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    // The compositor took the list away (a click elsewhere): it closes unchanged, as a lost
    // popup does on X11.
    .popup_done =
        [](void* data, xdg_popup*) {
            // The popup's objects are kept here, although the compositor no longer shows it: Hide
            // takes them down when the program reacts to the event.
            WaylandWindow& window = WindowOfData(data);
            NativeEvent event;
            event.type = NativeEvent::Type::Withdrawn;
            event.window = window.id;
            window.backend->Deliver(event);
        },
    .repositioned = [](void*, xdg_popup*, std::uint32_t) {},
};

// ---- Start and globals -----------------------------------------------------------------------

WaylandBackend::~WaylandBackend() {
    // Objects made from a global go before the global, and every proxy goes before the disconnect,
    // which frees the connection they send through. Windows are first, as their surfaces,
    // viewports and role objects come from several of the globals below.
    windows.clear();
    // A storage can still hold the link after this, so the pointer is cleared before the display
    // it names is disconnected.
    storageLink->display = nullptr;
    seats.clear();
    arrowBuffer.reset();
    arrowSurface.reset();
    for (auto& output : outputs) {
        wl_output_destroy(output->output);
    }
    outputs.clear();
    // Each global is checked, since the destructor also runs after a Start that failed, and
    // several of them are optional in any case.
    if (fractionalScales != nullptr) {
        wp_fractional_scale_manager_v1_destroy(fractionalScales);
    }
    if (viewporter != nullptr) {
        wp_viewporter_destroy(viewporter);
    }
    if (decorations != nullptr) {
        zxdg_decoration_manager_v1_destroy(decorations);
    }
    if (wmBase != nullptr) {
        xdg_wm_base_destroy(wmBase);
    }
    if (shm != nullptr) {
        wl_shm_destroy(shm);
    }
    if (subcompositor != nullptr) {
        wl_subcompositor_destroy(subcompositor);
    }
    if (compositor != nullptr) {
        wl_compositor_destroy(compositor);
    }
    if (registry != nullptr) {
        wl_registry_destroy(registry);
    }
    // The destroy requests above are only queued; disconnecting does not send them by itself.
    wl_display_flush(display);
    wl_display_disconnect(display);
}

// The first round trip brings the registry's globals, which Global binds; the events of those new
// objects arrive in the second. With one round trip alone, the first windows could be created
// while the outputs still had scale 1 and no size.
bool WaylandBackend::Start(std::string& failure) {
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, this);
    // The globals, then what the outputs and seats say of themselves.
    if (wl_display_roundtrip(display) < 0 || wl_display_roundtrip(display) < 0) {
        failure = "the Wayland compositor closed the connection at once";
        return false;
    }
    // These three are required. A wl_compositor older than version 4 is not bound by Global and so
    // counts as missing here. Without the other globals the backend runs with less: no fractional
    // scale, no decorations from the compositor, or no title bar.
    if (compositor == nullptr || shm == nullptr || wmBase == nullptr) {
        failure = "the Wayland compositor lacks wl_compositor 4, wl_shm or xdg_wm_base";
        return false;
    }
    storageLink->display = display;
    storageLink->shm = shm;
    return true;
}

// Runs for the globals there at the start and again for those that appear later, such as a screen
// or a seat plugged in while the program runs.
void WaylandBackend::Global(wl_registry* from, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
    // Asking for a version above the advertised one is a protocol error that ends the connection,
    // hence the smaller of the two. An output advertised at version 4 is bound at 2, one at
    // version 1 at 1.
    const auto bind = [&](const wl_interface* type, std::uint32_t highest) {
        return wl_registry_bind(from, name, type, std::min(version, highest));
    };
    const std::string_view which = interface;
    // Version 4 brought wl_surface_damage_buffer, which each commit of a picture here uses.
    if (which == wl_compositor_interface.name && version >= 4) {
        compositor = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (which == wl_subcompositor_interface.name) {
        subcompositor = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
    } else if (which == wl_shm_interface.name) {
        shm = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (which == xdg_wm_base_interface.name) {
        wmBase = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
        xdg_wm_base_add_listener(wmBase, &kWmBaseListener, this);
    } else if (which == zxdg_decoration_manager_v1_interface.name) {
        decorations = static_cast<zxdg_decoration_manager_v1*>(
            bind(&zxdg_decoration_manager_v1_interface, 1));
    } else if (which == wp_viewporter_interface.name) {
        viewporter = static_cast<wp_viewporter*>(bind(&wp_viewporter_interface, 1));
    } else if (which == wp_fractional_scale_manager_v1_interface.name) {
        fractionalScales = static_cast<wp_fractional_scale_manager_v1*>(
            bind(&wp_fractional_scale_manager_v1_interface, 1));
    } else if (which == wl_seat_interface.name) {
        // The same minimum that `bind` works out, kept because SeatInput is told which version its
        // seat really has.
        const std::uint32_t bound = std::min(version, 5u);
        auto* seat = static_cast<wl_seat*>(bind(&wl_seat_interface, 5));
        seats.push_back(std::make_unique<SeatInput>(*this, seat, name, bound));
    } else if (which == wl_output_interface.name) {
        auto output = std::make_unique<Output>();
        output->backend = this;
        output->name = name;
        output->output = static_cast<wl_output*>(bind(&wl_output_interface, 2));
        // The listener is given the object's address before the unique_ptr moves into the vector;
        // the move leaves the object itself where it is.
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        outputs.push_back(std::move(output));
    }
}

// The number may belong to a seat, an output or something not bound here; in the last case neither
// search finds it and nothing happens.
void WaylandBackend::GlobalRemoved(std::uint32_t name) {
    std::erase_if(seats, [name](const auto& seat) { return seat->Name() == name; });
    auto it = std::find_if(outputs.begin(), outputs.end(),
                           [name](const auto& output) { return output->name == name; });
    if (it == outputs.end()) {
        return;
    }
    wl_output* gone = (*it)->output;
    // Done before the proxy is destroyed, without waiting for leave events: a pointer left in a
    // list could later match a new output that got the same address.
    for (auto& [id, window] : windows) {
        std::erase(window->outputs, gone);
    }
    wl_output_destroy(gone);
    outputs.erase(it);
    // The removed output may have been the one with the largest scale, so the windows choose again
    // from those that remain.
    OutputChanged();
}

// In logical pixels, from the first output whose mode is known: 3840 pixels at scale 2 give 1920.
// The max keeps a scale of 0 from dividing. With no known mode, a fixed size stands in, so that
// callers get a positive number.
int WaylandBackend::ScreenWidth() {
    for (const auto& output : outputs) {
        if (output->width > 0) {
            return output->width / std::max(1, output->scale);
        }
    }
    return 1024;
}

int WaylandBackend::ScreenHeight() {
    for (const auto& output : outputs) {
        if (output->height > 0) {
            return output->height / std::max(1, output->scale);
        }
    }
    return 768;
}

// Goes through the known outputs and not through `which`, so an output listed twice counts once
// and an unknown one is left out. An empty result makes ChooseSurfaceScale turn to the scales of
// all outputs.
std::vector<int> WaylandBackend::OutputScales(const std::vector<wl_output*>& which) const {
    std::vector<int> scales;
    for (const auto& output : outputs) {
        if (std::find(which.begin(), which.end(), output->output) != which.end()) {
            scales.push_back(output->scale);
        }
    }
    return scales;
}

// Windows that are not on the changed output are asked too: one that has entered none takes its
// scale from all of them. Rescale returns early where nothing changes.
void WaylandBackend::OutputChanged() {
    for (auto& [id, window] : windows) {
        Rescale(*window);
    }
}

// ---- Windows ---------------------------------------------------------------------------------

NativeId WaylandBackend::CreateNativeWindow(const NativeWindowParams& params) {
    // Makes just a bare wl_surface. Without a role it cannot appear; ShowNativeWindow gives it
    // one, and a new one at each showing.
    auto window = std::make_unique<WaylandWindow>();
    window->backend = this;
    window->id = nextId++;
    window->kind = params.kind;
    window->owner = params.owner;
    window->title = params.title;
    window->surface = params.surface;
    window->x = params.x;
    window->y = params.y;
    window->width = params.width;
    window->height = params.height;
    window->wlSurface.reset(wl_compositor_create_surface(compositor));
    wl_surface_add_listener(window->wlSurface.get(), &kSurfaceListener, window.get());
    // Both or neither: a fractional scale can be shown only through a viewport, so without a
    // viewporter the preferred scale is not asked for.
    if (fractionalScales != nullptr && viewporter != nullptr) {
        window->viewport.reset(wp_viewporter_get_viewport(viewporter, window->wlSurface.get()));
        window->fractional.reset(wp_fractional_scale_manager_v1_get_fractional_scale(
            fractionalScales, window->wlSurface.get()));
        wp_fractional_scale_v1_add_listener(window->fractional.get(), &kFractionalListener,
                                            window.get());
    }
    std::vector<wl_output*> all;
    for (const auto& output : outputs) {
        all.push_back(output->output);
    }
    // The surface is on no output yet and no preferred scale has come, so this is the largest
    // scale of all outputs: 2 with screens at 1 and 2. Rescale corrects it once the compositor
    // says more. WindowStorage reads it even before the window is shown.
    window->scale = ChooseSurfaceScale({}, OutputScales(all), 0, false);
    const NativeId id = window->id;
    windows[id] = std::move(window);
    return id;
}

// The window is hidden while its objects still exist, then the seats and the queue forget its id,
// and only then is it freed. An event left in the queue would otherwise reach the program for a
// window that is gone. Unknown ids are ignored.
void WaylandBackend::DestroyNativeWindow(NativeId id) {
    WaylandWindow* window = Find(id);
    if (window == nullptr) {
        return;
    }
    Hide(*window);
    for (auto& seat : seats) {
        seat->Forget(id);
    }
    incoming.Forget(id);
    windows.erase(id);
    Flush();
}

// Called between making the xdg_surface and its first commit, so that title, limits and decoration
// mode are known to the compositor before it configures the window.
void WaylandBackend::MakeToplevel(WaylandWindow& window) {
    window.toplevel.reset(xdg_surface_get_toplevel(window.xdgSurface.get()));
    xdg_toplevel_add_listener(window.toplevel.get(), &kToplevelListener, &window);
    xdg_toplevel_set_title(window.toplevel.get(), Utf8FromLatin1(window.title).c_str());
    xdg_toplevel_set_app_id(window.toplevel.get(), kAppId);
    // An owner has a toplevel only while it is shown as a normal window; otherwise this window is
    // shown without a parent.
    if (WaylandWindow* owner = Find(window.owner); owner != nullptr && owner->toplevel) {
        xdg_toplevel_set_parent(window.toplevel.get(), owner->toplevel.get());
    }
    if (decorations != nullptr) {
        window.decoration.reset(
            zxdg_decoration_manager_v1_get_toplevel_decoration(decorations, window.toplevel.get()));
        zxdg_toplevel_decoration_v1_add_listener(window.decoration.get(), &kDecorationListener,
                                                 &window);
        // A wish, not a setting: the compositor answers through the listener, and DecorationMode
        // makes the bar if the answer is client-side. Without a decoration manager no answer would
        // come, so the bar is made at once in the other branch.
        zxdg_toplevel_decoration_v1_set_mode(window.decoration.get(),
                                             ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    } else {
        MakeTitleBar(window);
    }
    FixSize(window);
}

// A popup or a hidden window has no toplevel and is skipped; MakeToplevel calls this again at each
// showing. The limits are pending state and take effect with the window's next commit.
void WaylandBackend::FixSize(WaylandWindow& window) {
    if (!window.toplevel) {
        return;
    }
    xdg_toplevel_set_min_size(window.toplevel.get(), window.width, window.height);
    xdg_toplevel_set_max_size(window.toplevel.get(), window.width, window.height);
}

// Whether a bar surface exists is the record of the present mode, so an answer that repeats it
// changes nothing. Any mode other than client-side counts as drawn by the compositor.
void WaylandBackend::DecorationMode(WaylandWindow& window, std::uint32_t mode) {
    const bool drawnHere = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;
    if (drawnHere == static_cast<bool>(window.barSurface)) {
        return;
    }
    if (drawnHere) {
        MakeTitleBar(window);
    } else {
        DropTitleBar(window);
        // The geometry included the bar, starting at -kTitleBarHeight; without it the window is
        // the client area alone.
        xdg_surface_set_window_geometry(window.xdgSurface.get(), 0, 0, window.width, window.height);
    }
    FixSize(window);
    // Before the first configure the bar comes with the window's first picture; after it, the
    // change needs a commit of its own (the bar's subsurface shows with its parent's commit).
    if (window.configured) {
        CommitTitleBar(window);
        wl_surface_commit(window.wlSurface.get());
        Flush();
    }
}

// Needs the window's xdg_surface, whose geometry LayOutTitleBar sets. Without wl_subcompositor the
// window goes without a bar, and `barSurface` stays empty for the code that tests it.
void WaylandBackend::MakeTitleBar(WaylandWindow& window) {
    if (subcompositor == nullptr) {
        return;
    }
    window.barSurface.reset(wl_compositor_create_surface(compositor));
    window.barSubsurface.reset(wl_subcompositor_get_subsurface(
        subcompositor, window.barSurface.get(), window.wlSurface.get()));
    // Placed above the window's own surface with a negative y, so client coordinates still start
    // at 0, 0 and neither drawing nor pointer positions need shifting.
    wl_subsurface_set_position(window.barSubsurface.get(), 0, -kTitleBarHeight);
    if (window.viewport) {
        window.barViewport.reset(wp_viewporter_get_viewport(viewporter, window.barSurface.get()));
    }
    LayOutTitleBar(window);
}

void WaylandBackend::LayOutTitleBar(WaylandWindow& window) {
    // The window the compositor places and moves is the client area with its bar.
    xdg_surface_set_window_geometry(window.xdgSurface.get(), 0, -kTitleBarHeight, window.width,
                                    window.height + kTitleBarHeight);
    // A new picture each time, since its width must follow the window's. It is drawn at one pixel
    // per logical pixel; CommitTitleBar enlarges it to the window's scale.
    window.barPicture = Surface(window.width, kTitleBarHeight);
    DrawTitleBar(window.barPicture, window.title);
}

// The subsurface and the viewport go before the wl_surface they were made for. An empty
// `barSurface` afterwards tells DecorationMode, MakePopup and CommitTitleBar that there is no bar.
void WaylandBackend::DropTitleBar(WaylandWindow& window) {
    window.barSubsurface.reset();
    window.barViewport.reset();
    window.barSurface.reset();
    window.barBuffers.Clear();
}

// Shown with the window's next commit: the subsurface is synchronised with it.
void WaylandBackend::CommitTitleBar(WaylandWindow& window) {
    if (!window.barSurface) {
        return;
    }
    const int scale = window.scale.buffer;
    ShmBuffer* buffer = window.barBuffers.Take(shm, window.barPicture, scale);
    if (buffer == nullptr) {
        return;
    }
    // The whole picture is written each time, so the buffer's earlier contents do not matter and
    // no area has to be recorded for the other buffers, as Commit does.
    FillBuffer(*buffer, window.barPicture, scale,
               RECT{0, 0, window.barPicture.width, window.barPicture.height});
    wl_surface* bar = window.barSurface.get();
    // The bar keeps the window's scale.
    ShowAtScale(bar, window.barViewport.get(), window.scale, window.width, kTitleBarHeight);
    wl_surface_attach(bar, buffer->Get(), 0, 0);
    // From the attach on, the compositor may read the buffer, so it must not be drawn into until
    // it is released.
    buffer->busy = true;
    wl_surface_damage_buffer(bar, 0, 0, buffer->Width(), buffer->Height());
    wl_surface_commit(bar);
}

bool WaylandBackend::MakePopup(WaylandWindow& window) {
    // An owner has an xdg_surface only while it is shown, which makes this the test for that as
    // well.
    WaylandWindow* owner = Find(window.owner);
    if (owner == nullptr || !owner->xdgSurface) {
        return false;
    }
    // Exactly where the layer put it, relative to its owner's client area: the positioner's
    // anchor is that point, and the list hangs from it.
    xdg_positioner* positioner = xdg_wm_base_create_positioner(wmBase);
    xdg_positioner_set_size(positioner, window.width, window.height);
    // Relative to the owner's window geometry, which starts at the top of a bar the layer draws.
    const int barOffset = owner->barSurface ? kTitleBarHeight : 0;
    // With the owner at 100, 200 and the list at 120, 260, the anchor is 20, 60, and
    // kTitleBarHeight further down if the layer draws the owner's bar. The rectangle is 1 x 1, as
    // an empty one is not accepted by older versions of the protocol.
    xdg_positioner_set_anchor_rect(positioner, window.x - owner->x, window.y - owner->y + barOffset,
                                   1, 1);
    // The anchor picks the rectangle's top left corner and the gravity lets the popup grow right
    // and down from it, so the popup's own top left corner lands on the point.
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    window.popup.reset(
        xdg_surface_get_popup(window.xdgSurface.get(), owner->xdgSurface.get(), positioner));
    // The compositor takes over the positioner's values when the popup is requested, so it is not
    // needed any longer.
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(window.popup.get(), &kPopupListener, &window);
    // A grab must name a recent input of the user and be asked for before the popup is mapped. The
    // first seat with such an input takes it. If none has one, the popup is shown without a grab.
    for (auto& seat : seats) {
        if (const auto serial = seat->LastInputSerial()) {
            xdg_popup_grab(window.popup.get(), seat->Get(), *serial);
            break;
        }
    }
    return true;
}

void WaylandBackend::ShowNativeWindow(NativeId id, bool show) {
    WaylandWindow* window = Find(id);
    if (window == nullptr || window->shown == show) {
        return;
    }
    if (!show) {
        Hide(*window);
        Flush();
        return;
    }
    // Each showing starts over with new role objects and waits for a configure of its own; until
    // then Present just remembers the surface.
    window->shown = true;
    window->configured = false;
    window->xdgSurface.reset(xdg_wm_base_get_xdg_surface(wmBase, window->wlSurface.get()));
    xdg_surface_add_listener(window->xdgSurface.get(), &kXdgSurfaceListener, window);
    if (window->kind == NativeKind::Popup) {
        if (!MakePopup(*window)) {
            // An xdg_surface without a role must not be committed.
            window->xdgSurface.reset();
            window->shown = false;
            return;
        }
    } else {
        MakeToplevel(*window);
    }
    // The first commit has no buffer: the compositor answers with the configure after which
    // the picture may be attached.
    wl_surface_commit(window->wlSurface.get());
    Flush();
}

// Committing an empty buffer unmaps the surface and also frees it for the next showing, as an
// xdg_surface may not be made for a surface that still has a buffer. Then the objects go from the
// outside in: decoration before toplevel, popup or toplevel before xdg_surface. The protocol
// treats another order as an error. `surface` is kept, so a window shown again can be painted at
// its configure.
void WaylandBackend::Hide(WaylandWindow& window) {
    if (!window.shown) {
        return;
    }
    window.shown = false;
    window.configured = false;
    window.waiting.reset();
    wl_surface_attach(window.wlSurface.get(), nullptr, 0, 0);
    wl_surface_commit(window.wlSurface.get());
    window.popup.reset();
    DropTitleBar(window);
    window.decoration.reset();
    window.toplevel.reset();
    window.xdgSurface.reset();
}

void WaylandBackend::MoveNativeWindow(NativeId id, int x, int y, int width, int height) {
    WaylandWindow* window = Find(id);
    if (window == nullptr) {
        return;
    }
    // The compositor places top-level windows; the layer keeps its own rectangle for them.
    window->x = x;
    window->y = y;
    if (width == window->width && height == window->height) {
        return;
    }
    window->width = width;
    window->height = height;
    // Limits, geometry and the bar's new picture are all pending state here. They show together
    // with the window's next commit, normally that of the picture in the new size.
    FixSize(*window);
    if (window->barSurface) {
        LayOutTitleBar(*window);
        CommitTitleBar(*window);
    }
}

// The acknowledgement has to come before the commit that answers it, and no buffer may be attached
// before the first one. Toplevels and popups both come through here.
void WaylandBackend::Configured(WaylandWindow& window, std::uint32_t serial) {
    xdg_surface_ack_configure(window.xdgSurface.get(), serial);
    if (window.configured) {
        // A later configure (focus, states) asks for a commit that acknowledges it.
        wl_surface_commit(window.wlSurface.get());
        return;
    }
    window.configured = true;
    // The whole surface is committed below, which covers any area still waiting.
    window.waiting.reset();
    // The bar goes first: its state is held back until the parent surface commits, which Commit
    // does next, so both appear in the same frame. With no surface yet, the window appears at its
    // first Present.
    CommitTitleBar(window);
    if (window.surface != nullptr) {
        Commit(window, RECT{0, 0, window.surface->width, window.surface->height});
    }
}

// Called when the window enters or leaves an output, when the outputs change and when a preferred
// scale comes. A preferred 150 (125%) with a viewport gives buffer scale 2 through the viewport,
// 240 gives plain 2, and none gives the largest scale among the outputs.
void WaylandBackend::Rescale(WaylandWindow& window) {
    std::vector<wl_output*> all;
    for (const auto& output : outputs) {
        all.push_back(output->output);
    }
    const SurfaceScale chosen = ChooseSurfaceScale(OutputScales(window.outputs), OutputScales(all),
                                                   window.preferred120, window.viewport != nullptr);
    if (chosen == window.scale) {
        return;
    }
    // Stored even before the configure, so that the first picture is already drawn at it.
    window.scale = chosen;
    if (window.configured) {
        CommitTitleBar(window);
    }
    // Whole, not just a part: the buffers of the old scale have another size, so nothing in them
    // can be reused.
    if (window.configured && window.surface != nullptr) {
        Commit(window, RECT{0, 0, window.surface->width, window.surface->height});
    }
}

void WaylandBackend::Present(NativeId id, const Surface& surface, const RECT& area) {
    WaylandWindow* window = Find(id);
    if (window == nullptr || !window->shown) {
        return;
    }
    // Surface and window can differ in size around a resize. For a surface of 300 x 200 in a
    // window of 300 x 180, an area reaching down to 200 is cut at 180. Nothing left means nothing
    // to commit.
    const RECT clipped = Intersect(area, RECT{0, 0, std::min(surface.width, window->width),
                                              std::min(surface.height, window->height)});
    if (IsEmpty(clipped)) {
        return;
    }
    // Remembered before the check below, so that Configured finds the surface of a window
    // presented too early.
    window->surface = &surface;
    if (!window->configured) {
        // Shown at the configure, whole.
        return;
    }
    Commit(*window, clipped);
}

std::unique_ptr<PixelStorage> WaylandBackend::WindowStorage(NativeId id, int width, int height) {
    const WaylandWindow* window = Find(id);
    // A scaled window's buffers hold the surface enlarged: the surface is only read then.
    if (window == nullptr || window->scale.buffer != 1 || window->scale.viewport) {
        return nullptr;
    }
    // A surface with this storage is committed through CommitOwn, which attaches its buffer
    // directly and spares the copy that Commit makes.
    return ShmWindowStorage::Make(storageLink, width, height);
}

// The scale and the size are tested again, since either may have changed after WindowStorage made
// the storage. Nothing is touched before `false` is returned, so Commit can go on with its copying
// path.
bool WaylandBackend::CommitOwn(WaylandWindow& window, const RECT& area) {
    const Surface& surface = *window.surface;
    auto* own = dynamic_cast<ShmWindowStorage*>(surface.pixels.Storage());
    if (own == nullptr || window.scale.buffer != 1 || window.scale.viewport ||
        own->Width() != surface.width || own->Height() != surface.height) {
        return false;
    }
    // A copy, because `area` can refer to `window.waiting` itself when Pump is the caller, and the
    // reset below would end the value it refers to.
    RECT damage = area;
    if (window.waiting) {
        damage = Union(damage, *window.waiting);
        window.waiting.reset();
    }
    ShmBuffer* showable = own->Showable();
    if (showable == nullptr) {
        // Every buffer is still the compositor's: shown when one comes back.
        window.waiting = damage;
        return true;
    }
    ShmBuffer& buffer = *showable;
    // A buffer the compositor still holds is shown again as it is: drawing moved out of it.
    if (!buffer.busy) {
        MarkOpaque(buffer, damage);
    }
    wl_surface* target = window.wlSurface.get();
    ShowAtScale(target, window.viewport.get(), window.scale, window.width, window.height);
    wl_surface_attach(target, buffer.Get(), 0, 0);
    buffer.busy = true;
    // No scaling: this path is taken only at scale 1 without a viewport, where a surface pixel is
    // a buffer pixel.
    wl_surface_damage_buffer(target, damage.left, damage.top, damage.right - damage.left,
                             damage.bottom - damage.top);
    wl_surface_commit(target);
    Flush();
    return true;
}

// Tries the surface's own buffer first and otherwise copies the picture, enlarged, into one of the
// window's buffers. If none is free, the area is kept in `waiting` and nothing is attached.
void WaylandBackend::Commit(WaylandWindow& window, const RECT& area) {
    if (CommitOwn(window, area)) {
        return;
    }
    const Surface& surface = *window.surface;
    const int scale = window.scale.buffer;
    ShmBuffer* buffer = window.buffers.Take(shm, surface, scale);
    if (buffer == nullptr) {
        // Every buffer is still the compositor's: shown when one comes back.
        window.waiting = window.waiting ? Union(*window.waiting, area) : area;
        return;
    }
    // Copied before the reset for the same reason as in CommitOwn: the area passed in may be the
    // waiting one.
    RECT damage = area;
    if (window.waiting) {
        damage = Union(damage, *window.waiting);
        window.waiting.reset();
    }
    // Only the damaged part is written, and only into this buffer. Changed then reports the area
    // to the buffer set, as the other buffers do not have it.
    FillBuffer(*buffer, surface, scale, damage);
    window.buffers.Changed(buffer, damage);
    wl_surface* target = window.wlSurface.get();
    ShowAtScale(target, window.viewport.get(), window.scale, window.width, window.height);
    wl_surface_attach(target, buffer->Get(), 0, 0);
    buffer->busy = true;
    // Damage is counted in buffer pixels: an area from 10, 20 to 30, 25 at scale 2 becomes 20, 40
    // with size 40 x 10. Unscaled numbers would leave part of the change unshown.
    wl_surface_damage_buffer(target, damage.left * scale, damage.top * scale,
                             (damage.right - damage.left) * scale,
                             (damage.bottom - damage.top) * scale);
    wl_surface_commit(target);
    Flush();
}

// ---- The cursor ------------------------------------------------------------------------------

int WaylandBackend::LargestOutputScale() const {
    // One arrow serves all outputs, so it is loaded for the sharpest of them: with screens at 1
    // and 2 the result is 2. Without outputs it is 1.
    int scale = 1;
    for (const auto& output : outputs) {
        scale = std::max(scale, output->scale);
    }
    return std::min(scale, kMaxSurfaceScale);
}

void WaylandBackend::LoadArrow(int scale) {
    // Marked before anything can fail, so a failed load is not repeated each time the pointer
    // enters; it is tried again when the scale changes.
    arrowLoaded = true;
    arrowScale = scale;
    // The surface goes before the buffer attached to it, so the buffer is not destroyed while the
    // surface still shows it.
    arrowSurface.reset();
    arrowBuffer.reset();
    const CursorSettings settings = CursorSettingsFrom(
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        "", ScreenWidth(), ScreenHeight());
    const auto file = FindThemeCursor(settings, {"default", "left_ptr"});
    std::optional<CursorImage> image;
    if (file) {
        // Sizes in the settings are logical: 24 at scale 2 asks for an image of 48 pixels. The
        // image that comes back may have another size, which the steps below allow for.
        image = ReadCursorImage(*file, settings.size * scale);
    }
    // Without a theme arrow the compositor would show whatever it last had: the layer's own.
    if (!image || image->width <= 0 || image->height <= 0) {
        image = DrawnArrow(settings.size * scale);
    }
    // An image the scale does not divide is shown at scale 1, larger.
    const int bufferScale = image->width % scale == 0 && image->height % scale == 0 ? scale : 1;
    arrowBuffer = ShmBuffer::Make(shm, image->width, image->height, WL_SHM_FORMAT_ARGB8888);
    // `arrowSurface` stays empty then, and PointerEntered leaves the cursor alone.
    if (arrowBuffer == nullptr) {
        return;
    }
    // One block of four bytes per pixel, which relies on image and buffer having the same row
    // length without gaps.
    std::memcpy(arrowBuffer->Pixels(), image->pixels.data(), image->pixels.size() * 4);
    arrowSurface.reset(wl_compositor_create_surface(compositor));
    wl_surface_set_buffer_scale(arrowSurface.get(), bufferScale);
    wl_surface_attach(arrowSurface.get(), arrowBuffer->Get(), 0, 0);
    wl_surface_damage_buffer(arrowSurface.get(), 0, 0, image->width, image->height);
    wl_surface_commit(arrowSurface.get());
    // The hot spot is given in surface coordinates, not buffer pixels: 10 in the image at buffer
    // scale 2 is 5 here.
    arrowHotX = image->hotX / bufferScale;
    arrowHotY = image->hotY / bufferScale;
}

// A client has to set the cursor anew each time the pointer enters one of its surfaces, with the
// serial of that very enter event. The outputs' scale is compared here, so a change takes effect
// at the next enter.
void WaylandBackend::PointerEntered(wl_pointer* pointer, std::uint32_t serial) {
    if (const int scale = LargestOutputScale(); !arrowLoaded || scale != arrowScale) {
        LoadArrow(scale);
    }
    if (arrowSurface) {
        wl_pointer_set_cursor(pointer, serial, arrowSurface.get(), arrowHotX, arrowHotY);
    }
}

void WaylandBackend::FramePressed(wl_surface* surface, int x, int y, wl_seat* seat,
                                  std::uint32_t serial) {
    // Looks for the window by its bar's surface, which WindowOf does not know. The toplevel is
    // needed for the move; a surface that is no window's bar is ignored.
    for (auto& [id, window] : windows) {
        if (window->barSurface.get() != surface || !window->toplevel) {
            continue;
        }
        if (TitleBarPartAt(x, y, window->width) == TitleBarPart::CloseBox) {
            NativeEvent event;
            event.type = NativeEvent::Type::CloseRequest;
            event.window = id;
            Deliver(event);
        } else {
            // The compositor carries out the move from here, and accepts it only with the serial
            // of the press that started it. It does not report the new position, so the window's x
            // and y stay as they were.
            xdg_toplevel_move(window->toplevel.get(), seat, serial);
            Flush();
        }
        return;
    }
}

// ---- Events ----------------------------------------------------------------------------------

NativeId WaylandBackend::WindowOf(wl_surface* surface) {
    // Compares the windows' main surfaces alone, so the bar's surface gives 0, as does any other
    // unknown one.
    for (const auto& [id, window] : windows) {
        if (window->wlSurface.get() == surface) {
            return id;
        }
    }
    return 0;
}

// The event is queued first and stays queued even when it ends a pause, so the next WaitEvent
// still returns it.
void WaylandBackend::Deliver(const NativeEvent& event) {
    incoming.Push(event);
    if (endsPause != nullptr && (*endsPause)(event)) {
        pauseEnded = true;
    }
}

// EAGAIN means the socket is full: wait until it takes more and send the rest. Any other error
// means the connection is gone. The wait has no time limit.
void WaylandBackend::Flush() {
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) {
            ConnectionLost();
        }
        pollfd out{wl_display_get_fd(display), POLLOUT, 0};
        poll(&out, 1, -1);
    }
}

void WaylandBackend::Pump(const std::optional<Clock::time_point>& deadline) {
    // Reading can be prepared only while the queue is empty, so events already read are handled
    // first. Once this succeeds, each path below must either read or cancel, or a later read would
    // wait for this one.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            ConnectionLost();
        }
    }
    // Requests must be out before the wait, or the compositor would have nothing to answer. A full
    // socket is accepted here, unlike in Flush: the rest stays queued for a later flush.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        ConnectionLost();
    }
    std::optional<std::int64_t> wakeMs;
    if (deadline) {
        wakeMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline->time_since_epoch())
                     .count();
    }
    // The wait ends at the deadline or at the next key repeat, whichever is earlier. Both are
    // milliseconds of the steady clock, as NowMs gives them.
    for (const auto& seat : seats) {
        if (const auto due = seat->NextRepeat(); due && (!wakeMs || *due < *wakeMs)) {
            wakeMs = due;
        }
    }
    int waitMs = -1;
    if (wakeMs) {
        // The deadline was cut to whole milliseconds, so one is added: for 1000.7 at time 990, the
        // wait is 11 and not 10. Without it the callers would wake just before the deadline and
        // spin. A time already past gives at least 0.
        waitMs = static_cast<int>(std::max<std::int64_t>(0, *wakeMs - NowMs() + 1));
    }
    pollfd connection{wl_display_get_fd(display), POLLIN, 0};
    const int ready = stopSignals.Poll(&connection, 1, waitMs);
    // Hang-up and error also lead to the read, which fails then and so reports the lost
    // connection.
    if (ready > 0 && (connection.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        if (wl_display_read_events(display) < 0) {
            ConnectionLost();
        }
    } else {
        wl_display_cancel_read(display);
    }
    // The listeners run here, on this thread, and may queue events, redraw windows or end a pause.
    if (wl_display_dispatch_pending(display) < 0) {
        ConnectionLost();
    }
    // A termination signal becomes an ordinary event, so the program can close in its usual way;
    // it names no window.
    if (stopSignals.Take()) {
        NativeEvent quit;
        quit.type = NativeEvent::Type::QuitRequest;
        Deliver(quit);
    }
    const std::int64_t now = NowMs();
    for (const auto& seat : seats) {
        seat->RepeatIfDue(now);
    }
    // Released buffers may let a waiting picture show.
    for (auto& [id, window] : windows) {
        // The release of a buffer comes in with the events just handled. If there is still no free
        // one, Commit puts the area back into `waiting` for the next round.
        if (window->configured && window->waiting && window->surface != nullptr) {
            Commit(*window, *window->waiting);
        }
    }
}

// A negative timeout means no limit. The queue is looked at before the clock, so an event that
// came in during the last wait is returned even if the time has run out. Pump may return without
// an event for the program, after a ping for instance, hence the loop.
bool WaylandBackend::WaitEvent(NativeEvent& event, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (incoming.Take(event)) {
            return true;
        }
        if (timeoutMs >= 0 && Clock::now() >= deadline) {
            return false;
        }
        Pump(timeoutMs >= 0 ? std::optional(deadline) : std::nullopt);
    }
}

// Returns true when an event ended the pause early, false when it ran its time. Events that arrive
// meanwhile stay in `incoming` for WaitEvent.
bool WaylandBackend::Pause(DWORD ms, const std::function<bool(const NativeEvent&)>& ends) {
    const auto deadline = pauseClock.DeadlineFor(std::chrono::milliseconds(ms));
    endsPause = &ends;
    pauseEnded = false;
    while (!pauseEnded && Clock::now() < deadline) {
        if (incoming.Full()) {
            // Held buttons alone, none of which may be dropped: the rest waits in the socket.
            pollfd none{-1, 0, 0};
            // Rounded up, so that the pause does not end too soon: 0.4 ms left become 1, where
            // cutting off would give 0.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            poll(&none, 0, static_cast<int>(std::max<std::int64_t>(0, left.count())));
            break;
        }
        Pump(deadline);
    }
    // Cleared before returning, since `ends` belongs to the caller and Deliver would otherwise
    // call it after its life ended.
    endsPause = nullptr;
    // PauseClock made the deadline and is told how the pause went, so it can take that into
    // account for the next one.
    if (pauseEnded) {
        pauseClock.EndedEarly();
        return true;
    }
    pauseClock.RanTo(deadline);
    return false;
}

} // namespace

std::unique_ptr<Backend> OpenWaylandBackend(std::string& failure) {
    // libwayland would print a line of its own about a missing runtime directory: the program
    // says it in its one line instead.
    const char* socket = std::getenv("WAYLAND_SOCKET");
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime directory is needed only to complete a relative socket name. An inherited socket
    // in WAYLAND_SOCKET or an absolute path in WAYLAND_DISPLAY does without it.
    if ((socket == nullptr || socket[0] == '\0') && (name == nullptr || name[0] != '/') &&
        (runtime == nullptr || runtime[0] == '\0')) {
        failure = "cannot connect to a Wayland compositor: XDG_RUNTIME_DIR is not set";
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        failure = name != nullptr && name[0] != '\0'
                      ? std::string("cannot connect to the Wayland compositor \"") + name + "\""
                      : std::string("cannot connect to a Wayland compositor: WAYLAND_DISPLAY is "
                                    "not set");
        return nullptr;
    }
    // The backend owns the display from here on: if Start fails, its destructor disconnects, and
    // `failure` already holds the reason.
    auto backend = std::make_unique<WaylandBackend>(display);
    if (!backend->Start(failure)) {
        return nullptr;
    }
    return backend;
}

} // namespace wl
