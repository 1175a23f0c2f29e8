// Selection, deletion and handle validation of drawing objects and contexts, and the live
// object count that makes leaks visible.
#include <vector>

#include "tests/platform/gdi_canvas.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/testing/scripted.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;

// Passes one brush slot from the original to red, to blue and back, checking each return value
// against the handle that the step before put in. The original goes back before the deletes
// because DeleteObject refuses a brush that is still selected.
TEST(SelectObject, ReturnsWhatWasSelectedBefore) {
    Canvas canvas(4, 4);
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ original = SelectObject(canvas.Dc(), red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(canvas.Dc(), blue), red);
    EXPECT_EQ(SelectObject(canvas.Dc(), original), blue);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
}

TEST(SelectObject, RefusesInvalidHandlesAndLeavesTheSelection) {
    Canvas canvas(4, 4);
    HBRUSH deleted = CreateSolidBrush(kRed);
    DeleteObject(deleted);
    // The address of a local serves as a handle that was never issued. It is not null, so a plain
    // null check would let it through.
    int foreign = 0;
    EXPECT_EQ(SelectObject(canvas.Dc(), deleted), nullptr);
    EXPECT_EQ(SelectObject(canvas.Dc(), &foreign), nullptr);
    EXPECT_EQ(SelectObject(canvas.Dc(), nullptr), nullptr);
    EXPECT_EQ(SelectObject(canvas.Dc(), canvas.Dc()), nullptr) << "a context is not selectable";
    HBRUSH live = CreateSolidBrush(kRed);
    // Here the brush is good and the context is not: one bad argument of the two is enough for a
    // refusal.
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&foreign), live), nullptr);
    DeleteObject(live);
    // The default white brush is still the one an ellipse fills with.
    Ellipse(canvas.Dc(), 0, 0, 4, 4);
    // Both refused brushes were red, so red here would mean that one had been taken. White is also
    // the canvas fill, so the black outline pixel at (0, 1) is what shows that the ellipse was
    // drawn.
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(0, 1), kBlack);
}

TEST(DeleteObject, FailsWhileSelectedAndOnceDeleted) {
    Canvas canvas(2, 2);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ previous = SelectObject(canvas.Dc(), brush);
    EXPECT_FALSE(DeleteObject(brush));
    // Still alive and usable after the refused delete.
    const RECT rect{0, 0, 1, 1};
    EXPECT_NE(FillRect(canvas.Dc(), &rect, brush), 0);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    // Putting the old brush back is what lets this one go: the delete refused above now succeeds,
    // and the next fails because the handle is dead.
    SelectObject(canvas.Dc(), previous);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(canvas.Dc())) << "contexts go through DeleteDC";
}

TEST(DeleteDC, ReleasesTheContextButNotItsSelectedObjects) {
    const int before = wl::LiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // Context, bitmap and brush added three. Only the context has gone, and the refused second
    // DeleteDC took nothing more off the count.
    EXPECT_EQ(wl::LiveGdiObjectCount(), before + 2);
    // No longer selected anywhere, so both can go now; and the bitmap can be used again.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    // The bitmap is still selected at this point. Deleting the context ends that selection, which
    // the DeleteObject below depends on.
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(wl::LiveGdiObjectCount(), before);
}

// The same SelectObject call on the second context fails while the holder has the bitmap and
// succeeds once the holder has its original back, so only the current selection decides.
TEST(Bitmaps, BelongToOneMemoryContextAtATime) {
    Canvas holder(2, 2);
    HDC other = CreateCompatibleDC(holder.Dc());
    HBITMAP bitmap = CreateCompatibleBitmap(holder.Dc(), 2, 2);
    HGDIOBJ original = SelectObject(holder.Dc(), bitmap);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    SelectObject(holder.Dc(), original);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    DeleteDC(other);
    DeleteObject(bitmap);
}

TEST(Bitmaps, SizesMustBePositive) {
    Canvas canvas(1, 1);
    // The last pair has positive sides but asks for 2^30 x 2^30 = 2^60 pixels, far beyond 32-bit
    // arithmetic, so sizes are refused for being too large as well.
    for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 4}, std::pair{4, -3},
                               std::pair{1 << 30, 1 << 30}}) {
        EXPECT_EQ(CreateCompatibleBitmap(canvas.Dc(), w, h), nullptr) << w << " x " << h;
    }
    int foreign = 0;
    EXPECT_EQ(CreateCompatibleBitmap(reinterpret_cast<HDC>(&foreign), 2, 2), nullptr);
    EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(&foreign)), nullptr);
}

// A negative height asks for rows from the top down. With 32 bits and a size such as 4 x -4 the
// result is accepted, so a test can change one field and know that this field caused the refusal.
// Fields not set here stay zero.
BITMAPINFO DibInfo(LONG width, LONG height, WORD bits = 32) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The bits are the bitmap's own pixels: what is drawn shows there at once, a pixel as blue,
// green, red and a zero byte, rows from the top; a new section is black.
TEST(DibSections, BitsAreWhatDrawingLeftBlueFirstFromTheTop) {
    const int live = wl::LiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = DibInfo(3, -2);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // This is the last pixel: (1 * 3 + 2) * 4 = 20, so its bytes are 20 to 23. The fill below
    // covers only pixel (0, 0), bytes 0 to 3.
    SetPixel(dc, 2, 1, RGB(10, 20, 30));
    const RECT first{0, 0, 1, 1};
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    FillRect(dc, &first, brush);
    // GDI may batch drawing calls, so they are flushed before the pixel memory is read directly.
    GdiFlush();
    const auto* bytes = static_cast<const BYTE*>(bits);
    const std::vector<BYTE> seen(bytes, bytes + 3 * 2 * 4);
    const std::vector<BYTE> expected{50, 100, 200, 0, 0, 0, 0, 0, 0,  0,  0,  0,
                                     0,  0,   0,   0, 0, 0, 0, 0, 30, 20, 10, 0};
    EXPECT_EQ(seen, expected);
    SelectObject(dc, previous);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(wl::LiveGdiObjectCount(), live);
}

// What is not made is refused with null bits, never made some other way.
TEST(DibSections, OnlyTopDownThirtyTwoBitRgbIsMade) {
    struct Case {
        const char* name;
        BITMAPINFO info;
        UINT usage;
        bool section;
    };
    BITMAPINFO bitfields = DibInfo(4, -4);
    bitfields.bmiHeader.biCompression = 3;
    BITMAPINFO twoPlanes = DibInfo(4, -4);
    twoPlanes.bmiHeader.biPlanes = 2;
    BITMAPINFO shortHeader = DibInfo(4, -4);
    shortHeader.bmiHeader.biSize = 12;
    // Each row departs from an accepted request in one respect. The wide one is a single row of
    // 1,048,576 pixels, about 4 MB, so it tests a limit on the width, not on total memory.
    const Case cases[] = {
        {"bottom-up rows", DibInfo(4, 4), DIB_RGB_COLORS, false},
        {"24 bits a pixel", DibInfo(4, -4, 24), DIB_RGB_COLORS, false},
        {"bit fields", bitfields, DIB_RGB_COLORS, false},
        {"two planes", twoPlanes, DIB_RGB_COLORS, false},
        {"a short header", shortHeader, DIB_RGB_COLORS, false},
        {"no width", DibInfo(0, -4), DIB_RGB_COLORS, false},
        {"too wide", DibInfo(1 << 20, -1), DIB_RGB_COLORS, false},
        {"palette indices", DibInfo(4, -4), 1, false},
        {"a file mapping", DibInfo(4, -4), DIB_RGB_COLORS, true},
    };
    const int live = wl::LiveGdiObjectCount();
    int mapping = 0;
    for (const Case& c : cases) {
        // Starts out non-null, so a null afterwards proves that the refusal cleared it.
        void* bits = &mapping;
        EXPECT_EQ(
            CreateDIBSection(nullptr, &c.info, c.usage, &bits, c.section ? &mapping : nullptr, 0),
            nullptr)
            << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
    void* bits = nullptr;
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    const BITMAPINFO good = DibInfo(4, -4);
    // The header is acceptable here, so the missing place for the bits pointer is the sole reason
    // for the refusal.
    EXPECT_EQ(CreateDIBSection(nullptr, &good, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(wl::LiveGdiObjectCount(), live);
}

TEST(MemoryContexts, StartOnAOnePixelBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT wide{-5, -5, 50, 50};
    // A system colour index plus one takes the place of a brush handle, so there is no brush to
    // delete. The oversized rectangle is clipped to the single pixel at (0, 0).
    EXPECT_NE(FillRect(dc, &wide, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)), 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 1), CLR_INVALID);
    DeleteDC(dc);
}

// The screen size comes from the backend; the headless one reports the test's size.
class HeadlessScreen {
public:
    HeadlessScreen(int width, int height) { wl::testing::UseScriptedBackend(width, height); }
    // Runs on an early return from a failed ASSERT too, so the scripted backend does not carry
    // over into the next test.
    ~HeadlessScreen() { wl::testing::ResetLayer(); }
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;
};

TEST(WindowContexts, DrawOntoTheWindowSurfaceWithDefaultAttributes) {
    const HeadlessScreen screen(640, 480);
    const int before = wl::LiveGdiObjectCount();
    wl::Surface surface(5, 3, 0x123456);
    // The surface's address is just a distinct non-null value to compare with what WindowOfDC
    // returns.
    auto* window = reinterpret_cast<HWND>(&surface);
    HDC dc = wl::CreateWindowDC(&surface, window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(wl::WindowOfDC(dc), window);
    // The surface holds raw pixel values while GetPixel answers with a COLORREF, so the expected
    // value is converted first.
    EXPECT_EQ(GetPixel(dc, 4, 2), wl::ColorFromPixel(0x123456));
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 5, 1);
    EXPECT_EQ(surface.at(4, 1), 0x000000u) << "one-pixel black pen";
    EXPECT_EQ(surface.at(4, 0), 0x123456u);
    // Each setter returns the value it replaces, which makes these three calls a reading of the
    // defaults.
    EXPECT_EQ(SetTextColor(dc, kRed), kBlack);
    EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 480);

    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr) << "a window context keeps its surface";
    EXPECT_FALSE(DeleteDC(dc)) << "window contexts are released, not deleted";
    DeleteObject(bitmap);
    DeleteDC(memory);
    wl::DestroyWindowDC(dc);
    EXPECT_EQ(wl::WindowOfDC(dc), nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    // The surface is still alive and was made after the first count, so surfaces are not part of
    // the count.
    EXPECT_EQ(wl::LiveGdiObjectCount(), before);
}

TEST(LiveObjects, CountReturnsToItsStartAfterACreateReleaseCycle) {
    const int before = wl::LiveGdiObjectCount();
    wl::Surface surface(4, 4);
    HDC window = wl::CreateWindowDC(&surface, nullptr);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, 4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    HFONT font = CreateFontA(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "Verdana");
    ASSERT_NE(font, nullptr);
    // The five are two contexts, a bitmap, a brush and a font. The surface and the memory
    // context's initial selections add nothing.
    EXPECT_EQ(wl::LiveGdiObjectCount(), before + 5);

    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldBrush = SelectObject(memory, brush);
    HGDIOBJ oldFont = SelectObject(memory, font);
    // The old objects go back before the deletes below, which would be refused for anything still
    // selected.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBrush);
    SelectObject(memory, oldBitmap);
    EXPECT_EQ(wl::LiveGdiObjectCount(), before + 5) << "selecting creates nothing";

    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    wl::DestroyWindowDC(window);
    EXPECT_EQ(wl::LiveGdiObjectCount(), before);
}

} // namespace
