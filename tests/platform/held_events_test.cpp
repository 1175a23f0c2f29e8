// Native events held for the program under the engine's bound: merged where they may be,
// bounded whatever comes, and never a button or a close request lost.
#include <gtest/gtest.h>

#include <vector>

#include "ui/platform/engine/held_events.h"
#include "ui/platform_api.h"

namespace {

using wl::HeldEvents;
using wl::NativeEvent;
using Type = NativeEvent::Type;

constexpr std::size_t kLimit = wl::InputBound::kLimit;

NativeEvent Event(Type type, wl::NativeId window = 1, int x = 0, int y = 0) {
    NativeEvent event;
    event.type = type;
    event.window = window;
    event.x = x;
    event.y = y;
    return event;
}

NativeEvent Exposure(wl::NativeId window, RECT area) {
    NativeEvent event = Event(Type::Exposure, window);
    event.area = area;
    return event;
}

std::vector<NativeEvent> TakeAll(HeldEvents& held) {
    std::vector<NativeEvent> taken;
    NativeEvent event;
    while (held.Take(event)) {
        taken.push_back(event);
    }
    return taken;
}

std::vector<Type> TypesOf(const std::vector<NativeEvent>& events) {
    std::vector<Type> types;
    for (const NativeEvent& event : events) {
        types.push_back(event.type);
    }
    return types;
}

TEST(HeldEventsTest, MergesWhatASecondCopyWouldNotChange) {
    HeldEvents held;
    held.Push(Event(Type::Motion, 1, 1, 1));
    held.Push(Event(Type::KeyDown));
    held.Push(Exposure(1, RECT{0, 0, 10, 10}));
    held.Push(Event(Type::CloseRequest));
    held.Push(Event(Type::Motion, 1, 5, 6));
    held.Push(Exposure(1, RECT{20, 5, 30, 40}));
    held.Push(Exposure(2, RECT{1, 1, 2, 2}));
    held.Push(Event(Type::CloseRequest));
    held.Push(Event(Type::Moved, 1, 3, 3));
    held.Push(Event(Type::Moved, 1, 7, 8));
    held.Push(Event(Type::QuitRequest, 0));
    held.Push(Event(Type::QuitRequest, 0));

    const std::vector<NativeEvent> taken = TakeAll(held);
    ASSERT_EQ(TypesOf(taken),
              (std::vector<Type>{Type::Motion, Type::KeyDown, Type::Exposure, Type::CloseRequest,
                                 Type::Exposure, Type::Moved, Type::QuitRequest}));
    EXPECT_EQ(taken[0].x, 5) << "the held motion takes the newest position";
    EXPECT_EQ(taken[0].y, 6);
    EXPECT_EQ(taken[2].area.left, 0);
    EXPECT_EQ(taken[2].area.top, 0);
    EXPECT_EQ(taken[2].area.right, 30) << "the union of the exposed areas";
    EXPECT_EQ(taken[2].area.bottom, 40);
    EXPECT_EQ(taken[4].window, 2u) << "another window's exposure is its own";
    EXPECT_EQ(taken[5].x, 7);
    EXPECT_TRUE(held.Empty());
}

TEST(HeldEventsTest, AFloodOfKeysAndMotionStaysWithinTheLimit) {
    HeldEvents held;
    for (std::size_t i = 0; i < 20 * kLimit; ++i) {
        held.Push(Event(Type::KeyDown, 1, static_cast<int>(i)));
        held.Push(Event(Type::Motion, 1, static_cast<int>(i)));
    }
    EXPECT_EQ(held.Count(), kLimit + 1) << "the keys up to the bound, and one motion";
    EXPECT_LE(held.Slots(), kLimit + 1);
    const std::vector<NativeEvent> taken = TakeAll(held);
    // The first keys are kept in order; what came when there was no room was dropped.
    ASSERT_EQ(taken.size(), kLimit + 1);
    EXPECT_EQ(taken[0].type, Type::KeyDown);
    EXPECT_EQ(taken[0].x, 0);
    EXPECT_EQ(taken[1].type, Type::Motion);
    EXPECT_EQ(taken[1].x, static_cast<int>(20 * kLimit - 1)) << "the newest position";
    EXPECT_EQ(taken.back().x, static_cast<int>(kLimit - 1));
}

TEST(HeldEventsTest, ButtonsAndCloseRequestsAreNeverDropped) {
    HeldEvents held;
    for (std::size_t i = 0; i < kLimit; ++i) {
        held.Push(Event(Type::KeyDown, 1, static_cast<int>(i)));
    }
    // At the bound: what may not be dropped is held beyond it, what may is not.
    for (int i = 0; i < 10; ++i) {
        held.Push(Event(i % 2 == 0 ? Type::ButtonDown : Type::ButtonUp, 1, i));
    }
    held.Push(Event(Type::CloseRequest));
    held.Push(Event(Type::KeyDown, 1, -1));          // no room for it
    NativeEvent altF4 = Event(Type::KeyDown, 1, -2); // the close request without a manager
    altF4.vk = VK_F4;
    altF4.alt = true;
    held.Push(altF4);

    const std::vector<NativeEvent> taken = TakeAll(held);
    std::vector<int> buttons;
    std::size_t keys = 0;
    int closes = 0;
    int altF4s = 0;
    for (const NativeEvent& event : taken) {
        if (event.type == Type::ButtonDown || event.type == Type::ButtonUp) {
            buttons.push_back(event.x);
        } else if (event.type == Type::KeyDown && event.vk == VK_F4) {
            ++altF4s;
        } else if (event.type == Type::KeyDown) {
            ++keys;
            EXPECT_NE(event.x, -1);
        } else if (event.type == Type::CloseRequest) {
            ++closes;
        }
    }
    EXPECT_EQ(buttons, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(altF4s, 1);
    EXPECT_EQ(keys, kLimit);
}

// A key's release follows its press at the bound: dropped with it, so that the program never
// sees the release of a press it did not get, and held with it, so that no key it got stays down.
TEST(HeldEventsTest, AKeysReleaseFollowsItsPress) {
    HeldEvents held;
    NativeEvent press = Event(Type::KeyDown, 1);
    press.vk = 'A';
    NativeEvent release = press;
    release.type = Type::KeyUp;
    held.Push(press);
    for (std::size_t i = 1; i < kLimit; ++i) {
        held.Push(Event(Type::KeyDown, 1, static_cast<int>(i)));
    }
    NativeEvent other = press;
    other.vk = 'B';
    held.Push(other); // dropped: the bound is reached
    held.Push(release);
    other.type = Type::KeyUp;
    held.Push(other);
    std::vector<NativeEvent> taken = TakeAll(held);
    ASSERT_EQ(taken.size(), kLimit + 1);
    EXPECT_EQ(taken.front().vk, static_cast<WPARAM>('A'));
    EXPECT_EQ(taken.back().type, Type::KeyUp) << "A's release, beyond the bound";
    EXPECT_EQ(taken.back().vk, static_cast<WPARAM>('A'));

    // B's release went with its press; a new press of B owns its own.
    other.type = Type::KeyDown;
    held.Push(other);
    other.type = Type::KeyUp;
    held.Push(other);
    taken = TakeAll(held);
    ASSERT_EQ(TypesOf(taken), (std::vector<Type>{Type::KeyDown, Type::KeyUp}));

    // A held key whose repeats are dropped at the bound: the press came through, so does the
    // release (the program would see the key down for ever otherwise).
    held.Push(press);
    for (std::size_t i = 1; i < kLimit; ++i) {
        held.Push(Event(Type::KeyDown, 1, static_cast<int>(i)));
    }
    held.Push(press); // a repeat, dropped
    held.Push(release);
    taken = TakeAll(held);
    ASSERT_EQ(taken.size(), kLimit + 1);
    EXPECT_EQ(taken.back().type, Type::KeyUp) << "the release of a press that came through";
    EXPECT_EQ(taken.back().vk, static_cast<WPARAM>('A'));
}

TEST(HeldEventsTest, FullOnlyOfButtons) {
    HeldEvents held;
    for (std::size_t i = 0; i + 1 < kLimit; ++i) {
        held.Push(Event(Type::ButtonDown));
    }
    EXPECT_FALSE(held.Full());
    held.Push(Event(Type::ButtonUp));
    EXPECT_TRUE(held.Full()) << "the caller must stop reading";
    NativeEvent event;
    ASSERT_TRUE(held.Take(event));
    EXPECT_FALSE(held.Full());
}

TEST(HeldEventsTest, ForgetDropsOneWindowsEventsAndItsMerges) {
    HeldEvents held;
    held.Push(Exposure(1, RECT{0, 0, 5, 5}));
    held.Push(Event(Type::ButtonDown, 2));
    held.Push(Event(Type::CloseRequest, 1));
    held.Push(Event(Type::Motion, 1));
    held.Forget(1);
    held.Push(Exposure(1, RECT{0, 0, 1, 1})); // held anew, not merged into a forgotten one

    const std::vector<NativeEvent> taken = TakeAll(held);
    ASSERT_EQ(TypesOf(taken), (std::vector<Type>{Type::ButtonDown, Type::Exposure}));
    EXPECT_EQ(taken[1].area.right, 1);
}

TEST(HeldEventsTest, SlotsStayBoundedOverManyPauses) {
    HeldEvents held;
    NativeEvent event;
    for (int round = 0; round < 50; ++round) {
        // As the backend reads: not while only buttons fill it.
        for (std::size_t i = 0; i < 2 * kLimit && !held.Full(); ++i) {
            held.Push(Event(i % 3 == 0 ? Type::ButtonDown : Type::KeyDown));
        }
        held.Push(Event(Type::Motion));
        for (std::size_t i = 0; i < kLimit / 2 && held.Take(event); ++i) {
        }
        EXPECT_LE(held.Slots(), 3 * kLimit) << "round " << round;
    }
    TakeAll(held);
    EXPECT_TRUE(held.Empty());
    EXPECT_EQ(held.Slots(), 0u);
}

} // namespace
