// One wl_seat: its pointer and keyboard as they come and go with the seat's capabilities, keys
// read through xkbcommon with the compositor's keymap, and the key repeat Wayland leaves to the
// client. What it reads becomes native events, handed to its host.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>
#include <set>

#include "ui/platform/engine/backend.h"
#include "ui/platform/wayland/key_repeat.h"
#include "ui/platform/wayland/proxy.h"

namespace wl::wayland {

class SeatHost {
public:
    virtual NativeId WindowOf(wl_surface* surface) = 0;
    virtual void Deliver(const NativeEvent& event) = 0;
    // The pointer came over a window: the place to set its cursor.
    virtual void PointerEntered(wl_pointer* pointer, std::uint32_t serial) = 0;
    // A press on a surface of the program that is no window (a title bar the layer draws).
    virtual void FramePressed(wl_surface* surface, int x, int y, wl_seat* seat,
                              std::uint32_t serial) = 0;
    virtual std::int64_t NowMs() = 0;

protected:
    ~SeatHost() = default;
};

inline void DestroyXkbContext(xkb_context* context) {
    xkb_context_unref(context);
}
inline void DestroyXkbKeymap(xkb_keymap* keymap) {
    xkb_keymap_unref(keymap);
}
inline void DestroyXkbState(xkb_state* state) {
    xkb_state_unref(state);
}

class SeatInput {
public:
    SeatInput(SeatHost& host, wl_seat* seat, std::uint32_t name, std::uint32_t version);
    SeatInput(const SeatInput&) = delete;
    SeatInput& operator=(const SeatInput&) = delete;
    ~SeatInput();

    std::uint32_t Name() const { return name; }
    wl_seat* Get() const { return seat; }
    // The serial of the last press or key, which a popup's grab needs; nothing before one.
    std::optional<std::uint32_t> LastInputSerial() const { return lastSerial; }
    // When the held key repeats next, and the repeat itself when it is due.
    std::optional<std::int64_t> NextRepeat() const { return repeat.NextDue(); }
    void RepeatIfDue(std::int64_t nowMs);
    // The window was destroyed: events no longer name it.
    void Forget(NativeId window);

private:
    static const wl_seat_listener kSeatListener;
    static const wl_pointer_listener kPointerListener;
    static const wl_keyboard_listener kKeyboardListener;

    void Capabilities(std::uint32_t capabilities);
    void ReleasePointer();
    void ReleaseKeyboard();
    void Keymap(std::uint32_t format, int fd, std::uint32_t size);
    // The keymap is compiled when the first key comes, not at start-up: no first picture waits
    // for it.
    bool KeymapReady();
    void Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                   std::uint32_t group);
    void Key(std::uint32_t time, std::uint32_t key, bool pressed, bool repeated);
    void PointerEvent(NativeEvent::Type type, std::uint32_t time);
    void LoseKeyboardFocus();

    SeatHost& host;
    wl_seat* seat;
    std::uint32_t name;
    std::uint32_t version;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    Owned<xkb_context, DestroyXkbContext> context;
    Owned<xkb_keymap, DestroyXkbKeymap> keymap;
    Owned<xkb_state, DestroyXkbState> state;
    int pendingKeymapFd = -1; // the compositor's keymap, not yet compiled
    std::uint32_t pendingKeymapSize = 0;
    std::uint32_t modifierMasks[4] = {0, 0, 0, 0}; // depressed, latched, locked, group
    KeyRepeat repeat;
    std::int64_t keyTimeOffset = 0; // event time minus our clock, for the repeats' times
    std::set<std::uint32_t> keysDown;
    std::optional<std::uint32_t> lastSerial;
    NativeId pointerWindow = 0;
    wl_surface* pointerSurface = nullptr;
    NativeId keyboardWindow = 0;
    int pointerX = 0;
    int pointerY = 0;
};

} // namespace wl::wayland
