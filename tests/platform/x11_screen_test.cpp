// The program's screen on the X screen: the primary monitor and its offset, the scale the
// desktop's resources ask for, and the N-times enlarged pixels of a scaled present.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ui/platform/engine/pixel_scale.h"
#include "ui/platform/x11/screen_layout.h"

namespace {

// One case: the resource text handed to the function and the scale it must give. `name` becomes
// part of the test's name, so it must be unique in the list and hold only letters, digits and
// underscores.
struct DpiCase {
    const char* name;
    const char* resources;
    int scale;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure.
void PrintTo(const DpiCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaleFromDpi : public ::testing::TestWithParam<DpiCase> {};

TEST_P(ScaleFromDpi, IsTheDpiOver96RoundedDown) {
    EXPECT_EQ(wl::ScaleFromResources(GetParam().resources), GetParam().scale);
}

// Beyond plain division (191.9 / 96 is 1.99, so 1), the rows fix how odd text is read: spaces
// around the name and colon are accepted, a later Xft.dpi line replaces an earlier one, and a name
// that merely resembles it does not count. Zero, negative, infinite or non-numeric values give 1,
// while a finite but huge one stops at kMaxScale.
INSTANTIATE_TEST_SUITE_P(
    Resources, ScaleFromDpi,
    ::testing::Values(DpiCase{"none", "", 1}, DpiCase{"otherResources", "Xft.antialias:\t1\n", 1},
                      DpiCase{"dpi96", "Xft.dpi:\t96\n", 1},
                      DpiCase{"dpi144", "Xft.dpi:\t144\n", 1},
                      DpiCase{"dpi192", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
                      DpiCase{"dpi191point9", "Xft.dpi: 191.9\n", 1},
                      DpiCase{"dpi288Spaced", "  Xft.dpi :  288", 3},
                      DpiCase{"lastWins", "Xft.dpi:\t192\nXft.dpi:\t96\n", 1},
                      DpiCase{"similarName", "Xft.dpix:\t192\n*dpi:\t192\n", 1},
                      DpiCase{"notANumber", "Xft.dpi:\thigh\n", 1},
                      DpiCase{"zero", "Xft.dpi:\t0\n", 1},
                      DpiCase{"negative", "Xft.dpi:\t-192\n", 1},
                      DpiCase{"huge", "Xft.dpi:\t1e300\n", wl::kMaxScale},
                      DpiCase{"infinite", "Xft.dpi:\tinf\n", 1}),
    [](const ::testing::TestParamInfo<DpiCase>& c) { return std::string(c.param.name); });

TEST(ScreenLayout, IsThePrimaryMonitorWhereverItLies) {
    // The primary comes second, so a layout that simply took the first entry would fail here.
    const std::vector<wl::MonitorRect> monitors{{0, 0, 1000, 900, false},
                                                {1000, 100, 600, 800, true}};
    const wl::ScreenLayout layout = wl::LayoutFor(monitors, 1600, 900, 1);
    EXPECT_EQ(layout.width, 600);
    EXPECT_EQ(layout.height, 800);
    EXPECT_EQ(layout.ToRootX(0), 1000);
    EXPECT_EQ(layout.ToRootY(0), 100);
    EXPECT_EQ(layout.FromRootX(1158), 158);
    EXPECT_EQ(layout.FromRootY(50), -50) << "above the primary monitor";
    // Program x -300 is root x 700, inside the left monitor, which spans 0 to 999. Negative
    // coordinates must therefore survive the way there and back.
    EXPECT_EQ(layout.FromRootX(layout.ToRootX(-300)), -300) << "on the monitor to its left";
}

TEST(ScreenLayout, WithoutAPrimaryTakesTheFirstMonitorAndWithoutMonitorsTheScreen) {
    // The first entry lies to the right of the second, which shows that list order decides and not
    // the leftmost position.
    const wl::ScreenLayout first =
        wl::LayoutFor({{800, 0, 800, 600, false}, {0, 0, 800, 600, false}}, 1600, 600, 1);
    EXPECT_EQ(first.originX, 800);
    EXPECT_EQ(first.width, 800);
    const wl::ScreenLayout whole = wl::LayoutFor({}, 1024, 768, 1);
    EXPECT_EQ(whole.originX, 0);
    EXPECT_EQ(whole.width, 1024);
    EXPECT_EQ(whole.height, 768);
}

TEST(ScreenLayout, AtScaleTwoTheProgramSeesHalfTheMonitorAndWholePixels) {
    // Odd sizes lose their last pixel: 1601 / 2 gives 800 and 1001 / 2 gives 500. The origin stays
    // in root pixels and only the offset is scaled, so x 158 maps to 1000 + 2 * 158 = 1316.
    const wl::ScreenLayout layout = wl::LayoutFor({{1000, 0, 1601, 1001, true}}, 2601, 1001, 2);
    EXPECT_EQ(layout.width, 800);
    EXPECT_EQ(layout.height, 500);
    EXPECT_EQ(layout.ToRootX(158), 1316);
    EXPECT_EQ(layout.FromRootX(1316), 158);
    EXPECT_EQ(layout.FromRootX(1317), 158) << "inside the same block";
    // (999 - 1000) / 2 would truncate to 0 in C++ and put a point left of the monitor into the
    // program's first column.
    EXPECT_EQ(layout.FromRootX(999), -1) << "rounded down, also left of the origin";
    EXPECT_EQ(layout.Down(-1), -1);
    EXPECT_EQ(layout.Down(-2), -1);
    EXPECT_EQ(layout.Down(-3), -2);
    EXPECT_EQ(layout.Up(5), 3) << "an exposure's far edge covers the half block";
    EXPECT_EQ(layout.Up(4), 2);
}

TEST(ScaleUp, MakesEveryPixelABlockAndTouchesNothingElse) {
    wl::Surface surface(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Each pixel gets its own value, such as 0x202 at (2, 1), so a swapped or shifted
            // block shows up.
            surface.at(x, y) = static_cast<std::uint32_t>(0x100 * (y + 1) + x);
        }
    }
    // The right two columns of both rows at scale 3, into a buffer wider than the image.
    constexpr int kStride = 8;
    constexpr std::uint32_t kUntouched = 0xDEAD;
    // The image fills 6 by 6 of these 8 by 7 entries; the two columns and the row left over catch
    // writes past its edges.
    std::vector<std::uint32_t> out(kStride * 7, kUntouched);
    wl::ScaleUp(surface, RECT{1, 0, 3, 2}, 3, out.data(), kStride);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < kStride; ++x) {
            // Output starts at the area's corner, not the surface's: out (4, 2) comes from surface
            // pixel (1 + 4 / 3, 2 / 3) = (2, 0).
            const std::uint32_t expected =
                x < 6 && y < 6 ? surface.at(1 + x / 3, y / 3) : kUntouched;
            EXPECT_EQ(out[static_cast<std::size_t>(y * kStride + x)], expected) << x << "," << y;
        }
    }
}

TEST(ScaleUp, ClipsTheAreaToTheSurface) {
    wl::Surface surface(2, 2, 0x123456);
    std::vector<std::uint32_t> out(4 * 4, 0);
    // Only pixel (1, 1) lies within the surface, so one 2 by 2 block is written, at indices 0, 1,
    // 4 and 5.
    wl::ScaleUp(surface, RECT{1, 1, 5, 5}, 2, out.data(), 4);
    EXPECT_EQ(out[0], 0x123456u);
    EXPECT_EQ(out[1 * 4 + 1], 0x123456u);
    EXPECT_EQ(out[2], 0u) << "nothing beyond the surface's last column";
    EXPECT_EQ(out[2 * 4], 0u) << "nothing beyond its last row";
    // The left edge, 2, lies beyond the right edge, 1, so the width is negative and not merely
    // zero.
    wl::ScaleUp(surface, RECT{2, 0, 1, 2}, 2, out.data(), 4); // empty: no write at all
    EXPECT_EQ(out[2], 0u);
}

} // namespace
