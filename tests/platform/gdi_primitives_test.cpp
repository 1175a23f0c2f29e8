// Exact pixels of the fill, line, pixel and copy primitives on small memory surfaces,
// including their clipping at the surface edges and their empty and negative sizes.
#include <climits>
#include <set>
#include <utility>

#include "tests/platform/gdi_canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;

using Points = std::set<std::pair<int, int>>;

// Every pixel of the canvas that is not white.
Points Inked(const Canvas& canvas) {
    // A set forgets drawing order and repeats, so tests compare which pixels were touched and not
    // how. White ink would not show up in it.
    Points inked;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) != kWhite) {
                inked.insert({x, y});
            }
        }
    }
    return inked;
}

// Half-open like FillRect itself: Box(1, 2, 4, 5) holds x 1 to 3 and y 2 to 4, nine pixels. Equal
// or inverted edges give an empty set.
Points Box(int left, int top, int right, int bottom) {
    Points box;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            box.insert({x, y});
        }
    }
    return box;
}

struct FillCase {
    const char* what;
    RECT rect;
    Points expected; // on an 8 x 6 canvas
};

TEST(FillRect, IncludesLeftTopExcludesRightBottomAndClips) {
    // Expected sets are what remains after clipping: {-3, -2, 2, 1} leaves x 0 and 1 on row 0. In
    // the last case the width, INT_MAX - INT_MIN, does not fit in an int, so the edges have to be
    // clipped before any size is taken from them.
    const FillCase cases[] = {
        {"inside", {1, 2, 4, 5}, Box(1, 2, 4, 5)},
        {"one pixel", {3, 3, 4, 4}, Box(3, 3, 4, 4)},
        {"empty width", {2, 1, 2, 5}, {}},
        {"empty height", {2, 4, 7, 4}, {}},
        {"inverted", {5, 5, 1, 1}, {}},
        {"over the top-left corner", {-3, -2, 2, 1}, Box(0, 0, 2, 1)},
        {"over the bottom-right corner", {6, 4, 40, 30}, Box(6, 4, 8, 6)},
        {"fully outside", {8, 0, 12, 6}, {}},
        {"whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Box(0, 0, 8, 6)},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(8, 6);
        HBRUSH brush = CreateSolidBrush(kRed);
        // Empty, inverted and fully clipped rectangles count as success too; having nothing to
        // paint is not a failure.
        EXPECT_NE(FillRect(canvas.Dc(), &c.rect, brush), 0);
        DeleteObject(brush);
        EXPECT_EQ(Inked(canvas), c.expected);
        // The comparison above settles where pixels changed, this loop which colour they got.
        for (const auto& [x, y] : c.expected) {
            EXPECT_EQ(canvas.At(x, y), kRed);
        }
    }
}

TEST(FillRect, AcceptsSystemColourIndexPlusOneAsBrush) {
    Canvas canvas(4, 4);
    const RECT rect{0, 0, 2, 2};
    EXPECT_NE(FillRect(canvas.Dc(), &rect, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 0);
    // (1, 1) is the last pixel inside the rectangle and (2, 2) the first beyond its excluded
    // corner.
    EXPECT_EQ(canvas.At(1, 1), RGB(192, 192, 192));
    EXPECT_EQ(canvas.At(2, 2), kWhite);
}

TEST(FillRect, RefusesDeletedAndForeignBrushes) {
    Canvas canvas(4, 4);
    const RECT rect{0, 0, 4, 4};
    HBRUSH deleted = CreateSolidBrush(kRed);
    // An assertion, because the refusal below would prove nothing if the brush were still live.
    ASSERT_TRUE(DeleteObject(deleted));
    int notABrush = 0;
    EXPECT_EQ(FillRect(canvas.Dc(), &rect, deleted), 0);
    EXPECT_EQ(FillRect(canvas.Dc(), &rect, reinterpret_cast<HBRUSH>(&notABrush)), 0);
    EXPECT_EQ(FillRect(canvas.Dc(), &rect, nullptr), 0);
    EXPECT_TRUE(Inked(canvas).empty());
}

// Other tests count on these values: fills with COLOR_BTNFACE and COLOR_HIGHLIGHT are checked
// against the same RGB numbers.
TEST(SysColors, ClassicScheme) {
    const std::pair<int, COLORREF> expected[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},       {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},     {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},          {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},       {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    };
    for (const auto& [index, color] : expected) {
        EXPECT_EQ(GetSysColor(index), color) << "index " << index;
    }
}

struct LineCase {
    const char* what;
    POINT from;
    POINT to;
    Points expected; // on a 10 x 8 canvas
};

TEST(LineTo, LeavesOutTheEndPointInEveryDirection) {
    // A line has as many pixels as the longer of its two extents, so (0, 0) to (4, 2) has four.
    // There y is 0.5 at x = 1 and stays 0, and 1.5 at x = 3 and stays 1. Reversed, the same halves
    // stay at 1 and 2.
    const LineCase cases[] = {
        {"rightward", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"leftward", {5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {"downward", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {"upward", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal down-right", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"diagonal up-left", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {"diagonal up-right", {1, 5}, {4, 2}, {{1, 5}, {2, 4}, {3, 3}}},
        // Halfway steps stay on the start point's side, so each direction has its own pixels.
        {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow reversed", {4, 2}, {0, 0}, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {"steep", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {"no length", {2, 2}, {2, 2}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(10, 8);
        EXPECT_TRUE(MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr));
        EXPECT_TRUE(LineTo(canvas.Dc(), c.to.x, c.to.y));
        EXPECT_EQ(Inked(canvas), c.expected);
        for (const auto& [x, y] : c.expected) {
            EXPECT_EQ(canvas.At(x, y), kBlack) << "the default pen draws black";
        }
        // MoveToEx hands back the position it replaces. That must be the end point, although the
        // line left it unpainted; -1 is no case's end point, so an unwritten result fails.
        POINT position{-1, -1};
        MoveToEx(canvas.Dc(), 0, 0, &position);
        EXPECT_EQ(position.x, c.to.x);
        EXPECT_EQ(position.y, c.to.y);
    }
}

TEST(LineTo, ConsecutiveLinesJoinWithoutGaps) {
    // The end point left out by one line is the first pixel of the next.
    Canvas canvas(6, 6);
    MoveToEx(canvas.Dc(), 1, 4, nullptr);
    LineTo(canvas.Dc(), 1, 1);
    LineTo(canvas.Dc(), 4, 1);
    // The first line stops short of (1, 1) and the second begins there, so the corner is painted
    // once. (4, 1) stays white as the end of the last line.
    EXPECT_EQ(Inked(canvas), (Points{{1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST(LineTo, ClippedLinesKeepTheirPixels) {
    // The same lines drawn on a big canvas and, shifted, on a small one that cuts them off:
    // what remains visible must be exactly the big canvas's pixels.
    const std::pair<POINT, POINT> lines[] = {
        {{0, 3}, {40, 3}},  {{40, 5}, {0, 5}},  {{2, 0}, {2, 40}},
        {{0, 0}, {37, 11}}, {{37, 30}, {3, 1}}, {{5, 35}, {13, 0}},
    };
    // The shift lays the small canvas over columns 12 to 20 and rows 4 to 10 of the big one. The
    // line at y = 3 lands on row -1 and must leave nothing. For the slanted lines, clipping has to
    // keep the step fractions of the whole line, or pixels would move near the edge.
    constexpr int kShiftX = 12;
    constexpr int kShiftY = 4;
    for (const auto& [from, to] : lines) {
        SCOPED_TRACE(testing::Message()
                     << from.x << ',' << from.y << " -> " << to.x << ',' << to.y);
        Canvas whole(48, 48);
        Canvas window(9, 7);
        MoveToEx(whole.Dc(), from.x, from.y, nullptr);
        LineTo(whole.Dc(), to.x, to.y);
        MoveToEx(window.Dc(), from.x - kShiftX, from.y - kShiftY, nullptr);
        LineTo(window.Dc(), to.x - kShiftX, to.y - kShiftY);
        Points expected;
        for (const auto& [x, y] : Inked(whole)) {
            if (x >= kShiftX && x < kShiftX + 9 && y >= kShiftY && y < kShiftY + 7) {
                expected.insert({x - kShiftX, y - kShiftY});
            }
        }
        EXPECT_EQ(Inked(window), expected);
    }
}

TEST(LineTo, ExtremeCoordinatesAreClippedNotWalked) {
    Canvas canvas(6, 4);
    // The span is 4,294,967,295 pixels, too large for an int and too long to step through for six
    // visible ones.
    MoveToEx(canvas.Dc(), INT_MIN, 2, nullptr);
    LineTo(canvas.Dc(), INT_MAX, 2);
    EXPECT_EQ(Inked(canvas), Box(0, 2, 6, 3));

    Canvas diagonal(6, 4);
    MoveToEx(diagonal.Dc(), -1000000000, -1000000000, nullptr);
    LineTo(diagonal.Dc(), 1000000000, 1000000000);
    // The line keeps x equal to y, so it enters at (0, 0) and leaves the canvas below (3, 3), the
    // last of its four rows.
    EXPECT_EQ(Inked(diagonal), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(SetPixel, InsideOnlyAndReportsTheColourSet) {
    Canvas canvas(3, 2);
    EXPECT_EQ(SetPixel(canvas.Dc(), 2, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(2, 1), RGB(1, 2, 3));
    // One point just beyond each of the four edges; both the write and the read must report
    // CLR_INVALID.
    for (const POINT p : {POINT{-1, 0}, POINT{3, 0}, POINT{0, -1}, POINT{0, 2}}) {
        EXPECT_EQ(SetPixel(canvas.Dc(), p.x, p.y, kRed), CLR_INVALID);
        EXPECT_EQ(GetPixel(canvas.Dc(), p.x, p.y), CLR_INVALID);
    }
    EXPECT_EQ(Inked(canvas), (Points{{2, 1}}));
}

// A source whose every pixel is distinct, so a misplaced copy cannot pass.
void PaintGradient(const Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Red holds the column and green the row: a pixel with red 12 and green 101 came from
            // (2, 1). The fixed blue keeps every pixel different from white, so a copied one
            // cannot pass for an untouched one.
            SetPixel(canvas.Dc(), x, y,
                     RGB(static_cast<BYTE>(10 + x), static_cast<BYTE>(100 + y), 0xA5));
        }
    }
}

// One width and height serve both surfaces; x, y is the corner in the target and sourceX, sourceY
// the corner in the source.
struct BlitCase {
    const char* what;
    int x, y, width, height, sourceX, sourceY;
};

TEST(BitBlt, CopiesPixelsUnchangedClippedAtBothSurfaces) {
    const BlitCase cases[] = {
        {"inside", 1, 1, 3, 2, 2, 1},
        {"past the target's right and bottom", 4, 3, 10, 10, 0, 0},
        {"before the target's left and top", -2, -1, 4, 4, 0, 0},
        {"past the source's right and bottom", 0, 0, 6, 6, 3, 2},
        {"before the source's left and top", 2, 2, 4, 4, -1, -2},
        {"zero width", 0, 0, 0, 3, 0, 0},
        {"negative size", 3, 3, -2, -2, 1, 1},
        {"extreme offsets", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas source(5, 4);
        PaintGradient(source);
        Canvas target(6, 5);
        // Copies with zero or negative size, or clipped away entirely, still return true and
        // change nothing.
        EXPECT_TRUE(BitBlt(target.Dc(), c.x, c.y, c.width, c.height, source.Dc(), c.sourceX,
                           c.sourceY, SRCCOPY));
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                // Works back from each target pixel to its source. With target (2, 2) and source
                // (-1, -2), pixel (3, 4) has offset (1, 2) and reads source (0, 0). The sums are
                // 64-bit because the extreme case reaches INT_MIN - INT_MAX.
                const long long ox = static_cast<long long>(x) - c.x;
                const long long oy = static_cast<long long>(y) - c.y;
                const long long sx = c.sourceX + ox;
                const long long sy = c.sourceY + oy;
                // A negative width copies nothing, since no offset is both at least 0 and below
                // -2.
                const bool copied = ox >= 0 && oy >= 0 && ox < c.width && oy < c.height &&
                                    sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
                const COLORREF expected =
                    copied ? source.At(static_cast<int>(sx), static_cast<int>(sy)) : kWhite;
                EXPECT_EQ(target.At(x, y), expected) << "at " << x << ',' << y;
            }
        }
    }
}

TEST(BitBlt, OverlappingCopyWithinOneSurface) {
    Canvas canvas(5, 4);
    PaintGradient(canvas);
    // A second copy of the gradient keeps the values that the overlapping copy overwrites.
    Canvas original(5, 4);
    PaintGradient(original);
    // Copying from the top left onwards would overwrite (1, 1) before it is read as the source of
    // (2, 2), so the result must be as if the source had been read in full first.
    EXPECT_TRUE(BitBlt(canvas.Dc(), 1, 1, 4, 3, canvas.Dc(), 0, 0, SRCCOPY));
    for (int y = 1; y < 4; ++y) {
        for (int x = 1; x < 5; ++x) {
            EXPECT_EQ(canvas.At(x, y), original.At(x - 1, y - 1)) << "at " << x << ',' << y;
        }
    }
}

TEST(BitBlt, RefusesOtherOperationsAndBadContexts) {
    // Red against the target's white, so a single pixel copied by a refused call would show in
    // Inked.
    Canvas source(2, 2, kRed);
    Canvas target(2, 2);
    EXPECT_FALSE(BitBlt(target.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 0x00EE0086));
    EXPECT_FALSE(BitBlt(target.Dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(Inked(target).empty());
}

} // namespace
