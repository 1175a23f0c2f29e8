/*
 * Translates X keysyms into the virtual-key codes and characters the rest of the program works
 * with. MeaningOfKey picks which of its two keysyms counts, and VirtualKeyOf maps that one by
 * range first and then by table.
 */
#include "ui/platform/x11/key_translation.h"

#include <X11/keysym.h>

#include "ui/platform/facade.h"

namespace wl {

namespace {

// Codes the program never names but the keypad produces.
constexpr WPARAM kClear = 0x0C;
constexpr WPARAM kPrior = 0x21;
constexpr WPARAM kNext = 0x22;
constexpr WPARAM kInsert = 0x2D;
constexpr WPARAM kNumpad0 = 0x60;
constexpr WPARAM kMultiply = 0x6A;
constexpr WPARAM kAdd = 0x6B;
constexpr WPARAM kSubtract = 0x6D;
constexpr WPARAM kDecimal = 0x6E;
constexpr WPARAM kDivide = 0x6F;

bool IsKeypad(std::uint32_t sym) {
    return sym >= XK_KP_Space && sym <= XK_KP_Equal;
}

// Gives 0 for a keysym without a mapping. Letters in either case give the capital's code: XK_c
// becomes 'A' + 2, which is 'C'.
WPARAM VirtualKeyOf(std::uint32_t sym) {
    if (sym >= XK_a && sym <= XK_z) {
        return static_cast<WPARAM>('A' + (sym - XK_a));
    }
    // Keysyms for these letters and digits equal their ASCII codes, which are also the virtual-key
    // codes.
    if ((sym >= XK_A && sym <= XK_Z) || (sym >= XK_0 && sym <= XK_9)) {
        return static_cast<WPARAM>(sym);
    }
    // XK_KP_7 gives 0x60 + 7 = 0x67.
    if (sym >= XK_KP_0 && sym <= XK_KP_9) {
        return kNumpad0 + (sym - XK_KP_0);
    }
    switch (sym) {
    case XK_BackSpace:
        return VK_BACK;
    case XK_Tab:
    // X commonly reports Shift+Tab as this separate keysym.
    case XK_ISO_Left_Tab:
        return VK_TAB;
    case XK_Return:
    case XK_KP_Enter:
        return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R:
        return VK_SHIFT;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return VK_MENU;
    case XK_Escape:
        return VK_ESCAPE;
    case XK_space:
    case XK_KP_Space:
        return VK_SPACE;
    case XK_End:
    case XK_KP_End:
        return VK_END;
    case XK_Home:
    case XK_KP_Home:
        return VK_HOME;
    case XK_Left:
    case XK_KP_Left:
        return VK_LEFT;
    case XK_Up:
    case XK_KP_Up:
        return VK_UP;
    case XK_Right:
    case XK_KP_Right:
        return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down:
        return VK_DOWN;
    case XK_Prior:
    case XK_KP_Prior:
        return kPrior;
    case XK_Next:
    case XK_KP_Next:
        return kNext;
    case XK_Insert:
    case XK_KP_Insert:
        return kInsert;
    case XK_Delete:
    case XK_KP_Delete:
        return VK_DELETE;
    // The middle keypad key, 5, when Num Lock is off.
    case XK_KP_Begin:
        return kClear;
    case XK_KP_Multiply:
        return kMultiply;
    case XK_KP_Add:
        return kAdd;
    case XK_KP_Subtract:
        return kSubtract;
    case XK_KP_Decimal:
        return kDecimal;
    case XK_KP_Divide:
        return kDivide;
    case XK_F4:
        return VK_F4;
    default:
        return 0;
    }
}

} // namespace

// On the keypad the typed keysym decides, so one key can give 0x67 for XK_KP_7 or VK_HOME for
// XK_KP_Home. Elsewhere base decides, whatever was typed.
KeyMeaning MeaningOfKey(std::uint32_t base, std::uint32_t typed, const char* text, int length) {
    KeyMeaning meaning;
    meaning.vk = VirtualKeyOf(IsKeypad(base) ? typed : base);
    // Text of any other length leaves the character at its default. The unsigned cast keeps bytes
    // above 0x7F positive, so 0xE9 becomes 233.
    if (length == 1) {
        meaning.character = static_cast<unsigned char>(text[0]);
    }
    return meaning;
}

} // namespace wl
