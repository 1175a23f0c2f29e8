/*
 * Draws a push button and turns Space and the left mouse button into reactions. `pressed` is only
 * the look, while `mouseHeld` and `spaceHeld` remember what is holding the button. A release
 * counts only if its hold is still on record, and only a release can activate.
 */
#include "ui/platform/dialog/classic_look.h"
#include "ui/platform/dialog/controls.h"

namespace wl {

void PushButton::Paint(HDC dc, const PaintState& state) const {
    RECT body = rect;
    if (state.showDefault) {
        FrameColor(dc, body, RGB(0, 0, 0));
        body = Inset(body, 1);
    }
    RECT label = body;
    if (pressed) {
        FrameColor(dc, body, GetSysColor(COLOR_BTNSHADOW));
        FillSysColor(dc, Inset(body, 1), COLOR_BTNFACE);
        // The label moves one pixel right and down while the body stays in place.
        label = RECT{body.left + 1, body.top + 1, body.right + 1, body.bottom + 1};
    } else {
        DrawRaisedEdge(dc, body);
        FillSysColor(dc, Inset(body, 2), COLOR_BTNFACE);
    }
    DrawTextLine(dc, font.handle, text, Inset(label, 2), TextAlign::Center,
                 GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
    if (state.focused) {
        DrawFocusDots(dc, Inset(body, 3));
    }
}

// Drops any hold, so the release that follows is ignored and activates nothing.
void PushButton::LoseFocus() {
    pressed = false;
    mouseHeld = false;
    spaceHeld = false;
}

// Space pushes the button in and the release activates it, so a held key does not repeat.
Reaction PushButton::KeyDown(WPARAM key, bool alt) {
    if (key != VK_SPACE || alt) {
        return Reaction::Ignored;
    }
    spaceHeld = true;
    pressed = true;
    return Reaction::Handled;
}

Reaction PushButton::KeyUp(WPARAM key) {
    if (key != VK_SPACE || !spaceHeld) {
        return Reaction::Ignored;
    }
    spaceHeld = false;
    // Letting go of Space leaves the button pushed in if the mouse still holds it that way.
    pressed = mouseHeld && pressed;
    return Reaction::Activated;
}

Reaction PushButton::MouseDown(POINT) {
    mouseHeld = true;
    pressed = true;
    return Reaction::Handled;
}

// While held, the button follows the pointer: pushed inside, released-looking outside.
Reaction PushButton::MouseMove(POINT point) {
    if (!mouseHeld) {
        return Reaction::Ignored;
    }
    pressed = Contains(rect, point);
    return Reaction::Handled;
}

Reaction PushButton::MouseUp(POINT point) {
    if (!mouseHeld) {
        return Reaction::Ignored;
    }
    mouseHeld = false;
    pressed = false;
    // Letting go outside the button cancels the click.
    return Contains(rect, point) ? Reaction::Activated : Reaction::Handled;
}

} // namespace wl
