// The dialog manager on the scripted backend: focus and tab order, Enter, Escape, closing, and the
// modal run around the owner.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using DialogManagerTest = DialogFixture;

// The focus starts on the list. Four Tabs reach Cancel and the fifth wraps to the list; the first
// Shift+Tab wraps the other way, from the list back to Cancel.
TEST_F(DialogManagerTest, TabAndShiftTabWalkTheTabStopsInTemplateOrderAndWrap) {
    struct Step {
        bool shift;
        int focused;
    };
    // The static label is never a stop; the list is the first one.
    const Step steps[] = {{false, kFirst}, {false, kSecond}, {false, kOk},   {false, kCancel},
                          {false, kList},  {true, kCancel},  {true, kOk},    {true, kSecond},
                          {true, kFirst},  {true, kList},    {false, kFirst}};
    Script script;
    script.Check([] { EXPECT_EQ(FocusedId(), kList); });
    for (const Step& step : steps) {
        script.Key(VK_TAB, 0, false, step.shift).Check([step] {
            EXPECT_EQ(FocusedId(), step.focused) << (step.shift ? "Shift+Tab" : "Tab");
        });
    }
    // Escape sends IDCANCEL, which is not kCancel, so TestProc lets the dialog go on; the -1 comes
    // from the close that follows.
    script.Key(VK_ESCAPE).Close(Dialog());
    EXPECT_EQ(Run(script), -1);
    // WM_INITDIALOG cannot name a control window: the controls are not windows.
    EXPECT_EQ(procLog.initWParam, 0u);
}

// The number of Tabs chooses the focused control: 0 is the list, 1 the first field, 3 Ok, 4
// Cancel. Cancel takes Enter for itself when focused; from the list or a field it goes to Ok.
TEST_F(DialogManagerTest, EnterActivatesTheFocusedPushButtonElseTheDefaultOne) {
    struct Case {
        const char* name;
        int tabs;
        int expected;
    };
    const Case cases[] = {
        {"from the list", 0, kOk},
        {"from a number field", 1, kOk},
        {"on the default button", 3, kOk},
        {"on the other button", 4, kCancel},
    };
    for (const Case& c : cases) {
        // SetUp and TearDown surround the whole test, not one case, so each pass clears the log
        // here and resets the layer at its end. Without the clearing, commands would carry over
        // and the exact comparison would fail from the second case on.
        procLog = ProcLog{};
        Script script;
        for (int i = 0; i < c.tabs; ++i) {
            script.Key(VK_TAB);
        }
        script.KeyDown(VK_RETURN);
        EXPECT_EQ(Run(script), c.expected) << c.name;
        EXPECT_EQ(procLog.commands, std::vector<int>{c.expected}) << c.name;
        wl::testing::ResetLayer();
    }
}

TEST_F(DialogManagerTest, FocusedPushButtonTakesOverTheDefaultBorder) {
    // The extra black border is the button's outer left column (white in the raised edge).
    const RECT ok = units.Rect(18, 33, 50, 13);
    const RECT cancel = units.Rect(72, 33, 50, 13);
    // A missing frame counts as no border, which the EXPECT_TRUE paired with each EXPECT_FALSE
    // below would then report.
    const auto borderAt = [](const RECT& r) {
        const wl::Surface* frame = wl::testing::LastPresentedTitled(kTitle);
        return frame != nullptr && frame->at(r.left, (r.top + r.bottom) / 2) == 0x000000;
    };
    Script script;
    script.Check([&] {
        EXPECT_TRUE(borderAt(ok));
        EXPECT_FALSE(borderAt(cancel));
    });
    script.Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Check([&] {
        EXPECT_EQ(FocusedId(), kCancel);
        EXPECT_FALSE(borderAt(ok));
        EXPECT_TRUE(borderAt(cancel));
    });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogManagerTest, WithoutADefaultButtonEnterSendsIdOk) {
    const wl::DialogItemTemplate items[] = {
        {kFirst, wl::DialogItemKind::EditField, "", 4, 4, 40, 11, kChild | WS_TABSTOP, 0},
        {kCancel, wl::DialogItemKind::PushButton, "Cancel", 4, 20, 50, 13, kChild, 0},
    };
    wl::DialogTemplate plain = kTemplate;
    plain.items = items;
    // TestProc ends the dialog on kOk and kCancel, and IDOK is neither, so this hook has to do it.
    // The 77 shows that the result came from here.
    procLog.onCommand = [](HWND dialog, int id) {
        if (id == IDOK) {
            EndDialog(dialog, 77);
        }
    };
    EXPECT_EQ(Run(Script().KeyDown(VK_RETURN), plain), 77);
    EXPECT_EQ(procLog.commands, std::vector<int>{IDOK});
}

TEST_F(DialogManagerTest, EscapeSendsTheGenericCancelCommandAndTheDialogMayStayOpen) {
    Script script;
    script.Key(VK_ESCAPE).Check([] {
        EXPECT_EQ(procLog.commands, std::vector<int>{IDCANCEL});
        EXPECT_NE(PickDialog(), nullptr);
    });
    // Starting from the list, four Tabs reach Cancel; Space then ends the dialog with the button's
    // own id, unlike the IDCANCEL that Escape sent.
    script.Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_SPACE);
    EXPECT_EQ(Run(script), kCancel);
}

// Each case ends with -1, so the result alone cannot tell the routes apart, but the commands can.
// A handled WM_CLOSE ends the dialog at once and logs none, while an unhandled one comes back as
// IDCANCEL, on which the hook calls EndDialog.
TEST_F(DialogManagerTest, CloseBoxAndAltF4SendCloseAndUnhandledCloseBecomesCancel) {
    struct Case {
        const char* name;
        Script script;
        bool closeEnds;
        INT_PTR result;
        std::vector<int> commands;
    };
    Case cases[] = {
        {"close box, handled", Script().Close(Dialog()), true, -1, {}},
        {"Alt+F4, handled", Script().KeyDown(VK_F4, 0, true), true, -1, {}},
        {"close box, left to the default", Script().Close(Dialog()), false, -1, {IDCANCEL}},
        {"Alt+F4, left to the default", Script().KeyDown(VK_F4, 0, true), false, -1, {IDCANCEL}},
    };
    for (Case& c : cases) {
        procLog = ProcLog{};
        procLog.closeEnds = c.closeEnds;
        procLog.onCommand = [](HWND dialog, int id) {
            if (id == IDCANCEL) {
                EndDialog(dialog, -1);
            }
        };
        EXPECT_EQ(Run(c.script), c.result) << c.name;
        EXPECT_EQ(procLog.closes, 1) << c.name;
        EXPECT_EQ(procLog.commands, c.commands) << c.name;
        wl::testing::ResetLayer();
    }
}

TEST_F(DialogManagerTest, ButtonActsOnReleaseInsideAndFollowsThePointerWhileHeld) {
    const POINT ok = OkCentre();
    // Ok is 13 dialog units high, about 21 pixels with a 13-pixel font, so 30 pixels above its
    // centre is outside the button.
    const POINT away{ok.x, ok.y - 30};
    Script script;
    script.Press(Dialog(), ok.x, ok.y).Check([] {
        EXPECT_EQ(FocusedId(), kOk);
        EXPECT_TRUE(ControlAs<wl::PushButton>(kOk).IsPressed());
    });
    script.Move(Dialog(), away.x, away.y).Check([] {
        EXPECT_FALSE(ControlAs<wl::PushButton>(kOk).IsPressed());
    });
    script.Move(Dialog(), ok.x, ok.y).Check([] {
        EXPECT_TRUE(ControlAs<wl::PushButton>(kOk).IsPressed());
    });
    // Released away from the button: nothing happens.
    script.Move(Dialog(), away.x, away.y).Release(Dialog(), away.x, away.y).Check([] {
        EXPECT_TRUE(procLog.commands.empty());
    });
    script.Click(Dialog(), ok.x, ok.y);
    EXPECT_EQ(Run(script), kOk);
    EXPECT_EQ(procLog.commands, std::vector<int>{kOk});
}

TEST_F(DialogManagerTest, SpaceActivatesTheFocusedButton) {
    // Three Tabs lead from the list to Ok. Space is scripted as a full press and release, unlike
    // Enter, because the button acts when the key comes up.
    EXPECT_EQ(Run(Script().Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_SPACE)), kOk);
}

TEST_F(DialogManagerTest, OwnerIsDisabledWhileTheDialogRunsAndGetsFocusBackAfter) {
    Script script;
    script.Check([this] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(wl::ActiveWindow(), PickDialog());
        // Cleared from inside the run, so input the owner got before the dialog was up does not
        // count.
        ownerLog.input = 0;
    });
    // The point is inside the 400 by 300 owner but to the right of and below the dialog, so the
    // click aims at the owner itself.
    script.Click(wl::testing::WindowTitled("Owner"), 300, 250).Check([] {
        EXPECT_EQ(ownerLog.input, 0) << "input reached the disabled owner";
    });
    script.KeyDown(VK_RETURN);
    EXPECT_EQ(Run(script), kOk);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(wl::ActiveWindow(), owner);
    EXPECT_EQ(PickDialog(), nullptr);
    // What the dialog covered is due for a repaint.
    const wl::Window* record = wl::LookupWindow(owner);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->invalid);
    // The invalid area has to reach at least to the dialog's client corner, 6 by 6 units from the
    // owner's origin; it may start further out because the frame covered more.
    EXPECT_LE(record->invalidArea.left, units.X(6));
    EXPECT_LE(record->invalidArea.top, units.Y(6));
}

// As on the platform, the template's position is that of the dialog's client area, not of its
// frame, measured from the owner's client-area origin.
TEST_F(DialogManagerTest, DialogClientAreaSitsAtItsTemplatePositionFromTheOwnersClientOrigin) {
    Script script;
    script.Check([this] {
        RECT outer{};
        RECT client{};
        ASSERT_TRUE(GetWindowRect(PickDialog(), &outer));
        ASSERT_TRUE(GetClientRect(PickDialog(), &client));
        const RECT ownerClient = wl::ClientRectOnScreen(owner);
        const RECT clientOnScreen = wl::ClientRectOnScreen(PickDialog());
        EXPECT_EQ(clientOnScreen.left, ownerClient.left + units.X(6));
        EXPECT_EQ(clientOnScreen.top, ownerClient.top + units.Y(6));
        // The frame takes 3 pixels at the left and 22 at the top. Placing the outer corner at the
        // template position instead would shift the client area by those amounts and fail the two
        // checks above.
        EXPECT_EQ(outer.left, clientOnScreen.left - 3);
        EXPECT_EQ(outer.top, clientOnScreen.top - 22);
        EXPECT_EQ(client.right, units.X(142));
        EXPECT_EQ(client.bottom, units.Y(50));
        EXPECT_EQ(wl::GetWindowKind(PickDialog()), wl::WindowKind::Dialog);
        EXPECT_EQ(wl::GetWindowOwner(PickDialog()), owner);
    });
    script.Close(Dialog());
    Run(script);
    // The units come from the dialog font: 8-point text is 11 pixels, so neither can be zero.
    EXPECT_GT(units.baseX, 0);
    EXPECT_GT(units.baseY, 0);
}

// With buttonsEnd off nothing calls EndDialog, so the posted quit is what ends the run with -1.
// GetMessageA returning 0 afterwards, with exit code 5, shows that the quit still reaches an outer
// loop.
TEST_F(DialogManagerTest, QuitSeenByTheNestedLoopEndsItAndIsPostedAgain) {
    procLog.buttonsEnd = false;
    procLog.onCommand = [](HWND, int id) {
        if (id == kOk) {
            PostQuitMessage(5);
        }
    };
    EXPECT_EQ(Run(Script().KeyDown(VK_RETURN)), -1);
    MSG msg{};
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 5u);
}

// Every dialog call here returns -1, even the one that runs, since its script closes it. The count
// of WM_CLOSE messages therefore tells the cases apart: 0 after the unknown resources, 1 after the
// registered id, still 1 after its removal.
TEST_F(DialogManagerTest, RegisteredTemplatesAreFoundByIdAndUnknownOnesOrAMissingWindowFail) {
    constexpr WORD kId = 4243;
    wl::testing::UseScriptedBackend(640, 480, Script().Close(wl::testing::WindowTitled(kTitle)));
    wl::RegisterDialogTemplate(kId, &kTemplate);
    EXPECT_EQ(
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4242), nullptr, TestProc, 0),
        -1);
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), "named", nullptr, TestProc, 0), -1);
    EXPECT_EQ(procLog.closes, 0) << "no dialog ran for an unknown resource";
    EXPECT_EQ(
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kId), nullptr, TestProc, 0),
        -1);
    EXPECT_EQ(procLog.closes, 1) << "the registered template ran and was closed";
    wl::RegisterDialogTemplate(kId, nullptr);
    EXPECT_EQ(
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kId), nullptr, TestProc, 0),
        -1);
    EXPECT_EQ(procLog.closes, 1) << "a removed template no longer runs";
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);

    // No window can be made for an owner that does not exist; nothing is left behind.
    const int liveBefore = wl::LiveGdiObjectCount();
    // The handle is that of no window, so the run fails; the equal object counts show that no
    // drawing object from the attempt is left.
    EXPECT_EQ(wl::RunDialog(kTemplate, reinterpret_cast<HWND>(std::uintptr_t{0x1234}), TestProc, 0),
              -1);
    EXPECT_EQ(wl::LiveGdiObjectCount(), liveBefore);
}

} // namespace
} // namespace dialog_test
