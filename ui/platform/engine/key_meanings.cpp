/*
 * Finds a key's virtual-key code and its character independently of each other, without any state.
 * The code comes from one of two keysyms: letters and digits are computed from their ranges, the
 * rest goes through a switch. The character comes from the typed text alone, so a key with no code
 * here can still carry one.
 */
#include "ui/platform/engine/key_meanings.h"

#include "ui/platform/facade.h"

namespace wl {

namespace {

// Keysyms as both X11 and xkbcommon number them (one protocol value each), named as the
// keyboard calls them.
namespace keysym {
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kDigit0 = 0x30;
constexpr std::uint32_t kDigit9 = 0x39;
constexpr std::uint32_t kUpperA = 0x41;
constexpr std::uint32_t kUpperZ = 0x5a;
constexpr std::uint32_t kLowerA = 0x61;
constexpr std::uint32_t kLowerZ = 0x7a;
// What X11 keymaps usually give for Shift+Tab; it becomes plain VK_TAB below.
constexpr std::uint32_t kLeftTab = 0xfe20;
constexpr std::uint32_t kBackSpace = 0xff08;
constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kReturn = 0xff0d;
constexpr std::uint32_t kEscape = 0xff1b;
constexpr std::uint32_t kHome = 0xff50;
constexpr std::uint32_t kLeft = 0xff51;
constexpr std::uint32_t kUp = 0xff52;
constexpr std::uint32_t kRight = 0xff53;
constexpr std::uint32_t kDown = 0xff54;
constexpr std::uint32_t kPrior = 0xff55;
constexpr std::uint32_t kNext = 0xff56;
constexpr std::uint32_t kEnd = 0xff57;
constexpr std::uint32_t kInsert = 0xff63;
// Together with kKpEqual this bounds the range that IsKeypad tests.
constexpr std::uint32_t kKpSpace = 0xff80;
constexpr std::uint32_t kKpEnter = 0xff8d;
constexpr std::uint32_t kKpHome = 0xff95;
constexpr std::uint32_t kKpLeft = 0xff96;
constexpr std::uint32_t kKpUp = 0xff97;
constexpr std::uint32_t kKpRight = 0xff98;
constexpr std::uint32_t kKpDown = 0xff99;
constexpr std::uint32_t kKpPrior = 0xff9a;
constexpr std::uint32_t kKpNext = 0xff9b;
constexpr std::uint32_t kKpEnd = 0xff9c;
// Keypad 5 while NumLock is off.
constexpr std::uint32_t kKpBegin = 0xff9d;
constexpr std::uint32_t kKpInsert = 0xff9e;
constexpr std::uint32_t kKpDelete = 0xff9f;
constexpr std::uint32_t kKpMultiply = 0xffaa;
constexpr std::uint32_t kKpAdd = 0xffab;
constexpr std::uint32_t kKpSubtract = 0xffad;
constexpr std::uint32_t kKpDecimal = 0xffae;
constexpr std::uint32_t kKpDivide = 0xffaf;
constexpr std::uint32_t kKp0 = 0xffb0;
constexpr std::uint32_t kKp9 = 0xffb9;
constexpr std::uint32_t kKpEqual = 0xffbd;
constexpr std::uint32_t kF4 = 0xffc1;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint32_t kShiftR = 0xffe2;
constexpr std::uint32_t kMetaL = 0xffe7;
constexpr std::uint32_t kMetaR = 0xffe8;
constexpr std::uint32_t kAltL = 0xffe9;
constexpr std::uint32_t kAltR = 0xffea;
constexpr std::uint32_t kDelete = 0xffff;
} // namespace keysym

// Codes the program never names but the keypad produces.
constexpr WPARAM kClear = 0x0C;
// Prior and next are Page Up and Page Down.
constexpr WPARAM kPrior = 0x21;
constexpr WPARAM kNext = 0x22;
constexpr WPARAM kInsert = 0x2D;
// First of ten consecutive codes, 0x60 to 0x69, one for each keypad digit.
constexpr WPARAM kNumpad0 = 0x60;
constexpr WPARAM kMultiply = 0x6A;
constexpr WPARAM kAdd = 0x6B;
constexpr WPARAM kSubtract = 0x6D;
constexpr WPARAM kDecimal = 0x6E;
constexpr WPARAM kDivide = 0x6F;

// Both ends belong to the range, 0xff80 to 0xffbd; kF4 at 0xffc1 lies just beyond it and keeps its
// base name.
bool IsKeypad(std::uint32_t sym) {
    return sym >= keysym::kKpSpace && sym <= keysym::kKpEqual;
}

WPARAM VirtualKeyOf(std::uint32_t sym) {
    if (sym >= keysym::kLowerA && sym <= keysym::kLowerZ) {
        // Letter keys have one code, that of the capital: 'd' is 0x64, three past 'a', and gives
        // 'A' + 3 = 0x44.
        return static_cast<WPARAM>('A' + (sym - keysym::kLowerA));
    }
    if ((sym >= keysym::kUpperA && sym <= keysym::kUpperZ) ||
        (sym >= keysym::kDigit0 && sym <= keysym::kDigit9)) {
        // Capitals and digits have the same number as keysym and as virtual key.
        return static_cast<WPARAM>(sym);
    }
    if (sym >= keysym::kKp0 && sym <= keysym::kKp9) {
        // Keypad 7 is 0xffb7, seven past kKp0, and gives 0x67.
        return kNumpad0 + (sym - keysym::kKp0);
    }
    switch (sym) {
    case keysym::kBackSpace:
        return VK_BACK;
    case keysym::kTab:
    case keysym::kLeftTab:
        return VK_TAB;
    case keysym::kReturn:
    case keysym::kKpEnter:
        return VK_RETURN;
    case keysym::kShiftL:
    case keysym::kShiftR:
        return VK_SHIFT;
    case keysym::kAltL:
    case keysym::kAltR:
    // Meta counts as Alt, so KeyEvent posts it as a system key as well.
    case keysym::kMetaL:
    case keysym::kMetaR:
        return VK_MENU;
    case keysym::kEscape:
        return VK_ESCAPE;
    case keysym::kSpace:
    case keysym::kKpSpace:
        return VK_SPACE;
    case keysym::kEnd:
    case keysym::kKpEnd:
        return VK_END;
    case keysym::kHome:
    case keysym::kKpHome:
        return VK_HOME;
    case keysym::kLeft:
    case keysym::kKpLeft:
        return VK_LEFT;
    case keysym::kUp:
    case keysym::kKpUp:
        return VK_UP;
    case keysym::kRight:
    case keysym::kKpRight:
        return VK_RIGHT;
    case keysym::kDown:
    case keysym::kKpDown:
        return VK_DOWN;
    case keysym::kPrior:
    case keysym::kKpPrior:
        return kPrior;
    case keysym::kNext:
    case keysym::kKpNext:
        return kNext;
    case keysym::kInsert:
    case keysym::kKpInsert:
        return kInsert;
    case keysym::kDelete:
    case keysym::kKpDelete:
        return VK_DELETE;
    case keysym::kKpBegin:
        return kClear;
    case keysym::kKpMultiply:
        return kMultiply;
    case keysym::kKpAdd:
        return kAdd;
    case keysym::kKpSubtract:
        return kSubtract;
    case keysym::kKpDecimal:
        return kDecimal;
    case keysym::kKpDivide:
        return kDivide;
    // ArrivalOf and AsksToEndTheProgram recognise Alt+F4 by this code; without the case it would
    // be an unknown key.
    case keysym::kF4:
        return VK_F4;
    default:
        // No code for this key; KeyMeaning's own default is 0 too.
        return 0;
    }
}

} // namespace

KeyMeaning MeaningOfKey(std::uint32_t base, std::uint32_t typed, const char* text, int length) {
    KeyMeaning meaning;
    // With NumLock on, keypad 7 types 0xffb7 and becomes 0x67; with it off, it types 0xff95 and
    // becomes VK_HOME. The test looks at the base, so only a keypad key is ever named by what it
    // types.
    meaning.vk = VirtualKeyOf(IsKeypad(base) ? typed : base);
    // A character is a single byte: empty or longer text leaves it 0, and TranslateMessage then
    // makes no WM_CHAR.
    if (length == 1) {
        meaning.character = static_cast<unsigned char>(text[0]);
    }
    return meaning;
}

} // namespace wl
