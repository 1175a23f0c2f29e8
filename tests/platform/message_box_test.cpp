// The message box: its own modal window over its owner, closed every way it offers.
#include "dialog_fixture.h"

#include "ui/platform/dialog/message_box_layout.h"

namespace dialog_test {
namespace {

using wl::testing::WindowTitled;

class MessageBoxTest : public DialogFixture {
protected:
    // Where the OK button of the box for this text and caption lies, in its client area.
    static POINT OkButtonCentre(const char* text, const char* caption) {
        wl::testing::UseScriptedBackend(640, 480); // the layout asks for the screen size
        HFONT font = DialogFont();
        const wl::ModalLayout layout =
            wl::MessageBoxLayout(nullptr, text, caption, MB_ICONEXCLAMATION, font);
        DeleteObject(font);
        wl::testing::ResetLayer();
        for (const auto& placed : layout.items) {
            if (placed.item.id == IDOK) {
                return POINT{(placed.rect.left + placed.rect.right) / 2,
                             (placed.rect.top + placed.rect.bottom) / 2};
            }
        }
        ADD_FAILURE() << "no OK button";
        return POINT{0, 0};
    }
};

TEST_F(MessageBoxTest, ClosesWithIdOkByEveryWayItOffers) {
    const POINT ok = OkButtonCentre("Invalid dimensions!", "Alert");
    struct Case {
        const char* name;
        Script script;
    };
    Case cases[] = {
        {"Enter", Script().KeyDown(VK_RETURN)},
        {"Space", Script().Key(VK_SPACE)},
        {"Escape", Script().KeyDown(VK_ESCAPE)},
        {"OK click", Script().Click(WindowTitled("Alert"), ok.x, ok.y)},
        {"close box", Script().Close(WindowTitled("Alert"))},
    };
    for (Case& c : cases) {
        wl::testing::UseScriptedBackend(640, 480, c.script);
        const int liveBefore = wl::LiveGdiObjectCount();
        EXPECT_EQ(MessageBoxA(nullptr, "Invalid dimensions!", "Alert", MB_ICONEXCLAMATION | MB_OK),
                  IDOK)
            << c.name;
        EXPECT_EQ(wl::LiveGdiObjectCount(), liveBefore) << c.name;
        EXPECT_TRUE(wl::testing::ScriptProblems().empty()) << c.name;
        EXPECT_EQ(WindowTitled("Alert")(), nullptr) << c.name;
        wl::testing::ResetLayer();
    }
}

TEST_F(MessageBoxTest, DisablesTheDialogThatOwnsItAndHandsTheFocusBack) {
    procLog.buttonsEnd = false;
    procLog.onCommand = [](HWND dialog, int id) {
        if (id == kOk) {
            MessageBoxA(dialog, "Invalid dimensions!", "Alert", MB_ICONEXCLAMATION | MB_OK);
        }
    };
    Script script;
    script.Key(VK_TAB).Type("5").Key(VK_RETURN).Check([] {
        const HWND box = WindowTitled("Alert")();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(wl::GetWindowOwner(box), PickDialog());
        EXPECT_EQ(wl::ActiveWindow(), box);
        EXPECT_FALSE(IsWindowEnabled(PickDialog()));
        // The OK button has the focus, so a key goes to the box, not to the dialog's field.
        EXPECT_EQ(wl::ManagerOf(box)->Focused()->Id(), IDOK);
    });
    script.Type("6").Check([] {
        EXPECT_NE(WindowTitled("Alert")(), nullptr);
        EXPECT_EQ(Number(kFirst), 5u);
    });
    script.Key(VK_RETURN).Check([] {
        EXPECT_EQ(WindowTitled("Alert")(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(PickDialog()));
        EXPECT_EQ(wl::ActiveWindow(), PickDialog());
        EXPECT_EQ(FocusedId(), kFirst) << "the dialog's focus is where it was";
    });
    script.Type("6").Check([] { EXPECT_EQ(Number(kFirst), 56u); });
    script.Close(Dialog());
    EXPECT_EQ(Run(script), -1);
}

TEST_F(MessageBoxTest, ShowsTheWarningSignTheTextAndTheDefaultOkButton) {
    Script script;
    script.Check([] {
        const HWND box = WindowTitled("Alert")();
        ASSERT_NE(box, nullptr);
        const wl::Surface* frame = wl::testing::LastPresented(box);
        ASSERT_NE(frame, nullptr);
        const wl::Control* icon = nullptr;
        const wl::Control* text = nullptr;
        const wl::Control* ok = wl::ManagerOf(box)->Find(IDOK);
        for (int id : {20, 0xFFFF}) {
            (id == 20 ? icon : text) = wl::ManagerOf(box)->Find(id);
        }
        ASSERT_TRUE(icon != nullptr && text != nullptr && ok != nullptr);
        EXPECT_EQ(text->Text(), "Invalid dimensions!");
        EXPECT_EQ(ok->Text(), "OK");
        // Yellow inside the triangle beside the mark, black in the mark's bar and dot.
        const RECT r = icon->Rect();
        EXPECT_EQ(frame->at(r.left + 10, r.top + 26), 0xFFFF00u);
        EXPECT_EQ(frame->at(r.left + 15, r.top + 14), 0x000000u);
        EXPECT_EQ(frame->at(r.left + 16, r.top + 26), 0x000000u);
        EXPECT_EQ(frame->at(r.left + 15, r.top + 23), 0xFFFF00u) << "gap between bar and dot";
        // The text sits right of the sign, and the box is wide enough for it.
        EXPECT_GE(text->Rect().left, r.right);
        RECT client{};
        GetClientRect(box, &client);
        EXPECT_LE(text->Rect().right, client.right);
        // OK is the default button: its black border is on.
        const RECT b = ok->Rect();
        EXPECT_EQ(frame->at(b.left, (b.top + b.bottom) / 2), 0x000000u);
    });
    script.Key(VK_RETURN);
    wl::testing::UseScriptedBackend(640, 480, Watched(script));
    EXPECT_EQ(MessageBoxA(nullptr, "Invalid dimensions!", "Alert", MB_ICONEXCLAMATION), IDOK);
    ExpectEveryCheckRan();
}

} // namespace
} // namespace dialog_test
