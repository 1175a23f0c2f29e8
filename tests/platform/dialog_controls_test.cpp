// The drop-down list and the number field, driven by keys and clicks inside a running dialog.
#include "dialog_fixture.h"

namespace dialog_test {
namespace {

using DialogControlsTest = DialogFixture;

// Converts the system colour to the pixel format a Surface stores, so a sampled pixel and an
// expected colour can be compared directly.
std::uint32_t PixelOf(int colorIndex) {
    return wl::PixelFromColor(GetSysColor(colorIndex));
}

// The rows depend on each other, since each starts from the selection the previous one left. After
// Home it is 0, so d jumps to Delta (3), B to Bravo (1), x changes nothing, and the last Up goes
// from 1 to 0.
TEST_F(DialogControlsTest, ClosedListMovesItsSelectionWithKeysWithoutWrapping) {
    struct Step {
        WPARAM key;
        unsigned char character;
        LRESULT selection;
    };
    const Step steps[] = {
        {VK_UP, 0, 0},                                                     // already at the top
        {VK_DOWN, 0, 1}, {VK_DOWN, 0, 2}, {VK_END, 0, 4}, {VK_DOWN, 0, 4}, // already at the bottom
        {VK_HOME, 0, 0}, {'D', 'd', 3},   {'B', 'B', 1},  {'X', 'x', 1},   // no entry starts with x
        {VK_UP, 0, 0},
    };
    Script script;
    for (const Step& step : steps) {
        // The step is captured by copy because the check runs later, inside Run, when this loop
        // has already finished.
        script.Key(step.key, step.character).Check([step] {
            EXPECT_EQ(Selection(), step.selection) << "after key " << step.key;
            EXPECT_FALSE(ControlAs<wl::DropDownList>(kList).IsOpen());
        });
    }
    script.Close(Dialog());
    Run(script);
}

// Both checks sample the same point of the field. The list has the focus when the dialog opens, so
// the highlight colour comes first; Tab moves the focus to the first number field, and the point
// must then show the plain window colour.
TEST_F(DialogControlsTest, FocusedClosedListShowsItsSelectionHighlighted) {
    const POINT inText = ListField();
    Script script;
    script.Check([inText] {
        const wl::Surface* frame = wl::testing::LastPresentedTitled(kTitle);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->at(inText.x, inText.y), PixelOf(COLOR_HIGHLIGHT));
    });
    script.Key(VK_TAB).Check([inText] {
        const wl::Surface* frame = wl::testing::LastPresentedTitled(kTitle);
        EXPECT_EQ(frame->at(inText.x, inText.y), PixelOf(COLOR_WINDOW));
    });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogControlsTest, ClickOpensTheListBelowTheFieldAndAClickOnAnEntryPicksIt) {
    const POINT field = ListField();
    const POINT third = ListEntry(2);
    Script script;
    // Tab first takes the focus away from the list, so the focus check below proves that the click
    // brought it back.
    script.Key(VK_TAB).Click(Dialog(), field.x, field.y).Check([this] {
        const HWND list = wl::TheLayer().grabbing;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(wl::GetWindowKind(list), wl::WindowKind::Popup);
        EXPECT_EQ(FocusedId(), kList);
        // Below the closed field, as wide as the control, past the dialog's bottom edge.
        const RECT popup = wl::ClientRectOnScreen(list);
        const RECT dialog = wl::ClientRectOnScreen(PickDialog());
        const RECT closed = ControlAs<wl::DropDownList>(kList).FieldRect();
        EXPECT_EQ(popup.left, dialog.left + closed.left);
        EXPECT_EQ(popup.top, dialog.top + closed.bottom);
        EXPECT_EQ(popup.right - popup.left, units.X(98));
        EXPECT_GT(popup.bottom, dialog.bottom);
        // The selection is highlighted in the list.
        const wl::Surface* frame = wl::testing::LastPresented(list);
        ASSERT_NE(frame, nullptr);
        // The sample lies 3 pixels in from the right edge, and rows start one pixel down: 1 +
        // fontHeight / 2 is the middle of row 0, and one fontHeight further is the middle of row
        // 1, which must not be highlighted.
        EXPECT_EQ(frame->at(popup.right - popup.left - 3, 1 + fontHeight / 2),
                  PixelOf(COLOR_HIGHLIGHT));
        EXPECT_EQ(frame->at(popup.right - popup.left - 3, 1 + fontHeight + fontHeight / 2),
                  PixelOf(COLOR_WINDOW));
    });
    // List() gives a lookup, not a handle, since the popup does not exist while the script is
    // being built. The coordinates are the popup's own: with a font height of 13, entry 2 is hit
    // at y = 1 + 26 + 6 = 33.
    script.Move(List(), third.x, third.y).Check([this] {
        EXPECT_EQ(ControlAs<wl::DropDownList>(kList).Highlight(), 2);
        const wl::Surface* frame = wl::testing::LastPresented(wl::TheLayer().grabbing);
        EXPECT_EQ(frame->at(units.X(98) - 3, 1 + 2 * fontHeight + fontHeight / 2),
                  PixelOf(COLOR_HIGHLIGHT));
        EXPECT_EQ(Selection(), 0) << "hovering does not pick";
    });
    script.Click(List(), third.x, third.y).Check([] {
        EXPECT_EQ(Selection(), 2);
        EXPECT_EQ(wl::TheLayer().grabbing, nullptr);
        EXPECT_FALSE(ControlAs<wl::DropDownList>(kList).IsOpen());
    });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogControlsTest, OpenListPicksWithEnterAndClosesUnchangedWithEscapeOrAClickOutside) {
    Script script;
    // F4 opens; Down moves the highlight only; Enter picks.
    script.Key(VK_F4).Key(VK_DOWN).Key(VK_DOWN).Check([] {
        EXPECT_TRUE(ControlAs<wl::DropDownList>(kList).IsOpen());
        EXPECT_EQ(Selection(), 0);
    });
    // Two Downs from entry 0 put the highlight on 2, which Enter turns into the selection. Had
    // Enter gone on to the dialog, the default button would have logged kOk and ended the run.
    script.Key(VK_RETURN).Check([] {
        EXPECT_EQ(Selection(), 2);
        EXPECT_EQ(wl::TheLayer().grabbing, nullptr);
        EXPECT_TRUE(procLog.commands.empty()) << "Enter in the open list is the list's own";
    });
    // Alt+Down opens; Escape closes without change.
    script.Key(VK_DOWN, 0, true).Key(VK_DOWN).Key(VK_ESCAPE).Check([] {
        EXPECT_EQ(Selection(), 2);
        EXPECT_FALSE(ControlAs<wl::DropDownList>(kList).IsOpen());
        EXPECT_TRUE(procLog.commands.empty()) << "Escape in the open list is the list's own";
    });
    // A press outside the list, here on the part of the Ok button it does not cover, only
    // closes it: neither the hovered entry is picked nor the button pressed.
    const POINT field = ListField();
    const POINT fourth = ListEntry(3);
    // In dialog units the Ok button spans x 18 to 68 and the list starts at x 40, so x 25 is on
    // the button but left of the list.
    const POINT okOutsideList{units.X(25), units.Y(40)};
    script.Click(Dialog(), field.x, field.y).Move(List(), fourth.x, fourth.y).Check([] {
        EXPECT_EQ(ControlAs<wl::DropDownList>(kList).Highlight(), 3);
    });
    script.Click(Dialog(), okOutsideList.x, okOutsideList.y).Check([] {
        EXPECT_EQ(Selection(), 2);
        EXPECT_EQ(wl::TheLayer().grabbing, nullptr);
        EXPECT_FALSE(ControlAs<wl::DropDownList>(kList).IsOpen());
        EXPECT_TRUE(procLog.commands.empty());
    });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogControlsTest, NumberFieldTakesDigitsOnlyAndEditsWithTheUsualKeys) {
    Script script;
    // The letter, the space and the minus sign are dropped while the digits around them stay.
    // Number reads the same field through GetDlgItemInt, so both the text and the parsed value are
    // checked.
    script.Key(VK_TAB).Type("1a2 -3").Check([] {
        EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "123");
        EXPECT_EQ(Number(kFirst), 123u);
    });
    script.Key(VK_HOME).Key(VK_DELETE).Check(
        [] { EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "23"); });
    script.Key(VK_END).Key(VK_BACK).Check(
        [] { EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "2"); });
    // The caret stands after the 2: Left goes before it, 9 makes 92, Right passes the 2 again, and
    // 7 is appended to give 927.
    script.Key(VK_LEFT).Type("9").Key(VK_RIGHT).Type("7").Check(
        [] { EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "927"); });
    // At the ends, Backspace and Delete have nothing to remove.
    script.Key(VK_HOME).Key(VK_BACK).Key(VK_END).Key(VK_DELETE).Check(
        [] { EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "927"); });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogControlsTest, NumberFieldStopsTakingDigitsWhenTheyWouldNotFit) {
    const std::string digits = "12345678901234567890";
    Script script;
    // The limit is a pixel width, not a digit count. The kept text must be an unbroken prefix of
    // what was typed, must fit the room, and must overflow it with one more digit, which together
    // pin the exact cut-off.
    script.Key(VK_TAB).Type(digits).Check([this, digits] {
        const std::string text = ControlAs<wl::EditField>(kFirst).Text();
        ASSERT_FALSE(text.empty());
        ASSERT_LT(text.size(), digits.size());
        EXPECT_EQ(text, digits.substr(0, text.size()));
        // The field's inside: the sunken edge, a pixel of margin, and a pixel for the caret.
        const RECT field = units.Rect(40, 18, 26, 11);
        const int room = field.right - field.left - 2 * 2 - 1 - 1;
        EXPECT_LE(DialogTextWidth(text), room);
        EXPECT_GT(DialogTextWidth(digits.substr(0, text.size() + 1)), room);
    });
    // Removing one makes room again.
    script.Key(VK_BACK).Type("9").Check([digits] {
        const std::string text = ControlAs<wl::EditField>(kFirst).Text();
        EXPECT_EQ(text.back(), '9');
    });
    script.Close(Dialog());
    Run(script);
}

TEST_F(DialogControlsTest, TabbingIntoAFieldSelectsItsTextAndTypingReplacesIt) {
    Script script;
    // The second Tab leaves the field and Shift+Tab returns to it, so the selection comes from the
    // focus arriving by keyboard, not from typing.
    script.Key(VK_TAB).Type("45").Key(VK_TAB).Key(VK_TAB, 0, false, true).Check([this] {
        const wl::EditField& field = ControlAs<wl::EditField>(kFirst);
        EXPECT_EQ(FocusedId(), kFirst);
        EXPECT_EQ(field.SelectionStart(), 0u);
        EXPECT_EQ(field.SelectionEnd(), 2u);
        // The selected text is drawn on the highlight colour, from the top of its line.
        const RECT box = units.Rect(40, 18, 26, 11);
        // Skips the 2-pixel edge and centres the line in what is left: a box 18 high with a
        // 13-pixel font gives 2 + (18 - 4 - 13) / 2 = 2.
        const int lineTop = box.top + 2 + (box.bottom - box.top - 4 - fontHeight) / 2;
        const wl::Surface* frame = wl::testing::LastPresentedTitled(kTitle);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->at(field.TextLeft() + 1, lineTop), PixelOf(COLOR_HIGHLIGHT));
    });
    script.Type("7").Check([] {
        EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Text(), "7");
        EXPECT_FALSE(ControlAs<wl::EditField>(kFirst).HasSelection());
    });
    // A click gives the focus without selecting; the caret goes to the nearest boundary.
    const RECT box = units.Rect(40, 18, 26, 11);
    // By the time of the click the field holds 7777. Its text starts 3 pixels into the box, so
    // adding the width of two digits lands on the boundary after the second one, caret position 2.
    const POINT betweenSecondAndThird{box.left + 3 + DialogTextWidth("77"),
                                      (box.top + box.bottom) / 2};
    script.Type("777").Key(VK_TAB).Click(Dialog(), betweenSecondAndThird.x,
                                         betweenSecondAndThird.y);
    script.Check([] {
        EXPECT_EQ(FocusedId(), kFirst);
        EXPECT_FALSE(ControlAs<wl::EditField>(kFirst).HasSelection());
        EXPECT_EQ(ControlAs<wl::EditField>(kFirst).Caret(), 2u);
    });
    script.Close(Dialog());
    Run(script);
}

} // namespace
} // namespace dialog_test
