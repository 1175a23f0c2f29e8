// Input on the scripted backend: double clicks, the uncaptured mouse, lParam packing, disabled
// windows, keys for the active window, close requests and Alt+F4.
#include "tests/platform/window_fixture.h"

#include "ui/platform/engine/geometry.h"
#include "ui/platform/engine/window_state.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace window_test {
namespace {

// Plays input into recording windows and checks which window hears it, in what order and with
// which parameters. Most tests build a script first, pass it to Open and let RunLoop deliver it;
// the script finds its target through a lambda, because the window does not exist yet when the
// script is written. Tests of focus and of the popup's grab call the layer directly instead, and
// clear the shared recorder so that messages from the setup do not count.
std::vector<UINT> Buttons(HWND window) {
    std::vector<UINT> kinds;
    for (UINT kind : recorder.Kinds(window)) {
        if (kind == WM_LBUTTONDOWN || kind == WM_LBUTTONUP || kind == WM_LBUTTONDBLCLK) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

// One second press, placed relative to the first at (100, 100), and the message it should arrive
// as.
struct SecondPress {
    const char* name;
    UINT classStyle;
    DWORD gap; // milliseconds from the first release to the second press
    int dx;
    int dy;
    UINT expected;
};

// Found by argument-dependent lookup, so failures name the case instead of dumping its bytes.
void PrintTo(const SecondPress& c, std::ostream* out) {
    *out << c.name;
}

// WindowTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DoubleClickTest : public WindowTest, public ::testing::WithParamInterface<SecondPress> {};

TEST_P(DoubleClickTest, SecondPressBecomesADoubleClickOnlyWhenQuickCloseAndAsked) {
    const SecondPress c = GetParam();
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script script;
    // The first release comes 50 ms after the first press.
    script.Press(pick, 100, 100).Release(pick, 100, 100);
    // The time limit counts from press to press. The release takes 50 ms of it, so a gap of 450
    // makes 500 ms, still a double click, and 451 makes 501, too late. In distance, 4 pixels on
    // either axis still count and 5 do not.
    script.Press(pick, 100 + c.dx, 100 + c.dy, c.gap).Release(pick, 100 + c.dx, 100 + c.dy);
    window = Open(script, c.classStyle);
    RunLoop();
    // Whatever the second press becomes, its release stays a plain WM_LBUTTONUP.
    EXPECT_EQ(Buttons(window),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, c.expected, WM_LBUTTONUP}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(SecondPress{"quick", CS_DBLCLKS, 50, 0, 0, WM_LBUTTONDBLCLK},
                      SecondPress{"at the time limit", CS_DBLCLKS, 450, 0, 0, WM_LBUTTONDBLCLK},
                      SecondPress{"too late", CS_DBLCLKS, 451, 0, 0, WM_LBUTTONDOWN},
                      SecondPress{"four pixels off", CS_DBLCLKS, 50, 4, -4, WM_LBUTTONDBLCLK},
                      SecondPress{"five pixels off", CS_DBLCLKS, 50, 0, 5, WM_LBUTTONDOWN},
                      SecondPress{"class without double clicks", 0, 50, 0, 0, WM_LBUTTONDOWN}),
    [](const ::testing::TestParamInfo<SecondPress>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            // GoogleTest allows only letters, digits and underscores here, so "too late" becomes
            // "too_late". Names must still differ after this. The cast matters because isalnum is
            // undefined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST_F(WindowTest, ThirdQuickPressStartsAnew) {
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script script;
    // The third press is as quick and as close as the second, but the double click has used up the
    // first two, so it counts as a new first press.
    script.DoubleClick(pick, 10, 10).Press(pick, 10, 10, 50).Release(pick, 10, 10);
    window = Open(script, CS_DBLCLKS);
    RunLoop();
    EXPECT_EQ(Buttons(window), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                  WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowTest, ReleaseOutsideTheClientAreaNeverArrives) {
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script script;
    // Client area 479 x 275: right and bottom edges are outside.
    script.Press(pick, 50, 50).Release(pick, 479, 50);
    script.Press(pick, 50, 50).Release(pick, 50, -1);
    script.Press(pick, 50, 50).Move(pick, 50, 275).Release(pick, 478, 274);
    window = Open(script);
    RunLoop();
    EXPECT_EQ(Buttons(window),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(recorder.Count(WM_MOUSEMOVE), 0);
    EXPECT_EQ(wl::PointOf(recorder.Last(WM_LBUTTONUP)->lParam).x, 478);
}

TEST_F(WindowTest, MousePositionIsPackedAsLowAndHighWords) {
    HWND window = nullptr;
    MSG seen{};
    Script script;
    script.Press([&] { return window; }, 300, 200).Check([&] {
        EXPECT_EQ(seen.message, static_cast<UINT>(WM_LBUTTONDOWN));
    });
    window = Open(script);
    // Set after Open, which is early enough, as the press is delivered only in RunLoop. Returning
    // false keeps the default handling.
    recorder.handlers[WM_LBUTTONDOWN] = [&](HWND hwnd, WPARAM wParam, LPARAM lParam) {
        seen = MSG{hwnd, WM_LBUTTONDOWN, wParam, lParam, 0, {}};
        return false;
    };
    RunLoop();
    // y goes into the high word and x into the low one: 200 * 65536 + 300 = 13107500.
    EXPECT_EQ(static_cast<std::uintptr_t>(seen.lParam), (200u << 16) | 300u);
}

TEST_F(WindowTest, MessageCarriesScreenPointAndTime) {
    HWND window = nullptr;
    Script script;
    script.Press([&] { return window; }, 7, 9);
    window = Open(script);
    MSG msg{};
    // Written out instead of using RunLoop, which would dispatch the press and go on; here the
    // loop stops with the press still in msg.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != WM_LBUTTONDOWN) {
        DispatchMessageA(&msg);
    }
    ASSERT_EQ(msg.message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The client area starts 3 pixels right of and 22 below the outer corner (100, 50).
    EXPECT_EQ(msg.pt.x, 110);
    EXPECT_EQ(msg.pt.y, 81);
    EXPECT_NE(msg.time, 0u);
}

TEST_F(WindowTest, DisabledWindowHearsNoInputAndCannotBeClosed) {
    HWND window = nullptr;
    auto pick = [&] { return window; };
    Script script;
    // The window is disabled as a step of the script, so the click, key and close request after it
    // meet a disabled window. They must be dropped, not held back: once it is enabled again, only
    // the last click may show up.
    script.Check([&] { EnableWindow(window, FALSE); })
        .Click(pick, 10, 10)
        .Key(VK_RETURN)
        .Close(pick)
        .Check([&] {
            EXPECT_EQ(Buttons(window), std::vector<UINT>{});
            EXPECT_EQ(recorder.Count(WM_KEYDOWN), 0);
            EXPECT_EQ(recorder.Count(WM_CLOSE), 0);
            EXPECT_TRUE(IsWindow(window));
            EXPECT_FALSE(IsWindowEnabled(window));
            // EnableWindow returns the earlier state, nonzero if the window was disabled.
            EXPECT_TRUE(EnableWindow(window, TRUE)) << "it was disabled";
        })
        .Click(pick, 10, 10);
    window = Open(script);
    RunLoop();
    EXPECT_EQ(Buttons(window), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WindowTest, KeysGoToTheActiveWindowWithCharactersForPrintableKeys) {
    Script script;
    // The fourth argument holds Shift down for the Tab, which is checked through lParam below.
    script.Type("a7").Key(VK_RETURN).Key(VK_TAB, 0, false, true);
    HWND first = Open(script);
    HWND second = CreateWindowExA(0, "Recording", "Second", WS_CAPTION, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(wl::ActiveWindow(), second) << "a newly shown window becomes active";
    RunLoop();

    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const Received& r : recorder.messages) {
        if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_CHAR) {
            EXPECT_EQ(r.window, second);
            keys.emplace_back(r.message, r.wParam);
        }
    }
    // A letter arrives as the virtual key 'A' and then as the character 'a'. Enter and Tab bring
    // no WM_CHAR in this layer, so a procedure has to handle them in WM_KEYDOWN.
    const std::vector<std::pair<UINT, WPARAM>> expected{
        {WM_KEYDOWN, 'A'},    {WM_CHAR, 'a'},    {WM_KEYUP, 'A'},         {WM_KEYDOWN, '7'},
        {WM_CHAR, '7'},       {WM_KEYUP, '7'},   {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN},
        {WM_KEYDOWN, VK_TAB}, {WM_KEYUP, VK_TAB}};
    EXPECT_EQ(keys, expected);
    // Tab is the last key pressed, so Last finds its message.
    EXPECT_NE(recorder.Last(WM_KEYDOWN)->lParam & wl::kKeyShiftFlag, 0);
    (void)first;
}

TEST_F(WindowTest, FocusMovesToTheNewWindowAndBackToTheOwner) {
    HWND owner = Open();
    EXPECT_EQ(wl::ActiveWindow(), owner);
    wl::TopLevelWindowParams params;
    params.kind = wl::WindowKind::Dialog;
    params.owner = owner;
    params.title = "Dialog";
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    params.clientWidth = 200;
    params.clientHeight = 80;
    params.procedure = RecordingProc;
    HWND dialog = wl::CreateTopLevelWindow(params);
    ASSERT_NE(dialog, nullptr);
    // The checks below go by index, so the messages from creating both windows have to be gone
    // first.
    recorder.messages.clear();

    ShowWindow(dialog, SW_SHOW);
    // An ASSERT, because the indexing after it would read past the end of a shorter list.
    ASSERT_GE(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(recorder.messages[0].window, owner);
    EXPECT_EQ(recorder.messages[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(recorder.messages[1].window, dialog);
    // The wParam of WM_SETFOCUS names the window that lost the focus.
    EXPECT_EQ(reinterpret_cast<HWND>(recorder.messages[1].wParam), owner);

    recorder.messages.clear();
    // RecordingProc also posts a quit message here, which has no effect on the test since no loop
    // runs afterwards.
    DestroyWindow(dialog);
    EXPECT_EQ(wl::ActiveWindow(), owner);
    const Received* focus = Find(recorder.messages, WM_SETFOCUS);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->window, owner);
}

TEST_F(WindowTest, GrabbingPopupGetsAllPointerInputAndTheKeys) {
    HWND owner = Open();
    wl::TopLevelWindowParams params;
    params.kind = wl::WindowKind::Popup;
    params.owner = owner;
    params.style = WS_POPUP | WS_BORDER;
    params.clientOrigin = POINT{200, 200};
    params.clientWidth = 50;
    params.clientHeight = 40;
    params.procedure = RecordingProc;
    HWND popup = wl::CreateTopLevelWindow(params);
    ASSERT_NE(popup, nullptr);
    Settle();
    ShowWindow(popup, SW_SHOW);
    EXPECT_EQ(wl::ActiveWindow(), owner) << "a popup does not take the activation";
    recorder.messages.clear();

    // A press on the owner's client at (10, 10), screen (113, 82), is the popup's at (-87,
    // -118); a key goes to the popup too.
    wl::NativeEvent press;
    press.type = wl::NativeEvent::Type::ButtonDown;
    // The event names the owner and uses the owner's client coordinates, as it would without a
    // popup. Only the grab sends it elsewhere, with the position converted: 113 - 200 = -87 and 82
    // - 200 = -118.
    press.window = wl::LookupWindow(owner)->native;
    press.x = 10;
    press.y = 10;
    wl::TranslateNativeEvent(press);
    wl::NativeEvent key;
    key.type = wl::NativeEvent::Type::KeyDown;
    key.vk = VK_ESCAPE;
    wl::TranslateNativeEvent(key);
    Settle();
    const Received* down = recorder.Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->window, popup);
    // Positions outside the client area are negative, so the words of lParam have to be read as
    // signed; taken as unsigned, -87 would be 65449.
    EXPECT_EQ(wl::PointOf(down->lParam).x, -87);
    EXPECT_EQ(wl::PointOf(down->lParam).y, -118);
    ASSERT_NE(recorder.Last(WM_KEYDOWN), nullptr);
    EXPECT_EQ(recorder.Last(WM_KEYDOWN)->window, popup);

    ShowWindow(popup, SW_HIDE);
    // The very same event again, so the hidden popup is the only difference.
    wl::TranslateNativeEvent(press);
    Settle();
    EXPECT_EQ(recorder.Last(WM_LBUTTONDOWN)->window, owner) << "hiding ends the grab";
}

TEST_F(WindowTest, CloseRequestAndAltF4DestroyThroughTheDefaultHandling) {
    // Both ways meet in WM_CLOSE: Alt+F4 comes in as WM_SYSKEYDOWN, which the default handling
    // turns into a close request. That destroys the window, and RecordingProc answers WM_DESTROY
    // by posting the quit message.
    for (const bool altF4 : {false, true}) {
        HWND window = nullptr;
        Script script;
        if (altF4) {
            script.KeyDown(VK_F4, 0, true); // the press ends the program: no release follows
        } else {
            script.Close([&] { return window; });
        }
        window = Open(script);
        MSG last{};
        // 0 means the loop ended with the quit message; an error would give -1.
        EXPECT_EQ(RunLoop(&last), 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(recorder.Interesting(window).back(), WM_DESTROY);
        EXPECT_EQ(recorder.Count(WM_CLOSE), 1);
        if (altF4) {
            EXPECT_EQ(recorder.Count(WM_SYSKEYDOWN), 1);
            EXPECT_EQ(recorder.Count(WM_CHAR), 0);
        }
        EXPECT_TRUE(wl::testing::ScriptProblems().empty());
        // Called by hand between the passes: Open registers the class "Recording" each time, and a
        // duplicate would be refused. It also empties the recorder, so the counts start from zero.
        // GoogleTest's own call at the end then finds everything already reset.
        TearDown();
    }
}

// A check written after the step that ends the program never runs; the run must say so rather
// than pass without having looked.
TEST_F(WindowTest, StepsLeftWhenTheProgramEndsAreReported) {
    HWND window = nullptr;
    bool checked = false;
    Script script;
    // Close ends the program, so the steps after it stay undelivered. Key stands for a press and a
    // release, which makes the 2 input steps in the report; the check is counted separately.
    script.Close([&] { return window; }).Check([&] { checked = true; }).Key(VK_SPACE);
    window = Open(script);
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_FALSE(checked);
    EXPECT_EQ(wl::testing::ScriptProblems(),
              std::vector<std::string>{
                  "never delivered, the program stopped waiting first: 2 input or wait step(s), "
                  "1 check(s)"});
    wl::testing::ResetLayer(); // the problems are this test's subject, not a failure of it
}

} // namespace
} // namespace window_test
