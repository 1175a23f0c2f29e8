// Input that was already queued when its window was disabled: it belongs to the window as it is
// when the message is taken. A quick second click on a button that opens a modal dialog (or a
// second Enter on a dialog's Ok that opens the alert) comes in together with the first; once
// the dialog has disabled its owner, the second must not reach the owner and open it again.
//
// Moves that wait are merged, so that a flood of them takes no more room than one.
#include <algorithm>

#include "tests/platform/window_fixture.h"

namespace window_test {
namespace {

TEST_F(WindowTest, InputQueuedBeforeTheWindowWasDisabledIsDropped) {
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script script;
    // The click and the keys arrive during a pause, so they are all taken in together after it.
    script.Click(pick, 10, 10)
        .DuringSleep(Script().Click(pick, 20, 20).Type("7").Key(VK_RETURN).Move(pick, 30, 30))
        .Check([&] {
            // From the disabling press on, nothing more was delivered.
            EXPECT_EQ(recorder.Count(WM_LBUTTONUP), 1);
            EXPECT_EQ(recorder.Count(WM_KEYDOWN), 0);
            EXPECT_EQ(recorder.Count(WM_CHAR), 0);
            EXPECT_EQ(recorder.Count(WM_MOUSEMOVE), 0);
            EnableWindow(window, TRUE);
        })
        .Click(pick, 40, 40)
        .Key(VK_RETURN);
    window = Open(script);
    recorder.handlers[WM_LBUTTONUP] = [&](HWND, WPARAM, LPARAM lParam) {
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == 10) {
            Sleep(350);
        }
        return false;
    };
    recorder.handlers[WM_LBUTTONDOWN] = [&](HWND, WPARAM, LPARAM lParam) {
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == 20) {
            EnableWindow(window, FALSE); // as a modal dialog's start does to its owner
        }
        return false;
    };
    RunLoop();
    // Enabled again, the window hears input as before.
    EXPECT_EQ(recorder.Count(WM_LBUTTONUP), 2);
    EXPECT_EQ(recorder.Count(WM_KEYDOWN), 1);
    EXPECT_TRUE(wl::testing::ScriptProblems().empty());
}

// Moves that wait for their window merge into one with the newest position, as on the platform;
// the click that came among them is not lost.
TEST_F(WindowTest, MovesWaitingForTheWindowAreMergedAndTheClickKept) {
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script during;
    for (int i = 1; i <= 500; ++i) {
        during.Move(pick, i % 100, 5);
    }
    during.Click(pick, 40, 40).Move(pick, 77, 7);
    Script script;
    script.Click(pick, 10, 10).DuringSleep(during);
    window = Open(script);
    recorder.handlers[WM_LBUTTONUP] = [&](HWND, WPARAM, LPARAM lParam) {
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == 10) {
            Sleep(350);
        }
        return false;
    };
    RunLoop();
    EXPECT_EQ(recorder.Count(WM_MOUSEMOVE), 1);
    const auto move = std::find_if(recorder.messages.begin(), recorder.messages.end(),
                                   [](const Received& m) { return m.message == WM_MOUSEMOVE; });
    ASSERT_NE(move, recorder.messages.end());
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(move->lParam)), 77) << "the newest position";
    EXPECT_EQ(recorder.Count(WM_LBUTTONUP), 2);
    EXPECT_TRUE(wl::testing::ScriptProblems().empty());
}

} // namespace
} // namespace window_test
