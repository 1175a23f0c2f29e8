// A window presents only the area drawn on since its last present: each primitive's own box,
// the union of several, and nothing at all when nothing was drawn.
#include "tests/platform/window_fixture.h"

#include <functional>
#include <string>

#include "ui/platform/engine/gdi_bridge.h"

namespace window_test {
namespace {

// Draws on a window with one GDI primitive per table row and compares the rectangle of the latest
// present with the expected one. Each row takes and releases its own device context, so what is
// read afterwards belongs to that row alone. The paint caused by showing the window is settled
// before the table starts. Text and a context that is only read come last, because they are
// checked by bounds and by a count instead of an exact rectangle.
struct AreaCase {
    std::string name;
    std::function<void(HDC)> draw;
    RECT expected;
};

void Fill(HDC dc, RECT rect) {
    HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST_F(WindowTest, PresentsTheAreaDrawnOnSinceTheLastPresent) {
    const AreaCase cases[] = {
        {"fill",
         [](HDC dc) {
             Fill(dc, RECT{10, 20, 30, 25});
         },
         RECT{10, 20, 30, 25}},
        {"fill clipped at the edge",
         [](HDC dc) {
             // The client area is 479 x 275, so right 600 and bottom 400 are cut to those edges
             // while left and top stay.
             Fill(dc, RECT{470, 270, 600, 400});
         },
         RECT{470, 270, 479, 275}},
        {"line up and left, end point left out",
         [](HDC dc) {
             // RECT leaves out its right and bottom edges, so the start point (40, 30) gives 41
             // and 31. The box also reaches the end point (10, 20), which LineTo itself does not
             // draw.
             MoveToEx(dc, 40, 30, nullptr);
             LineTo(dc, 10, 20);
         },
         RECT{10, 20, 41, 31}},
        {"pixel", [](HDC dc) { SetPixel(dc, 7, 9, RGB(1, 2, 3)); }, RECT{7, 9, 8, 10}},
        {"ellipse", [](HDC dc) { Ellipse(dc, 100, 100, 110, 110); }, RECT{100, 100, 110, 110}},
        {"block copy from a memory context",
         [](HDC dc) {
             HDC memory = CreateCompatibleDC(dc);
             HBITMAP bitmap = CreateCompatibleBitmap(dc, 50, 50);
             HGDIOBJ previous = SelectObject(memory, bitmap);
             BitBlt(dc, 200, 60, 30, 40, memory, 0, 0, SRCCOPY);
             // A bitmap must not be deleted while it is selected into a context, so the old one
             // goes back first.
             SelectObject(memory, previous);
             DeleteObject(bitmap);
             DeleteDC(memory);
         },
         RECT{200, 60, 230, 100}},
        {"two fills: their union",
         [](HDC dc) {
             Fill(dc, RECT{20, 60, 30, 70});
             Fill(dc, RECT{400, 200, 461, 261});
         },
         RECT{20, 60, 461, 261}},
    };
    HWND window = Open();
    // Turned off before Settle dispatches the waiting WM_PAINT, so the procedure does no drawing
    // of its own.
    recorder.paintWithGetDc = false;
    Settle();
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        HDC dc = GetDC(window);
        c.draw(dc);
        ReleaseDC(window, dc);
        const RECT area = wl::testing::LastPresentedArea(window);
        EXPECT_TRUE(SameRect(area, c.expected)) << Text(area) << " for " << Text(c.expected);
    }

    // Text: opaque, so its whole cell is drawn on.
    HDC dc = GetDC(window);
    // The text's exact size depends on the font, so only the box bounds it.
    RECT box{50, 150, 150, 170};
    DrawTextA(dc, "Time: --", -1, &box, DT_SINGLELINE | DT_VCENTER);
    ReleaseDC(window, dc);
    const RECT text = wl::testing::LastPresentedArea(window);
    EXPECT_GE(text.left, box.left);
    EXPECT_LE(text.right, box.right);
    EXPECT_GE(text.top, box.top);
    EXPECT_LE(text.bottom, box.bottom);
    EXPECT_GT(text.right - text.left, 20) << "the text's cell was presented";

    // Nothing drawn: nothing presented.
    const int presents = wl::testing::PresentCount(window);
    // GetPixel only reads. The count is compared because the last area would still be the text's.
    dc = GetDC(window);
    GetPixel(dc, 5, 5);
    ReleaseDC(window, dc);
    EXPECT_EQ(wl::testing::PresentCount(window), presents);
}

} // namespace
} // namespace window_test
