/*
 * Draws buttons and a label into a memory bitmap and reads single pixels back to check frame,
 * face, text and surroundings. The fixture prepares a 520 x 60 surface in one known colour, puts a
 * font into the shared mainWindow and notes how many GDI objects are alive. Each test then makes
 * one drawing call and inspects the surface. TearDown compares the object count again before it
 * releases the fixture's own objects.
 */
#include <gtest/gtest.h>

#include "ui/main_window.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform_api.h"

namespace {

constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);

// A memory surface the size of the button row, filled with a colour no button uses.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 520, 60);
        previous = SelectObject(dc, bitmap);
        HBRUSH fill = CreateSolidBrush(kUntouched);
        const RECT all{0, 0, 520, 60};
        FillRect(dc, &all, fill);
        DeleteObject(fill);
        // The drawing calls are given no font, so one is placed in the global mainWindow for the
        // length of a test.
        mainWindow.textFont = CreateFontA(
            0, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Verdana");
        // Counted once the fixture's own font, bitmap and device context exist, so a different
        // number later comes from the drawing under test.
        objectsBefore = wl::LiveGdiObjectCount();
    }
    void TearDown() override {
        // This has to come before the deletions below, which would lower the count themselves.
        EXPECT_EQ(wl::LiveGdiObjectCount(), objectsBefore) << "a brush outlived its fill";
        DeleteObject(mainWindow.textFont);
        mainWindow.textFont = nullptr;
        // The old bitmap goes back into the device context first, because GDI does not delete a
        // bitmap that is still selected.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    // Checks the frame of a button on (20, 20)-(120, 40) pixel by pixel.
    void ExpectFrame(COLORREF first, COLORREF second) {
        // The frame runs one pixel outside the rectangle at the top and left (19) and on its
        // exclusive right and bottom edges (120 and 40). The first colour stops at 119 and 39 and
        // the second starts at 20, so the corners (19, 40) and (120, 19) belong to neither.
        for (int x = 19; x <= 119; ++x) {
            EXPECT_EQ(GetPixel(dc, x, 19), first) << "top row x=" << x;
        }
        for (int y = 19; y <= 39; ++y) {
            EXPECT_EQ(GetPixel(dc, 19, y), first) << "left column y=" << y;
        }
        for (int x = 20; x <= 120; ++x) {
            EXPECT_EQ(GetPixel(dc, x, 40), second) << "bottom row x=" << x;
        }
        for (int y = 20; y <= 40; ++y) {
            EXPECT_EQ(GetPixel(dc, 120, y), second) << "right column y=" << y;
        }
        EXPECT_EQ(GetPixel(dc, 19, 40), kUntouched) << "bottom-left off-corner";
        EXPECT_EQ(GetPixel(dc, 120, 19), kUntouched) << "top-right off-corner";
        EXPECT_EQ(GetPixel(dc, 18, 18), kUntouched);
        EXPECT_EQ(GetPixel(dc, 121, 41), kUntouched);
        EXPECT_EQ(GetPixel(dc, 21, 21), kFace) << "face";
        EXPECT_EQ(GetPixel(dc, 118, 38), kFace) << "face";
    }

    // Whether any pixel of the rectangle is dark: the text was drawn.
    bool HasInk(const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96) {
                    return true;
                }
            }
        }
        return false;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int objectsBefore = 0;
};

TEST_F(ButtonTest, RaisedButton) {
    DrawButton(RECT{20, 20, 120, 40}, dc, "Generate", false);
    ExpectFrame(kHighlight, kShadow);
    EXPECT_TRUE(HasInk(RECT{20, 20, 120, 40}));
    EXPECT_FALSE(HasInk(RECT{20, 20, 30, 40})) << "the text is centred, not at the left edge";
}

TEST_F(ButtonTest, PressedButtonSwapsTheFrame) {
    DrawButton(RECT{20, 20, 120, 40}, dc, "Generate", true);
    ExpectFrame(kShadow, kHighlight);
    EXPECT_TRUE(HasInk(RECT{20, 20, 120, 40}));
}

TEST_F(ButtonTest, LabelIsLeftAlignedAndLeavesItsRectangleUnfilled) {
    DrawLabel(RECT{390, 20, 500, 40}, dc, "Time: --");
    EXPECT_TRUE(HasInk(RECT{390, 20, 400, 40})) << "text starts at the left edge";
    EXPECT_EQ(GetPixel(dc, 499, 21), kUntouched) << "no fill beyond the text";
    EXPECT_EQ(GetPixel(dc, 389, 30), kUntouched);
}

} // namespace
