// The message queue on the scripted backend: what GetMessageA returns and in which order, when
// paints are made up, erase before paint, RedrawWindow's two uses, Sleep and nested loops.
#include "tests/platform/window_fixture.h"

#include "ui/platform/engine/window_state.h"

#include "ui/platform/engine/gdi_bridge.h"

namespace window_test {
namespace {

using wl::Surface;

constexpr UINT kUserMessage = 0x0400;

std::uint32_t Pixel(COLORREF color) {
    return wl::PixelFromColor(color);
}

TEST_F(WindowTest, PostedMessagesComeBeforeThePaintAndTheEraseBeforeThePaint) {
    HWND window = Open();
    PostMessageA(window, kUserMessage, 1, 2);
    PostMessageA(window, kUserMessage, 3, 4);
    Settle();
    // Both posted messages first; the paint of the fresh window only when nothing else waits,
    // and its erase before it, so the erase never wipes what the paint drew.
    EXPECT_EQ(recorder.Interesting(),
              (std::vector<UINT>{kUserMessage, kUserMessage, WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(Find(recorder.messages, kUserMessage)->wParam, 1u) << "in the order posted";
    const Surface* frame = wl::testing::LastPresented(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->at(0, 0), Pixel(kPaint));
    EXPECT_EQ(frame->at(478, 274), Pixel(kPaint));
    // Validated by the default handling: no second paint.
    EXPECT_FALSE(wl::testing::MessagesPending());
}

TEST_F(WindowTest, DefaultEraseFillsWithTheClassBrush) {
    HWND window = Open();
    recorder.paintWithGetDc = false;
    Settle();
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    // Nothing else drew, so the default paint handling presents the erased surface itself.
    const Surface* frame = wl::testing::LastPresented(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->at(200, 100), Pixel(kFace));
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), ULONG_PTR{COLOR_BTNFACE + 1});
}

TEST_F(WindowTest, GetMessageResultsForMessagesQuitAndTheEndOfTheScript) {
    HWND window = Open();
    Settle();
    // The script is empty: waiting asks the window to close, the default handling destroys it,
    // WM_DESTROY posts the quit message with code 3.
    MSG last{};
    EXPECT_EQ(RunLoop(&last), 0);
    EXPECT_EQ(last.message, WM_QUIT);
    EXPECT_EQ(last.wParam, 3u);
    EXPECT_EQ(last.hwnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(recorder.Interesting().back(), WM_DESTROY);
    // Nothing left to close and nothing to come: an error, not a hang.
    MSG msg{};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
    EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
}

TEST_F(WindowTest, InternalPaintQueuesOnePaintWithoutInvalidating) {
    HWND window = Open();
    Settle();
    recorder.messages.clear();
    recorder.paintWithGetDc = false;
    // The program does not validate this time: an internal paint is still delivered only once.
    recorder.handlers[WM_PAINT] = [](HWND, WPARAM, LPARAM) { return true; };

    RedrawWindow(window, nullptr, nullptr, RDW_INTERNALPAINT);
    EXPECT_TRUE(recorder.messages.empty()) << "nothing is sent before the queue is empty";
    PostMessageA(window, kUserMessage, 0, 0);
    Settle();
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{kUserMessage, WM_PAINT}));
}

TEST_F(WindowTest, InvalidateWithUpdateNowPaintsBeforeReturningWithoutErasing) {
    HWND window = Open();
    Settle();
    recorder.messages.clear();
    const int presents = wl::testing::PresentCount(window);

    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_UPDATENOW);
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{WM_PAINT}));
    EXPECT_EQ(wl::testing::PresentCount(window), presents + 1);
    EXPECT_FALSE(wl::testing::MessagesPending()) << "the paint validated the window";

    // With an erase pending from before, the same call erases first.
    recorder.messages.clear();
    InvalidateRect(window, nullptr, TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_UPDATENOW);
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
}

TEST_F(WindowTest, UpdateWindowAndEraseFlags) {
    HWND window = Open();
    Settle();
    recorder.messages.clear();
    UpdateWindow(window);
    EXPECT_TRUE(recorder.messages.empty()) << "nothing invalid";
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{WM_ERASEBKGND}));
    UpdateWindow(window);
    EXPECT_EQ(recorder.Interesting(), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
}

TEST_F(WindowTest, ExposureBringsEraseThenPaint) {
    HWND window = nullptr;
    Script script;
    script.Expose([&] { return window; }).Check([&] {
        EXPECT_EQ(recorder.Interesting(),
                  (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT, WM_ERASEBKGND, WM_PAINT}));
    });
    window = Open(script);
    RunLoop();
    EXPECT_TRUE(wl::testing::ScriptProblems().empty());
}

TEST_F(WindowTest, HiddenWindowsAreNotPainted) {
    HWND window = Open(Script(), 0, false);
    InvalidateRect(window, nullptr, TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(wl::testing::MessagesPending());
    EXPECT_EQ(recorder.Count(WM_PAINT), 0);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(wl::testing::MessagesPending());
}

TEST_F(WindowTest, ReleaseDcPresentsOnceForNestedContexts) {
    HWND window = Open();
    Settle();
    const int presents = wl::testing::PresentCount(window);
    HDC outer = GetDC(window);
    HDC inner = GetDC(window);
    SetPixel(inner, 5, 6, RGB(255, 0, 0));
    EXPECT_EQ(ReleaseDC(window, inner), 1);
    EXPECT_EQ(wl::testing::PresentCount(window), presents) << "the outer context still draws";
    EXPECT_EQ(ReleaseDC(window, outer), 1);
    EXPECT_EQ(wl::testing::PresentCount(window), presents + 1);
    EXPECT_EQ(wl::testing::LastPresented(window)->at(5, 6), Pixel(RGB(255, 0, 0)));
    EXPECT_EQ(ReleaseDC(window, outer), 0) << "released twice";
}

TEST_F(WindowTest, GetDcHasTheDefaultsAndLeavesNothingBehind) {
    HWND window = Open();
    Settle();
    const int live = wl::LiveGdiObjectCount();
    HDC dc = GetDC(window);
    MoveToEx(dc, 0, 10, nullptr);
    LineTo(dc, 4, 10); // the default pen: one black pixel wide
    ReleaseDC(window, dc);
    EXPECT_EQ(wl::LiveGdiObjectCount(), live);
    const Surface* frame = wl::testing::LastPresented(window);
    EXPECT_EQ(frame->at(0, 10), Pixel(RGB(0, 0, 0)));
    EXPECT_EQ(frame->at(3, 10), Pixel(RGB(0, 0, 0)));
    EXPECT_EQ(frame->at(0, 11), Pixel(kPaint));
    // A context never released is taken down with its window.
    GetDC(window);
    DestroyWindow(window);
    EXPECT_EQ(wl::LiveGdiObjectCount(), live);
}

TEST_F(WindowTest, SleepHoldsTheProgramAndInputWaitsUntilAfter) {
    HWND window = nullptr;
    std::vector<UINT> seenDuringHandler;
    Script script;
    script.Click([&] { return window; }, 10, 10)
        .DuringSleep(Script().Click([&] { return window; }, 20, 20));
    window = Open(script);
    bool animating = false;
    recorder.handlers[WM_LBUTTONUP] = [&](HWND, WPARAM, LPARAM lParam) {
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 10) {
            return false;
        }
        animating = true;
        const std::size_t before = recorder.messages.size();
        for (int step = 0; step < 3; ++step) {
            Sleep(350);
        }
        // Nothing was dispatched to the window while it slept.
        EXPECT_EQ(recorder.messages.size(), before);
        animating = false;
        return false;
    };
    recorder.handlers[WM_LBUTTONDOWN] = [&](HWND, WPARAM, LPARAM) {
        EXPECT_FALSE(animating);
        return false;
    };
    RunLoop();
    EXPECT_EQ(wl::testing::TotalSleep(), 1050u);
    EXPECT_EQ(wl::testing::SleepCount(), 3);
    EXPECT_EQ(recorder.Count(WM_LBUTTONUP), 2) << "the click made during the pause arrived after";
    EXPECT_TRUE(wl::testing::ScriptProblems().empty());
}

// What the walk looks at before each pause: the kinds of messages waiting, asked for by kind,
// with nothing removed.
TEST_F(WindowTest, QueueStatusTellsWhatWaitsAndTakesNothing) {
    HWND window = Open();
    Settle();
    const auto status = [](UINT flags) {
        const DWORD both = GetQueueStatus(flags);
        EXPECT_EQ(both >> 16, both & 0xFFFF) << "the two halves differ";
        return static_cast<UINT>(both & 0xFFFF);
    };
    EXPECT_EQ(status(QS_ALLINPUT), 0u);
    PostMessageA(window, kUserMessage, 0, 0);
    PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(window, WM_MOUSEMOVE, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    EXPECT_EQ(status(QS_ALLINPUT), QS_POSTMESSAGE | QS_KEY | QS_MOUSEMOVE | QS_PAINT);
    EXPECT_EQ(status(QS_KEY | QS_MOUSEBUTTON), QS_KEY) << "only the kinds asked for";
    recorder.messages.clear();
    Settle();
    EXPECT_EQ(recorder.Count(kUserMessage), 1) << "looking took the message out";
    EXPECT_EQ(recorder.Count(WM_KEYDOWN), 1);
    EXPECT_EQ(recorder.Count(WM_PAINT), 1);
    EXPECT_EQ(status(QS_ALLINPUT), 0u);
}

// Each test starts the layer as a new process has it: the same first window handle and class
// atom, and pauses that a close in the test before cut short run again.
TEST_F(WindowTest, ResetLayerStartsEveryRecordAgain) {
    struct Start {
        ATOM atom;
        HWND window;
        int pauses;
    };
    HWND window = nullptr;
    const auto start = [&] {
        Script script;
        script.DuringSleep(Script().Close([&] { return window; }));
        window = Open(script);
        const WNDCLASSEXA second = RecordingClass("Second");
        const ATOM atom = RegisterClassExA(&second);
        Sleep(350); // the close arrives and ends this pause...
        Sleep(350); // ...and this one is skipped, as the program is to end
        return Start{atom, window, wl::testing::SleepCount()};
    };
    const Start first = start();
    wl::testing::ResetLayer();
    const Start again = start();
    EXPECT_EQ(first.pauses, 1);
    EXPECT_EQ(again.pauses, 1);
    EXPECT_EQ(again.window, first.window);
    EXPECT_EQ(again.atom, first.atom);
}

TEST_F(WindowTest, NestedLoopEndsOnItsFlagAndHandsQuitToTheOuterLoop) {
    HWND window = Open();
    Settle();
    bool done = false;
    PostMessageA(window, kUserMessage, 0, 0);
    recorder.handlers[kUserMessage] = [&](HWND, WPARAM, LPARAM) {
        done = true;
        return true;
    };
    EXPECT_EQ(wl::RunMessageLoopUntil([&] { return done; }), wl::LoopEnd::Finished);

    PostQuitMessage(7);
    EXPECT_EQ(wl::RunMessageLoopUntil([] { return false; }), wl::LoopEnd::Quit);
    MSG msg{};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0) << "the outer loop still sees the quit";
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(WindowTest, DestroyingTakesOwnedWindowsFirstAndDropsTheirMessages) {
    HWND owner = Open();
    HWND owned = CreateWindowExA(0, "Recording", "Owned", WS_CAPTION, 0, 0, 100, 100, owner,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owned, nullptr);
    PostMessageA(owned, kUserMessage, 0, 0);
    recorder.messages.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    std::vector<HWND> destroyed;
    for (const Received& r : recorder.messages) {
        if (r.message == WM_DESTROY) {
            destroyed.push_back(r.window);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner}));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(DestroyWindow(owner));
    MSG msg{};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0) << "only the quit is left";
}

} // namespace
} // namespace window_test
