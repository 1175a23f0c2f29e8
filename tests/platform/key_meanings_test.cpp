// What each key means in each modifier state, as either backend reports it: the key's base keysym,
// the keysym its modifier state picks and the text it types. Keysyms are protocol values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "ui/platform/engine/key_meanings.h"
#include "ui/platform_api.h"

namespace {

constexpr std::uint32_t kKpEnter = 0xff8d;
constexpr std::uint32_t kKpHome = 0xff95;
constexpr std::uint32_t kKpLeft = 0xff96;
constexpr std::uint32_t kKpEnd = 0xff9c;
constexpr std::uint32_t kKpDelete = 0xff9f;
constexpr std::uint32_t kKpDecimal = 0xffae;
constexpr std::uint32_t kKp0 = 0xffb0;
constexpr std::uint32_t kKp1 = 0xffb1;
constexpr std::uint32_t kKp4 = 0xffb4;
constexpr std::uint32_t kKp7 = 0xffb7;
constexpr std::uint32_t kKpInsert = 0xff9e;
constexpr std::uint32_t kReturn = 0xff0d;
constexpr std::uint32_t kTab = 0xff09;
constexpr std::uint32_t kLeftTab = 0xfe20;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kExclam = 0x21;
constexpr std::uint32_t kDigit1 = 0x31;
constexpr std::uint32_t kLowerA = 0x61;
constexpr std::uint32_t kUpperA = 0x41;
constexpr std::uint32_t kEnd = 0xff57;
constexpr std::uint32_t kF4 = 0xffc1;
constexpr std::uint32_t kNone = 0;

struct KeyCase {
    const char* name;
    std::uint32_t base;
    std::uint32_t typed;
    const char* text;
    WPARAM vk;
    unsigned char character;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesTheKeyCodeAndCharacter) {
    const KeyCase& c = GetParam();
    const wl::KeyMeaning meaning =
        wl::MeaningOfKey(c.base, c.typed, c.text, static_cast<int>(std::strlen(c.text)));
    EXPECT_EQ(meaning.vk, c.vk);
    EXPECT_EQ(meaning.character, c.character);
}

INSTANTIATE_TEST_SUITE_P(
    ModifierStates, KeyTable,
    ::testing::Values(
        // NumLock on: keypad keys are digits, as the numeric-pad codes.
        KeyCase{"kp1_numlock", kKpEnd, kKp1, "1", 0x61, '1'},
        KeyCase{"kp4_numlock", kKpLeft, kKp4, "4", 0x64, '4'},
        KeyCase{"kp0_numlock", kKpInsert, kKp0, "0", 0x60, '0'},
        KeyCase{"kp_decimal_numlock", kKpDelete, kKpDecimal, ".", 0x6E, '.'},
        // NumLock off, or NumLock with Shift: the navigation keys, typing nothing.
        KeyCase{"kp1_plain", kKpEnd, kKpEnd, "", VK_END, 0},
        KeyCase{"kp4_plain", kKpLeft, kKpLeft, "", VK_LEFT, 0},
        KeyCase{"kp7_numlock_shift", kKpHome, kKpHome, "", VK_HOME, 0},
        KeyCase{"kp_delete_plain", kKpDelete, kKpDelete, "", VK_DELETE, 0},
        // Keypad Enter is Enter in every state.
        KeyCase{"kp_enter", kKpEnter, kKpEnter, "\r", VK_RETURN, '\r'},
        KeyCase{"return", kReturn, kReturn, "\r", VK_RETURN, '\r'},
        // Other keys keep their base code whatever the modifiers choose.
        KeyCase{"digit1", kDigit1, kDigit1, "1", '1', '1'},
        KeyCase{"shift_digit1", kDigit1, kExclam, "!", '1', '!'},
        KeyCase{"letter_a", kLowerA, kLowerA, "a", 'A', 'a'},
        KeyCase{"shift_letter_a", kLowerA, kUpperA, "A", 'A', 'A'},
        KeyCase{"shift_tab", kTab, kLeftTab, "", VK_TAB, 0},
        KeyCase{"space", kSpace, kSpace, " ", VK_SPACE, ' '},
        KeyCase{"end", kEnd, kEnd, "", VK_END, 0}, KeyCase{"f4", kF4, kF4, "", VK_F4, 0},
        KeyCase{"unknown", kNone, kNone, "", 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.name); });

} // namespace
