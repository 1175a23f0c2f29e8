// Text through fontconfig and FreeType: sizes, antialiased ink inside the clipped rectangle,
// centring and alignment, the opaque background, and the fallback for a missing family.
#include <algorithm>
#include <string>

#include "tests/platform/gdi_canvas.h"
#include "ui/platform/dialog/dialog_units.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/gdi_objects.h"
#include "ui/platform/engine/text_face.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kRed;
using gdi_test::kWhite;

// Its channels differ, while the grey face and black ink blended into it have equal channels, so a
// pixel still holding this colour was not painted by the text or its background.
constexpr COLORREF kMarker = RGB(0, 200, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);

// Owns one HFONT from creation to destruction. Copying is deleted because two owners would delete
// the same handle twice. Declare a Font before the Selected that uses it, so that it is destroyed
// after it.
class Font {
public:
    // The height goes through unchanged, so its sign and zero keep their CreateFontA meaning.
    // Antialiased quality is asked for because the ink test counts partly covered pixels.
    Font(int height, const char* family)
        : handle(CreateFontA(height, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH, family)) {}
    ~Font() { DeleteObject(handle); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT Get() const { return handle; }

private:
    HFONT handle;
};

// Selects a font into a canvas for one scope.
class Selected {
public:
    Selected(const Canvas& canvas, const Font& font)
        : dc(canvas.Dc()), previous(SelectObject(dc, font.Get())) {}
    // Puts the earlier font back before the Font object deletes its handle, which works because
    // locals are destroyed in reverse order of declaration.
    ~Selected() { SelectObject(dc, previous); }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    // Must stay declared before `previous`: members are initialised in declaration order, and the
    // SelectObject call that fills `previous` reads `dc`.
    HDC dc;
    HGDIOBJ previous;
};

// Starts inverted so that the first differing pixel sets all four edges. A lone pixel at (3, 4)
// gives left 3, top 4, right 4, bottom 5. With no such pixel the edges keep their starting values
// and mean nothing, so check `count` first.
struct Bounds {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1; // exclusive
    int bottom = -1;
    int count = 0;
};

// The box around every pixel of `rect` that differs from `background`.
Bounds InkBounds(const Canvas& canvas, const RECT& rect, COLORREF background) {
    Bounds b;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (canvas.At(x, y) != background) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
                ++b.count;
            }
        }
    }
    return b;
}

// Half-open, as GDI rectangles are: {5, 4, 25, 16} contains (24, 15) but neither (25, 15) nor (24,
// 16).
bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(Fonts, HeightsFollowTheCellAndEmConventions) {
    struct Case {
        int requested;
        int minHeight;
        int maxHeight;
    };
    // Equal limits demand an exact cell height. The negative requests get a range, because the
    // ratio of cell to em belongs to the face that is matched.
    const Case cases[] = {
        {0, 16, 16},   // the default cell
        {20, 20, 20},  // positive: the cell height itself
        {13, 13, 13},  //
        {-11, 12, 14}, // negative: the em, so the cell is somewhat taller
        {-20, 21, 26}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        Font font(c.requested, "Verdana");
        ASSERT_NE(font.Get(), nullptr);
        const wl::FontMetrics m = wl::GetFontMetrics(font.Get());
        EXPECT_GE(m.height, c.minHeight);
        EXPECT_LE(m.height, c.maxHeight);
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_GT(m.ascent, m.descent);
        EXPECT_GT(m.averageCharWidth, 0);
        EXPECT_LT(m.averageCharWidth, m.height);
    }
}

TEST(Fonts, AverageWidthFromTheFaceMetricsIsTheRenderedOne) {
    // Every face and height the program and the tests ask for: dialog layouts are built on this
    // width, so taking it from the metrics must not move them by a pixel.
    struct Case {
        const char* family;
        int height;
    };
    const Case cases[] = {
        {"Verdana", 0},        {"MS Sans Serif", wl::FontHeightForPoints(8)},
        {"sans-serif", 0},     {"Verdana", -20},
        {"Verdana", 20},       {"Verdana", 13},
        {"Verdana", -11},      {"DejaVu Serif", 0},
        {"DejaVu Serif", -11}, {"DejaVu Serif", -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.height));
        Font font(c.height, c.family);
        const wl::Font* object = wl::LookupAs<wl::Font>(font.Get());
        // Stops the test here, since the next lines dereference the object behind the handle.
        ASSERT_NE(object, nullptr);
        const int fromMetrics = object->Face().MetricsAverageCharWidth();
        EXPECT_GT(fromMetrics, 0) << "the face has horizontal metrics";
        // The same width reached by two routes, from the face's metrics and from rendering. The
        // line after ties the public GetFontMetrics to that value as well.
        EXPECT_EQ(fromMetrics, object->Face().RenderedAverageCharWidth());
        EXPECT_EQ(wl::GetFontMetrics(font.Get()).averageCharWidth, fromMetrics);
    }
}

TEST(Fonts, OneFaceAndHeightShareTheirGlyphs) {
    // Two requests that end on one file at one height: the second renders nothing again.
    Font first(0, "Verdana");
    // The test needs font matching to resolve both family names to the same file, with height 0
    // giving both the same default cell.
    Font second(0, "MS Sans Serif");
    const wl::Font* a = wl::LookupAs<wl::Font>(first.Get());
    const wl::Font* b = wl::LookupAs<wl::Font>(second.Get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Compares addresses, not contents: two equal but separate faces would fail, as each would
    // render its own glyphs.
    EXPECT_EQ(&a->Face(), &b->Face());
    Font other(-20, "Verdana");
    EXPECT_NE(&wl::LookupAs<wl::Font>(other.Get())->Face(), &a->Face()) << "another height";
}

TEST(DrawText, AntialiasedInkOfTheTextColourOnlyInsideTheRectangle) {
    Canvas canvas(60, 30);
    Font font(-20, "Verdana");
    Selected selected(canvas, font);
    SetTextColor(canvas.Dc(), kRed);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // Far narrower than the text, and lower than its cell: both cuts must hold.
    RECT rect{5, 4, 25, 16};
    // The returned height is that of the whole cell, not of the 12 rows the rectangle leaves
    // visible.
    const int height = DrawTextA(canvas.Dc(), "Wendlow", -1, &rect, DT_SINGLELINE | DT_LEFT);
    EXPECT_EQ(height, wl::GetFontMetrics(font.Get()).height);

    int partial = 0;
    int full = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF c = canvas.At(x, y);
            if (!Inside(rect, x, y)) {
                ASSERT_EQ(c, kWhite) << "ink outside the rectangle at " << x << ',' << y;
                continue;
            }
            // Every changed pixel lies between white and red.
            ASSERT_EQ(GetRValue(c), 255) << x << ',' << y;
            ASSERT_EQ(GetGValue(c), GetBValue(c)) << x << ',' << y;
            // Green serves as the measure of coverage: 255 is untouched white, 0 is solid text
            // colour, and about 128 is a half-covered edge pixel, counted as partial.
            partial += GetGValue(c) > 0 && GetGValue(c) < 255 ? 1 : 0;
            full += GetGValue(c) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 0) << "antialiased edges";
    EXPECT_GT(full, 0) << "fully covered pixels take the text colour itself";
    // The clip cut the text at the rectangle's right edge.
    EXPECT_EQ(InkBounds(canvas, rect, kWhite).right, rect.right);
}

TEST(DrawText, CentresTheCellAndFillsItsOpaqueBackground) {
    Canvas canvas(140, 50, kMarker);
    Font font(0, "Verdana");
    Selected selected(canvas, font);
    SetBkColor(canvas.Dc(), kFace);
    RECT rect{20, 20, 120, 40}; // the "Generate" button's face
    DrawTextA(canvas.Dc(), "Generate", -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);

    const int width = wl::TextWidth(font.Get(), "Generate");
    const wl::FontMetrics m = wl::GetFontMetrics(font.Get());
    // Repeats the centring arithmetic with integer division. A 16-pixel cell gets top 20 + 4 / 2 =
    // 22; a width of 57 would give left 20 + 43 / 2 = 41, the odd pixel going to the right.
    const int left = 20 + (100 - width) / 2;
    const int top = 20 + (20 - m.height) / 2;
    const RECT cell{left, top, left + width, top + m.height};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const COLORREF c = canvas.At(x, y);
            if (!Inside(cell, x, y)) {
                ASSERT_EQ(c, kMarker) << "outside the text cell at " << x << ',' << y;
            } else {
                // Background grey, or black ink blended into it.
                ASSERT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) &&
                            GetRValue(c) <= 192)
                    << x << ',' << y;
            }
        }
    }
    // Measured against the grey fill rather than the marker, so that only glyph pixels count and
    // not the filled cell.
    const Bounds ink = InkBounds(canvas, cell, kFace);
    ASSERT_GT(ink.count, 0);
    // The ink is centred up to the side bearings of the first and last letters.
    EXPECT_LE(std::abs((ink.left + ink.right) - (rect.left + rect.right)), 4);
    // Sums of opposite edges are doubled centres, so 6 allows 3 pixels of drift and the 4 above
    // allows 2. The vertical limit is looser because "Generate" has no descender, which leaves its
    // ink above the cell's middle.
    EXPECT_LE(std::abs((ink.top + ink.bottom) - (rect.top + rect.bottom)), 6);
}

TEST(DrawText, OpaqueBackgroundIsClippedToTheRectangle) {
    Canvas canvas(60, 30, kMarker);
    Font font(0, "Verdana");
    Selected selected(canvas, font);
    SetBkColor(canvas.Dc(), kFace);
    // By the previous test's arithmetic, a 16-pixel cell centred in these 6 rows would start above
    // the rectangle, so the fill has to be cut on more than one side.
    RECT rect{10, 8, 24, 14}; // smaller than the text cell both ways
    DrawTextA(canvas.Dc(), "Solve Visually", -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Checks both directions at once: a pixel outside that changed fails, and so does one
            // inside that was left unpainted.
            ASSERT_EQ(canvas.At(x, y) != kMarker, Inside(rect, x, y)) << x << ',' << y;
        }
    }
}

TEST(DrawText, AlignsLeftAndRight) {
    Font font(0, "Verdana");
    struct Case {
        UINT format;
        bool fromLeft;
    };
    for (const Case c :
         {Case{DT_SINGLELINE | DT_LEFT, true}, Case{DT_SINGLELINE | DT_RIGHT, false}}) {
        // A fresh canvas for each case, so that the left-aligned ink cannot count in the
        // right-aligned measurement.
        Canvas canvas(100, 20);
        Selected selected(canvas, font);
        RECT rect{10, 0, 90, 20};
        DrawTextA(canvas.Dc(), "HH", -1, &rect, c.format);
        const Bounds ink = InkBounds(canvas, rect, kWhite);
        ASSERT_GT(ink.count, 0);
        // Distance from the aligned edge to the nearest ink. Ink from column 12 gives 12 - 10 = 2
        // on the left; an exclusive right edge of 89 gives 90 - 89 = 1. The limit of 3 leaves room
        // for the side bearing of "H".
        const int gap = c.fromLeft ? ink.left - rect.left : rect.right - ink.right;
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 3) << (c.fromLeft ? "left" : "right") << " aligned";
    }
}

TEST(DrawText, CountLimitsTheCharactersDrawn) {
    Font font(0, "Verdana");
    Canvas counted(60, 20);
    Canvas terminated(60, 20);
    RECT rect{0, 0, 60, 20};
    {
        Selected a(counted, font);
        Selected b(terminated, font);
        // A count of 2 must stop after "We" although the string goes on; the other canvas gets the
        // same two letters up to their terminator.
        DrawTextA(counted.Dc(), "Wendlow", 2, &rect, DT_SINGLELINE);
        DrawTextA(terminated.Dc(), "We", -1, &rect, DT_SINGLELINE);
    }
    EXPECT_EQ(counted.Pixels(), terminated.Pixels());
    // Two blank canvases would also compare equal, so this shows that something was drawn.
    EXPECT_GT(InkBounds(counted, rect, kWhite).count, 0);
    EXPECT_EQ(DrawTextA(nullptr, "We", -1, &rect, DT_SINGLELINE), 0);
}

TEST(Fonts, MissingFamilyFallsBackToAnInstalledSansFace) {
    Font missing(-11, "Wendlow No Such Family");
    Font sans(-11, "sans-serif");
    ASSERT_NE(missing.Get(), nullptr);
    ASSERT_NE(sans.Get(), nullptr);
    const char* sample = "Create Maze: Width, Height";
    // Equal widths over a varied sample stand as evidence of the same face. Both fonts ask for
    // height -11, since a different size would change the width too.
    EXPECT_EQ(wl::TextWidth(missing.Get(), sample), wl::TextWidth(sans.Get(), sample));

    Canvas canvas(80, 20);
    Selected selected(canvas, missing);
    RECT rect{0, 0, 80, 20};
    DrawTextA(canvas.Dc(), "Cancel", -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Matching widths alone would not show that the fallback can draw, so its glyphs must leave
    // ink too.
    EXPECT_GT(InkBounds(canvas, rect, kWhite).count, 0);
}

} // namespace
