/*
 * Turns what one seat's pointer and keyboard report into native events for the host. The listeners
 * get the SeatInput as their data pointer and either update its state or pass the event to a
 * member. A new keymap is only stored when it arrives; the next key compiles it, with the modifier
 * masks kept until then. Presses, releases and timed repeats all go through Key, which also arms
 * and stops the repeat. Repeats come only if RepeatIfDue is called once the time from NextRepeat
 * is reached.
 */
#include "ui/platform/wayland/seat_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/platform/engine/key_meanings.h"

namespace wl::wayland {

namespace {

constexpr std::uint32_t kLeftButton = 0x110; // BTN_LEFT of the kernel's input codes
constexpr std::uint32_t kBoundVersion = 5;

// The pointer is the `this` that the listeners were added with, so a SeatInput must stay at one
// address while its proxies live.
SeatInput& Of(void* data) {
    return *static_cast<SeatInput*>(data);
}

// Floor, not a plain cast, which rounds towards zero: -0.5 becomes -1 and stays outside the
// surface, where a cast would give 0.
int Coordinate(wl_fixed_t value) {
    return static_cast<int>(std::floor(wl_fixed_to_double(value)));
}

} // namespace

// Listeners name every event of the versions bound: libwayland calls what it finds.
const wl_seat_listener SeatInput::kSeatListener = {
    .capabilities = [](void* data, wl_seat*,
                       std::uint32_t capabilities) { Of(data).Capabilities(capabilities); },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener SeatInput::kPointerListener = {
    .enter =
        [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            SeatInput& self = Of(data);
            self.pointerSurface = surface;
            self.pointerWindow = self.host.WindowOf(surface);
            self.pointerX = Coordinate(x);
            self.pointerY = Coordinate(y);
            self.host.PointerEntered(pointer, serial);
            // An enter event carries no time, so this motion goes out with time 0.
            self.PointerEvent(NativeEvent::Type::Motion, 0);
        },
    .leave =
        [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
            Of(data).pointerWindow = 0;
            Of(data).pointerSurface = nullptr;
        },
    .motion =
        [](void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
            SeatInput& self = Of(data);
            self.pointerX = Coordinate(x);
            self.pointerY = Coordinate(y);
            self.PointerEvent(NativeEvent::Type::Motion, time);
        },
    .button =
        [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
           std::uint32_t state) {
            if (button != kLeftButton) {
                return;
            }
            SeatInput& self = Of(data);
            const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
            if (pressed) {
                self.lastSerial = serial;
                // On a surface that is no window the host alone gets the press. PointerEvent drops
                // the matching release for as long as pointerWindow is 0.
                if (self.pointerWindow == 0 && self.pointerSurface != nullptr) {
                    self.host.FramePressed(self.pointerSurface, self.pointerX, self.pointerY,
                                           self.seat, serial);
                    return;
                }
            }
            self.PointerEvent(pressed ? NativeEvent::Type::ButtonDown : NativeEvent::Type::ButtonUp,
                              time);
        },
    .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const wl_keyboard_listener SeatInput::kKeyboardListener = {
    .keymap = [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                 std::uint32_t size) { Of(data).Keymap(format, fd, size); },
    .enter =
        [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
            // Keys already down when the focus came make no events, as on X11.
            SeatInput& self = Of(data);
            self.keyboardWindow = self.host.WindowOf(surface);
            self.lastSerial = serial;
        },
    .leave = [](void* data, wl_keyboard*, std::uint32_t,
                wl_surface*) { Of(data).LoseKeyboardFocus(); },
    .key =
        [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
           std::uint32_t state) {
            SeatInput& self = Of(data);
            const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
            if (pressed) {
                self.lastSerial = serial;
            }
            // Measured anew at every key event, so repeats can be stamped on the compositor's
            // clock: a key at time 5000 when NowMs gives 2000 makes 3000, and a repeat at 2600 is
            // then stamped 5600.
            self.keyTimeOffset = static_cast<std::int64_t>(time) - self.host.NowMs();
            self.Key(time, key, pressed, false);
        },
    .modifiers = [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                    std::uint32_t latched, std::uint32_t locked,
                    std::uint32_t group) { Of(data).Modifiers(depressed, latched, locked, group); },
    .repeat_info = [](void* data, wl_keyboard*, std::int32_t rate,
                      std::int32_t delay) { Of(data).repeat.Configure(rate, delay); },
};

// The context may come out null; Keymap then turns every keymap away and Key delivers nothing.
SeatInput::SeatInput(SeatHost& seatHost, wl_seat* boundSeat, std::uint32_t globalName,
                     std::uint32_t boundVersion)
    : host(seatHost), seat(boundSeat), name(globalName), version(boundVersion),
      context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    wl_seat_add_listener(seat, &kSeatListener, this);
}

// The devices go before the seat they came from. A keymap that no key ever asked for still has its
// descriptor open, so it is closed here.
SeatInput::~SeatInput() {
    if (pendingKeymapFd >= 0) {
        close(pendingKeymapFd);
    }
    ReleasePointer();
    ReleaseKeyboard();
    // The seat's release request exists from version 5 on; for an older seat only the proxy on
    // this side can be destroyed.
    if (version >= kBoundVersion) {
        wl_seat_release(seat);
    } else {
        wl_seat_destroy(seat);
    }
}

// Each event gives the full set of capabilities, not a change, so a device already held is kept as
// it is. Going from 3 (pointer and keyboard) to 1 (pointer) leaves the pointer alone and releases
// the keyboard.
void SeatInput::Capabilities(std::uint32_t capabilities) {
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (hasPointer && pointer == nullptr) {
        pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer, &kPointerListener, this);
    } else if (!hasPointer) {
        ReleasePointer();
    }
    if (hasKeyboard && keyboard == nullptr) {
        keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard, &kKeyboardListener, this);
    } else if (!hasKeyboard) {
        ReleaseKeyboard();
    }
}

void SeatInput::ReleasePointer() {
    if (pointer == nullptr) {
        return;
    }
    if (version >= WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(pointer);
    } else {
        wl_pointer_destroy(pointer);
    }
    // Back to null, so that Capabilities makes a new pointer when the capability returns and a
    // second release does nothing.
    pointer = nullptr;
    pointerWindow = 0;
    pointerSurface = nullptr;
}

void SeatInput::ReleaseKeyboard() {
    if (keyboard == nullptr) {
        return;
    }
    // Focus is dropped first because no release event can come from a keyboard that is gone, and a
    // held key would go on repeating. The compiled keymap stays.
    LoseKeyboardFocus();
    if (version >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(keyboard);
    } else {
        wl_keyboard_destroy(keyboard);
    }
    keyboard = nullptr;
}

void SeatInput::LoseKeyboardFocus() {
    repeat.Stop();
    // Releases made while another surface has the focus are not seen here. A key left in the set
    // would make its next real press look like a repeat.
    keysDown.clear();
    keyboardWindow = 0;
}

// Compares ids, so forgetting a window that has neither pointer nor keyboard changes nothing. Once
// pointerWindow is 0, motion is dropped until the next enter.
void SeatInput::Forget(NativeId window) {
    if (pointerWindow == window) {
        pointerWindow = 0;
    }
    if (keyboardWindow == window) {
        keyboardWindow = 0;
    }
}

// Owns `fd` from here on: it is either closed at once or kept for KeymapReady. A keymap that
// arrives before the last one was used replaces it uncompiled. Until the new one compiles, an
// older state stays in place.
void SeatInput::Keymap(std::uint32_t format, int fd, std::uint32_t size) {
    if (pendingKeymapFd >= 0) {
        close(pendingKeymapFd);
        pendingKeymapFd = -1;
    }
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || context == nullptr) {
        close(fd);
        return;
    }
    pendingKeymapFd = fd;
    pendingKeymapSize = size;
}

void SeatInput::Modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                          std::uint32_t group) {
    // Kept even when no state exists yet, since modifiers can arrive before the first key has the
    // keymap compiled; KeymapReady applies them then.
    modifierMasks[0] = depressed;
    modifierMasks[1] = latched;
    modifierMasks[2] = locked;
    modifierMasks[3] = group;
    if (state) {
        xkb_state_update_mask(state.get(), depressed, latched, locked, 0, 0, group);
    }
}

// Returns whether there is a state to read keys with. When any step with a new keymap fails, the
// previous keymap and state stay in use, if there were any.
bool SeatInput::KeymapReady() {
    if (pendingKeymapFd < 0) {
        return state != nullptr;
    }
    const int fd = pendingKeymapFd;
    // Cleared before the work starts, so a keymap that fails is tried once and not again at every
    // key.
    pendingKeymapFd = -1;
    // Read no further than the file goes: a page past its end would end the process (SIGBUS).
    struct stat file {};
    const bool sized = fstat(fd, &file) == 0 && file.st_size > 0;
    // If 70000 bytes are announced but the file has 65536, only 65536 are mapped. A failed fstat
    // or an empty file gives 0, which skips mmap, as it refuses an empty length.
    const std::size_t size =
        sized ? std::min<std::size_t>(pendingKeymapSize, static_cast<std::size_t>(file.st_size))
              : 0;
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // The mapping outlives the descriptor, so one close here serves every path below.
    close(fd);
    if (text == MAP_FAILED) {
        return state != nullptr;
    }
    const char* chars = static_cast<const char*>(text);
    // The announced size may count a terminating NUL; strnlen leaves it out and never reads past
    // the mapping if there is none.
    Owned<xkb_keymap, DestroyXkbKeymap> made(
        xkb_keymap_new_from_buffer(context.get(), chars, strnlen(chars, size),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
    if (made == nullptr) {
        return state != nullptr;
    }
    Owned<xkb_state, DestroyXkbState> madeState(xkb_state_new(made.get()));
    if (madeState == nullptr) {
        return state != nullptr;
    }
    // Replaced only once both are made, so the state always belongs to the keymap beside it.
    state = std::move(madeState);
    keymap = std::move(made);
    xkb_state_update_mask(state.get(), modifierMasks[0], modifierMasks[1], modifierMasks[2], 0, 0,
                          modifierMasks[3]);
    return true;
}

// Modifiers are read afresh on each call, repeats included: with `a` held, pressing Shift turns
// the following repeats into `A`.
void SeatInput::Key(std::uint32_t time, std::uint32_t key, bool pressed, bool repeated) {
    if (!KeymapReady()) {
        return;
    }
    const xkb_keycode_t code = key + 8; // evdev codes are X key codes less 8
    const xkb_keysym_t* baseSyms = nullptr;
    // Level 0 of the layout in force is the key without Shift: for Shift+A, `base` is `a` while
    // `typed` is `A`. A key with no symbol there gives 0.
    const int baseCount = xkb_keymap_key_get_syms_by_level(
        keymap.get(), code, xkb_state_key_get_layout(state.get(), code), 0, &baseSyms);
    const std::uint32_t base = baseCount > 0 ? baseSyms[0] : 0;
    const std::uint32_t typed = xkb_state_key_get_one_sym(state.get(), code);
    // The program's text is Latin-1, as an X server's lookup gives it.
    const std::uint32_t character = xkb_state_key_get_utf32(state.get(), code);
    char text[1] = {static_cast<char>(character)};
    // U+00E9 fits and gives length 1; U+20AC does not, so its cut-off byte is passed with length
    // 0. A key that types nothing gives 0 too.
    const int length = character > 0 && character < 0x100 ? 1 : 0;
    const KeyMeaning meaning = MeaningOfKey(base, typed, text, length);

    NativeEvent event;
    event.window = keyboardWindow;
    if (pressed) {
        event.type = NativeEvent::Type::KeyDown;
        // The insert fails if the key is already down, so a second press without a release between
        // them also counts as a repeat.
        event.repeat = repeated || !keysDown.insert(key).second;
        // A timed repeat must not arm the key again: that would put back the full delay, and with
        // the defaults repeats would come 600 ms apart instead of 40.
        if (!repeated) {
            repeat.Press(key, xkb_keymap_key_repeats(keymap.get(), code) != 0, host.NowMs());
        }
    } else {
        event.type = NativeEvent::Type::KeyUp;
        keysDown.erase(key);
        repeat.Release(key);
    }
    event.vk = meaning.vk;
    event.character = meaning.character;
    event.alt =
        xkb_state_mod_name_is_active(state.get(), XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
    event.shift =
        xkb_state_mod_name_is_active(state.get(), XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
    event.time = static_cast<DWORD>(time);
    // A key with neither meaning is not delivered, but its effect on keysDown and the repeat above
    // still holds.
    if (event.vk != 0 || event.character != 0) {
        host.Deliver(event);
    }
}

// `nowMs` must be on the host's NowMs clock, from which the due time was set. At most one repeat
// goes out per call.
void SeatInput::RepeatIfDue(std::int64_t nowMs) {
    if (const auto key = repeat.Take(nowMs)) {
        Key(static_cast<std::uint32_t>(nowMs + keyTimeOffset), *key, true, true);
    }
}

void SeatInput::PointerEvent(NativeEvent::Type type, std::uint32_t time) {
    if (pointerWindow == 0) {
        return;
    }
    NativeEvent event;
    event.type = type;
    event.window = pointerWindow;
    event.x = pointerX;
    event.y = pointerY;
    event.time = static_cast<DWORD>(time);
    host.Deliver(event);
}

} // namespace wl::wayland
