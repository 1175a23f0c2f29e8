// The dialog manager: the controls of one dialog, the focus among them, and what keys and clicks
// do. It knows no window: the dialog window feeds it input and sends on the commands it returns,
// so the whole keyboard and mouse behaviour can be driven and checked without a display.
#pragma once

#include <memory>
#include <vector>

#include "ui/platform/dialog/controls.h"

namespace wl {

// What the dialog window must do after an input: nothing, send WM_COMMAND with `id` to the
// dialog procedure, or send it WM_CLOSE.
struct DialogAction {
    enum class Kind { None, Command, Close };
    Kind kind = Kind::None;
    int id = 0;
};

class DialogManager {
public:
    struct Placed {
        DialogItemTemplate item;
        RECT rect; // pixels in the dialog's client area
    };
    DialogManager(const std::vector<Placed>& items, const ControlFont& font);

    Control* Find(int id) const;
    Control* Focused() const { return focused; }
    // The first control with WS_TABSTOP, in template order, or null.
    Control* FirstTabStop() const;
    void SetFocus(Control* control, FocusCause cause);
    // The push button Enter activates: the focused one, else the default one (null if none).
    const Control* EnterButton() const;
    // The drop-down list whose list is open, or null.
    DropDownList* OpenList() const;

    DialogAction KeyDown(WPARAM key, bool shift, bool alt);
    DialogAction KeyUp(WPARAM key);
    DialogAction Char(char c);
    // Points in client coordinates. The control pressed on gets the moves and the release.
    DialogAction MouseDown(POINT point);
    DialogAction MouseMove(POINT point);
    DialogAction MouseUp(POINT point);

    // The whole client area: the button face, then every control.
    void Paint(HDC dc, const RECT& client) const;

private:
    void MoveFocus(bool backwards);
    DialogAction ActionFor(const Control& control, Reaction reaction) const;

    std::vector<std::unique_ptr<Control>> controls; // template order
    Control* focused = nullptr;
    Control* mouseTarget = nullptr;
};

// The control class for an item's kind.
std::unique_ptr<Control> MakeControl(const DialogItemTemplate& item, RECT rect,
                                     const ControlFont& font);

} // namespace wl
