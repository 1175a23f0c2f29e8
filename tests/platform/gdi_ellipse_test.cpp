// The ellipse rasteriser: the renderer's 10 x 10 dot pixel by pixel, inverted boxes, and
// clipping at the surface edges.
#include <climits>

#include "tests/platform/gdi_canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;

const std::map<COLORREF, char> kLegend{{kWhite, '.'}, {kBlack, '#'}, {kRed, 'o'}};

// The renderer's dot in cell (1, 1) of a 20-pixel grid: box (5, 5)-(15, 15), pixels 5..14.
const std::vector<std::string> kDot{
    "....................", //
    "....................", //
    "....................", //
    "....................", //
    "....................", //
    "........####........", // y = 5, the box's top edge is inside
    "......##oooo##......", //
    "......#oooooo#......", //
    ".....#oooooooo#.....", // x = 5 is inside, x = 15 (the right edge) is not
    ".....#oooooooo#.....", //
    ".....#oooooooo#.....", //
    ".....#oooooooo#.....", //
    "......#oooooo#......", //
    "......##oooo##......", //
    "........####........", // y = 14; y = 15 (the bottom edge) is not
    "....................", //
    "....................", //
    "....................", //
    "....................", //
    "....................", //
};

void DrawRedEllipse(const Canvas& canvas, int left, int top, int right, int bottom) {
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ previous = SelectObject(canvas.Dc(), brush);
    EXPECT_TRUE(Ellipse(canvas.Dc(), left, top, right, bottom));
    SelectObject(canvas.Dc(), previous);
    DeleteObject(brush);
}

TEST(Ellipse, RendererDotIsRoundWithOnePixelOutline) {
    struct Box {
        const char* name;
        int left, top, right, bottom;
    };
    // Every ordering of the same box draws the same dot.
    const Box boxes[] = {
        {"ellipse_dot", 5, 5, 15, 15},
        {"ellipse_dot_inverted", 15, 15, 5, 5},
        {"ellipse_dot_inverted_x", 15, 5, 5, 15},
        {"ellipse_dot_inverted_y", 5, 15, 15, 5},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        Canvas canvas(20, 20);
        DrawRedEllipse(canvas, b.left, b.top, b.right, b.bottom);
        EXPECT_TRUE(gdi_test::MatchesArt(canvas, kDot, kLegend, b.name));
    }
}

TEST(Ellipse, SmallAndEmptyBoxes) {
    struct Case {
        const char* name;
        RECT box;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ellipse_empty_width", {2, 1, 2, 4}, {"....", "....", "....", "...."}},
        {"ellipse_empty_height", {0, 3, 4, 3}, {"....", "....", "....", "...."}},
        {"ellipse_single_pixel", {1, 2, 2, 3}, {"....", "....", ".#..", "...."}},
        {"ellipse_one_row", {0, 1, 4, 2}, {"....", "####", "....", "...."}},
        {"ellipse_two_by_two", {1, 1, 3, 3}, {"....", ".##.", ".##.", "...."}},
        {"ellipse_three_by_three", {0, 0, 3, 3}, {"###.", "#o#.", "###.", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        DrawRedEllipse(canvas, c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_TRUE(gdi_test::MatchesArt(canvas, c.expected, kLegend, c.name));
    }
}

TEST(Ellipse, ClippedAtEveryEdgeShowsTheSamePixels) {
    Canvas reference(20, 20);
    DrawRedEllipse(reference, 5, 5, 15, 15);
    // Shift the dot so that each edge, and each corner, cuts through it.
    const POINT shifts[] = {{-9, 0}, {9, 0}, {0, -9}, {0, 9}, {-8, -8}, {8, 8}, {-30, 0}};
    for (const POINT shift : shifts) {
        SCOPED_TRACE(testing::Message() << "shift " << shift.x << ',' << shift.y);
        Canvas canvas(20, 20);
        DrawRedEllipse(canvas, 5 + shift.x, 5 + shift.y, 15 + shift.x, 15 + shift.y);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const int rx = x - shift.x;
                const int ry = y - shift.y;
                const bool inReference = rx >= 0 && rx < 20 && ry >= 0 && ry < 20;
                const COLORREF expected = inReference ? reference.At(rx, ry) : kWhite;
                ASSERT_EQ(canvas.At(x, y), expected) << "at " << x << ',' << y;
            }
        }
    }
}

TEST(Ellipse, HugeBoxesAreSafe) {
    // Around its centre a huge ellipse is all fill; at its far edges nothing reaches the canvas.
    Canvas centre(6, 4);
    DrawRedEllipse(centre, -1000000000, -1000000000, 1000000000, 1000000000);
    Canvas widest(6, 4);
    DrawRedEllipse(widest, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(centre.At(x, y), kRed);
            EXPECT_EQ(widest.At(x, y), kRed);
        }
    }
    // The canvas sits in the corner of this box, outside the ellipse.
    Canvas corner(6, 4);
    DrawRedEllipse(corner, 0, 0, INT_MAX, INT_MAX);
    EXPECT_EQ(corner.At(0, 0), kWhite);
    EXPECT_EQ(corner.At(5, 3), kWhite);
}

} // namespace
