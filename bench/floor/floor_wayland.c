/* floor-wayland: the least a Wayland program that draws text has to do, as the floor
 * bench/measure.sh measures Wendlow's Wayland backend against. Plain C over libwayland-client,
 * fontconfig and FreeType, so that no C++ runtime is loaded. It opens one xdg-shell toplevel of
 * Wendlow's client size, renders the line of text the X11 floor draws straight into a wl_shm
 * buffer, and presents it once, when the compositor has configured the window; then it answers
 * pings and sleeps in the event wait until the window is closed. */
#include <wayland-client.h>

#include "floor_text.h"
#include "xdg-shell-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

enum { kWidth = 479, kHeight = 275 }; /* Wendlow's client area */
/* Opaque in the byte XRGB leaves unused, so that the compositor's screenshots show it. */
static const uint32_t kFace = 0xffc0c0c0;

struct Floor {
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct xdg_wm_base* wmBase;
    struct wl_surface* surface;
    struct wl_buffer* buffer;
    int presented;
    int closed;
};

static int Fail(const char* line) {
    fprintf(stderr, "floor-wayland: %s\n", line);
    return 1;
}

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    struct Floor* floor = data;
    if (strcmp(interface, wl_compositor_interface.name) == 0 && version >= 4) {
        floor->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    } else if (strcmp(interface, wl_shm_interface.name) == 0) {
        floor->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    } else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
        floor->wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    }
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {Global, GlobalRemove};

static void Ping(void* data, struct xdg_wm_base* wmBase, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(wmBase, serial);
}

static const struct xdg_wm_base_listener kWmBaseListener = {Ping};

/* The first configure lets the window show: the one present. */
static void Configure(void* data, struct xdg_surface* xdgSurface, uint32_t serial) {
    struct Floor* floor = data;
    xdg_surface_ack_configure(xdgSurface, serial);
    if (!floor->presented) {
        floor->presented = 1;
        wl_surface_attach(floor->surface, floor->buffer, 0, 0);
        wl_surface_damage_buffer(floor->surface, 0, 0, kWidth, kHeight);
    }
    wl_surface_commit(floor->surface);
}

static const struct xdg_surface_listener kXdgSurfaceListener = {Configure};

static void ToplevelConfigure(void* data, struct xdg_toplevel* toplevel, int32_t width,
                              int32_t height, struct wl_array* states) {
    (void)data;
    (void)toplevel;
    (void)width;
    (void)height;
    (void)states;
}

static void ToplevelClose(void* data, struct xdg_toplevel* toplevel) {
    struct Floor* floor = data;
    (void)toplevel;
    floor->closed = 1;
}

/* Bound at version 1: the later events never come. */
static const struct xdg_toplevel_listener kToplevelListener = {.configure = ToplevelConfigure,
                                                               .close = ToplevelClose};

/* A buffer of the window's size in a shared-memory file, filled with the floor's picture. */
static struct wl_buffer* MakeBuffer(struct wl_shm* shm, FT_Face face) {
    const int stride = kWidth * 4;
    const size_t size = (size_t)stride * kHeight;
    struct wl_shm_pool* pool;
    struct wl_buffer* buffer;
    uint32_t* pixels;
    size_t i;
    const int fd = memfd_create("floor-wayland", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)size) != 0) {
        return NULL;
    }
    pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    for (i = 0; i < (size_t)kWidth * kHeight; ++i) {
        pixels[i] = kFace;
    }
    FloorDrawText(face, pixels, kWidth, kHeight, 20, 34);
    munmap(pixels, size);
    pool = wl_shm_create_pool(shm, fd, (int32_t)size);
    buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(void) {
    struct Floor floor;
    struct wl_display* display = wl_display_connect(NULL);
    struct wl_registry* registry;
    struct xdg_surface* xdgSurface;
    struct xdg_toplevel* toplevel;
    FT_Library library = NULL;
    FT_Face face = NULL;

    memset(&floor, 0, sizeof(floor));
    if (display == NULL) {
        return Fail("cannot connect to the Wayland compositor");
    }
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &floor);
    if (wl_display_roundtrip(display) < 0 || floor.compositor == NULL || floor.shm == NULL ||
        floor.wmBase == NULL) {
        wl_display_disconnect(display);
        return Fail("the compositor lacks wl_compositor 4, wl_shm or xdg_wm_base");
    }
    xdg_wm_base_add_listener(floor.wmBase, &kWmBaseListener, &floor);
    if (!FloorOpenFace(&library, &face)) {
        wl_display_disconnect(display);
        return 1;
    }
    floor.buffer = MakeBuffer(floor.shm, face);
    if (floor.buffer == NULL) {
        wl_display_disconnect(display);
        return Fail("cannot make the shared-memory buffer");
    }

    floor.surface = wl_compositor_create_surface(floor.compositor);
    xdgSurface = xdg_wm_base_get_xdg_surface(floor.wmBase, floor.surface);
    xdg_surface_add_listener(xdgSurface, &kXdgSurfaceListener, &floor);
    toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevelListener, &floor);
    xdg_toplevel_set_title(toplevel, "floor-window");
    xdg_toplevel_set_app_id(toplevel, "floor-window");
    xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
    xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
    wl_surface_commit(floor.surface); /* no buffer yet: asks for the first configure */

    while (!floor.closed && wl_display_dispatch(display) >= 0) {
    }

    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(xdgSurface);
    wl_surface_destroy(floor.surface);
    wl_buffer_destroy(floor.buffer);
    xdg_wm_base_destroy(floor.wmBase);
    wl_shm_destroy(floor.shm);
    wl_compositor_destroy(floor.compositor);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
