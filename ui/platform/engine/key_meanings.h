// What a key means to the program: its virtual-key code and the character it types. One table for
// both backends: X11 and xkbcommon give a key the same keysym numbers.
#pragma once

#include <cstdint>

#include "ui/platform/basic_types.h"

namespace wl {

struct KeyMeaning {
    WPARAM vk = 0;
    unsigned char character = 0;
};

// `base` is the key's keysym without modifiers, `typed` the one the event's modifier state picks
// (NumLock, Shift), `text` what the key types in that state. Keypad keys are named by what they
// type, since NumLock turns them from navigation keys into digits; every other key keeps its base
// name whatever the modifiers, so Shift+1 is still the key "1".
KeyMeaning MeaningOfKey(std::uint32_t base, std::uint32_t typed, const char* text, int length);

} // namespace wl
