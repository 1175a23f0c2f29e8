// The bound as a backend with a queue of its own uses it (the X11 backend, on Xlib's queue): it
// names the waiting event a merged one goes into, and frees the kind once that one is taken.
#include <gtest/gtest.h>

#include "ui/platform/engine/input_bound.h"

namespace {

using wl::Arrival;
using wl::InputBound;
using Kind = Arrival::Kind;
using Verdict = InputBound::Verdict;

TEST(InputBoundTest, AMergedEventGoesIntoTheOneWaitingOfItsKindUntilThatIsTaken) {
    InputBound bound;
    const Arrival motion{Kind::Merged, 7, 1};
    const Arrival otherWindow{Kind::Merged, 8, 1};
    const Arrival property{Kind::Merged, 7, 2};
    std::uint64_t into = 0;
    EXPECT_EQ(bound.Admit(motion, 10, into), Verdict::Queue);
    EXPECT_EQ(bound.Admit(otherWindow, 11, into), Verdict::Queue);
    EXPECT_EQ(bound.Admit(property, 12, into), Verdict::Queue);
    EXPECT_EQ(bound.Admit(motion, 13, into), Verdict::Merge);
    EXPECT_EQ(into, 10u);
    EXPECT_EQ(bound.Admit(property, 14, into), Verdict::Merge);
    EXPECT_EQ(into, 12u);
    EXPECT_EQ(bound.Waiting(), 0u) << "merged events are bounded by their kinds, not counted";

    EXPECT_EQ(bound.Taken(motion), 10u);
    EXPECT_EQ(bound.Admit(motion, 15, into), Verdict::Queue) << "none of its kind waits now";
    EXPECT_EQ(bound.Taken(motion), 15u);
    EXPECT_EQ(bound.Taken(Arrival{Kind::Counted, 7, 0}), 0u);
}

TEST(InputBoundTest, CountedEventsStopAtTheBoundKeptOnesNever) {
    InputBound bound;
    std::uint64_t into = 0;
    for (std::size_t i = 0; i < InputBound::kLimit; ++i) {
        ASSERT_EQ(bound.Admit(Arrival{Kind::Counted, 1, 0}, i, into), Verdict::Queue);
    }
    EXPECT_EQ(bound.Admit(Arrival{Kind::Counted, 1, 0}, 0, into), Verdict::Drop);
    EXPECT_EQ(bound.Admit(Arrival{Kind::KeyDown, 1, 4}, 0, into), Verdict::Drop);
    EXPECT_EQ(bound.Admit(Arrival{Kind::Kept, 1, 0}, 0, into), Verdict::Queue);
    EXPECT_FALSE(bound.Full()) << "counted events can still be dropped: reading goes on";
    bound.Taken(Arrival{Kind::Counted, 1, 0});
    bound.Taken(Arrival{Kind::Counted, 1, 0});
    EXPECT_EQ(bound.Admit(Arrival{Kind::Counted, 1, 0}, 0, into), Verdict::Queue);
    EXPECT_EQ(bound.Waiting(), InputBound::kLimit);
}

} // namespace
