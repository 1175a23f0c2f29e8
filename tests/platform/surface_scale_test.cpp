// The scale a Wayland window's buffers are drawn at, from the outputs it is on and the
// compositor's fractional scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "ui/platform/wayland/surface_scale.h"

namespace {

// Runs wl::ChooseSurfaceScale over a table of output scales, a preferred scale in 120ths (0 where
// there is none) and the presence of a viewporter. Each row becomes a test of its own, which
// compares the buffer scale and the viewport flag separately.
struct ScaleCase {
    const char* name;
    std::vector<int> entered;
    std::vector<int> all;
    std::uint32_t preferred120;
    bool viewporter;
    wl::SurfaceScale expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; failures then show the row's name.
void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class SurfaceScaleChoice : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SurfaceScaleChoice, IsTheExpectedOne) {
    const ScaleCase& c = GetParam();
    const wl::SurfaceScale chosen =
        wl::ChooseSurfaceScale(c.entered, c.all, c.preferred120, c.viewporter);
    EXPECT_EQ(chosen.buffer, c.expected.buffer);
    EXPECT_EQ(chosen.viewport, c.expected.viewport);
}

// A fraction overrides the outputs: 120 gives 1 even on an output of scale 2. 270 / 120 = 2.25 is
// rounded up to 3 and needs the viewport, while 240 / 120 is exactly 2 and does not. Without a
// viewporter, 180 is ignored and the output's 1 stands.
INSTANTIATE_TEST_SUITE_P(
    OutputsAndFractions, SurfaceScaleChoice,
    ::testing::Values(
        ScaleCase{"no_outputs", {}, {}, 0, false, {1, false}},
        ScaleCase{"before_enter_largest_of_all", {}, {1, 2}, 0, false, {2, false}},
        ScaleCase{"entered_outputs_rule", {1}, {1, 3}, 0, false, {1, false}},
        ScaleCase{"across_two_outputs_the_larger", {2, 1}, {1, 2}, 0, false, {2, false}},
        ScaleCase{"capped", {12}, {12}, 0, false, {wl::kMaxSurfaceScale, false}},
        ScaleCase{"nonsense_scale_is_one", {0}, {0}, 0, false, {1, false}},
        // 125% and 150% draw at 2 and let the viewport shrink; 100% and 200% are whole scales.
        ScaleCase{"fraction_125", {1}, {1}, 150, true, {2, true}},
        ScaleCase{"fraction_150", {1}, {1}, 180, true, {2, true}},
        ScaleCase{"fraction_100", {2}, {2}, 120, true, {1, false}},
        ScaleCase{"fraction_200", {1}, {1}, 240, true, {2, false}},
        ScaleCase{"fraction_225", {1}, {1}, 270, true, {3, true}},
        ScaleCase{"fraction_without_viewporter", {1}, {1}, 180, false, {1, false}}));

} // namespace
