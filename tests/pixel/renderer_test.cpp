/*
 * Draws mazes into a window of the scripted backend and compares pixels of its client surface with
 * expected colours. A test sizes a maze, opens passages, sets marks and the cursor where they
 * matter, calls Draw and reads the result through At, whose coordinates start at the picture's
 * origin. Because the surface is filled beforehand with a colour of its own, a check can tell
 * three things apart: pixels never touched, pixels cleared to the background and pixels drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/maze.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/window_system.h"
#include "ui/platform/testing/scripted.h"
#include "ui/platform_api.h"
#include "unit/maze_checks.h"

namespace {

// These are compared with raw surface pixels, which hold red in the high byte, the reverse of a
// COLORREF.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kUntouched = 0x123456;
constexpr POINT kOrigin{20, 60};

using maze_checks::Carve;

LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

// A window of the main window's size, its client surface pre-filled with a colour no drawing
// uses, so that untouched pixels show.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        wl::testing::UseScriptedBackend(800, 600);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = "RendererTest";
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a null
        // window or surface; TearDown still runs.
        ASSERT_NE(RegisterClassExA(&wc), 0);
        window = CreateWindowExA(0, "RendererTest", "Renderer", WS_CAPTION | WS_SYSMENU, 0, 0, 485,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        surface = wl::WindowSurface(window);
        ASSERT_NE(surface, nullptr);
        // Filling comes last so that it overwrites whatever creating the window left on the
        // surface.
        std::fill(surface->pixels.begin(), surface->pixels.end(), kUntouched);
    }
    void TearDown() override { wl::testing::ResetLayer(); }

    // A pixel of the maze picture, in picture coordinates.
    std::uint32_t At(int x, int y) const { return surface->at(kOrigin.x + x, kOrigin.y + y); }

    // Both are borrowed from the window layer: the fixture frees neither and leaves the cleanup to
    // ResetLayer.
    HWND window = nullptr;
    wl::Surface* surface = nullptr;
};

TEST_F(RendererTest, WallEndsFollowTheDrawingDirection) {
    // 2 x 2, open around the centre point except for the wall between (1,2) and (2,2).
    cMaze maze;
    ASSERT_EQ(maze.Resize(3, 3), 1);
    Carve(maze, {{1, 1, 2, 1}, {1, 1, 1, 2}, {2, 1, 2, 2}});
    // Cell (99, 99) lies outside the grid, so the cursor marker cannot cover a pixel that is
    // checked.
    maze.cursorX = 99;
    maze.cursorY = 99;
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);

    struct Expect {
        int x, y;
        std::uint32_t color;
        const char* why;
    };
    // With 20 pixels to a cell, the remaining inner wall runs along x = 20 from y = 40 up to y =
    // 20. LineTo leaves out its end point, so (20, 21) is black while (20, 20) stays white.
    const Expect cases[] = {
        {0, 0, kBlack, "corner pixel set on its own"},
        {1, 0, kBlack, "top border"},
        {40, 0, kBlack, "top-right corner: north wall drawn from the right"},
        {0, 40, kBlack, "bottom-left corner: west wall drawn from below"},
        {40, 40, kBlack, "bottom-right corner"},
        {20, 40, kBlack, "bottom end of the inner vertical wall"},
        {20, 21, kBlack, "inner vertical wall just below its upper end"},
        {20, 20, kWhite, "upper end of a vertical wall that meets no other wall"},
        {20, 10, kWhite, "open passage between (1,1) and (2,1)"},
        {10, 20, kWhite, "open passage between (1,1) and (1,2)"},
        {10, 10, kWhite, "unmarked cell: no dot"},
        {41, 0, kFace, "right of the picture: cleared to the background"},
        {0, 41, kFace, "below the picture"},
        {440, 200, kFace, "far corner of the largest maze's area"},
    };
    for (const Expect& e : cases) {
        EXPECT_EQ(At(e.x, e.y), e.color) << "(" << e.x << "," << e.y << ") " << e.why;
    }
    // The cleared area is that of 22 x 10 cells, 440 x 200 plus the closing border line, so (440,
    // 200) is its last pixel. In surface coordinates this check reads (461, 261).
    EXPECT_EQ(At(441, 201), kUntouched) << "nothing drawn past the cleared area";
    EXPECT_EQ(At(-1, -1), kUntouched) << "nothing drawn before the origin";
}

TEST_F(RendererTest, HorizontalWallReachesBothEnds) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(3, 3), 1);
    // These passages leave one inner wall, between (1,1) and (1,2), along y = 20 from x = 0 to 20.
    // A single stroke would miss the pixel at its end; a second one in the other direction fills
    // it.
    Carve(maze, {{1, 1, 2, 1}, {1, 2, 2, 2}, {2, 1, 2, 2}});
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(At(20, 20), kBlack) << "drawn once in each direction";
    EXPECT_EQ(At(1, 20), kBlack);
    EXPECT_EQ(At(21, 20), kWhite);
    EXPECT_EQ(At(20, 19), kWhite);
    EXPECT_EQ(At(20, 21), kWhite);
}

TEST_F(RendererTest, DotsShowMarksAndTheMarkerCoversThem) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(3, 2), 1);
    Carve(maze, {{1, 1, 2, 1}});
    // Both marks together give a red dot, MARK_VISITED alone a blue one. The cells' centres are at
    // (10, 10) and (30, 10).
    maze.columns[1][1].flags |= MARK_VISITED | MARK_DEAD;
    maze.columns[2][1].flags |= MARK_VISITED;
    maze.cursorX = 99;
    maze.cursorY = 99;
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(At(10, 10), kRed) << "dead cell";
    EXPECT_EQ(At(30, 10), kBlue) << "route cell";
    EXPECT_EQ(At(10, 5), kBlack) << "outline at the top of the dot box";
    EXPECT_EQ(At(5, 5), kWhite) << "the box's corner lies outside the dot";
    // The dot's box goes from 5 to 15 within the cell, and Ellipse leaves out the right and bottom
    // edges, so 14 is the last column it can reach.
    EXPECT_EQ(At(15, 10), kWhite) << "the box's right edge is outside the dot";

    maze.cursorX = 2;
    maze.cursorY = 1;
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(At(30, 10), kBlack) << "marker drawn over the blue dot";
    EXPECT_EQ(At(10, 10), kRed);

    // Masking with WALL_ALL keeps the walls and drops MARK_VISITED, so MARK_DEAD is left on its
    // own.
    maze.columns[1][1].flags = (maze.columns[1][1].flags & WALL_ALL) | MARK_DEAD; // state 2
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(At(10, 10), kWhite) << "state 2 draws no dot";
}

TEST_F(RendererTest, SmallerMazeClearsTheLargerOne) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(23, 11), 1);
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    // 22 x 10 cells put the bottom-right corner of the border at (440, 200). The 3 x 3 maze drawn
    // next ends at (60, 60), so black left at the old places would show that only the smaller area
    // had been cleared.
    EXPECT_EQ(At(440, 200), kBlack);
    EXPECT_EQ(At(440, 100), kBlack);
    ASSERT_EQ(maze.Resize(4, 4), 1);
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(At(440, 200), kFace);
    EXPECT_EQ(At(440, 100), kFace);
    EXPECT_EQ(At(300, 200), kFace);
    EXPECT_EQ(At(60, 60), kBlack);
    EXPECT_EQ(At(61, 61), kFace);
}

TEST_F(RendererTest, RefusesWithoutGridAndDrawsNothing) {
    cMaze maze;
    EXPECT_EQ(maze.Draw(window, kOrigin, 20), 0);
    // An untouched pixel, not a background one, shows that Draw gave up before its clearing step.
    EXPECT_EQ(At(0, 0), kUntouched);
    EXPECT_EQ(At(100, 100), kUntouched);
}

TEST_F(RendererTest, ReleasesEveryDrawingObject) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(23, 11), 1);
    for (std::uint32_t x = 1; x < 23; ++x) {
        for (std::uint32_t y = 1; y < 11; ++y) {
            // Odd and even cells alternate between the two dot colours, and the cursor lies inside
            // the grid, so a single Draw goes through walls, both kinds of dot and the marker.
            maze.columns[x][y].flags |= (x + y) % 2 ? MARK_VISITED : MARK_VISITED | MARK_DEAD;
        }
    }
    maze.cursorX = 5;
    maze.cursorY = 5;
    const int before = wl::LiveGdiObjectCount();
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    EXPECT_EQ(wl::LiveGdiObjectCount(), before);
}

TEST_F(RendererTest, OneCellMaze) {
    cMaze maze;
    ASSERT_EQ(maze.Resize(2, 2), 1);
    ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);
    // Each side is 21 pixels long, 0 to 20 with both corners, so the loop would catch a gap where
    // two strokes meet.
    for (int i = 0; i <= 20; ++i) {
        EXPECT_EQ(At(i, 0), kBlack) << i;
        EXPECT_EQ(At(0, i), kBlack) << i;
        EXPECT_EQ(At(i, 20), kBlack) << i;
        EXPECT_EQ(At(20, i), kBlack) << i;
    }
    EXPECT_EQ(At(21, 10), kFace);
}

} // namespace
