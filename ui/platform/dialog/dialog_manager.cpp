/*
 * Routes a dialog's keyboard and mouse input to its controls and turns their reactions into
 * actions for the window. A key press goes to the focused control first, and what that control
 * ignores falls through to the dialog's own Tab, Enter and Escape handling. A mouse press picks a
 * target, moves the focus to it and keeps it for the moves and the release that follow. The
 * focused and pressed controls are plain pointers into the owned list, which is filled once in the
 * constructor, so they stay valid as long as the manager does.
 */
#include "ui/platform/dialog/dialog_manager.h"

#include "ui/platform/dialog/classic_look.h"
#include "ui/platform/dialog/exclamation_icon.h"

namespace wl {

std::unique_ptr<Control> MakeControl(const DialogItemTemplate& item, RECT rect,
                                     const ControlFont& font) {
    switch (item.kind) {
    case DialogItemKind::StaticText:
        return std::make_unique<StaticText>(item, rect, font);
    case DialogItemKind::DropDownList:
        return std::make_unique<DropDownList>(item, rect, font);
    case DialogItemKind::EditField:
        return std::make_unique<EditField>(item, rect, font);
    case DialogItemKind::PushButton:
    case DialogItemKind::DefaultPushButton:
        return std::make_unique<PushButton>(item, rect, font);
    case DialogItemKind::ExclamationIcon:
        return std::make_unique<ExclamationIcon>(item, rect, font);
    }
    // Reached only with a value outside the enumeration; the constructor drops such an item.
    return nullptr;
}

DialogManager::DialogManager(const std::vector<Placed>& items, const ControlFont& font) {
    for (const Placed& placed : items) {
        if (auto control = MakeControl(placed.item, placed.rect, font)) {
            controls.push_back(std::move(control));
        }
    }
}

// If two controls share an id, the first in template order is found.
Control* DialogManager::Find(int id) const {
    for (const auto& control : controls) {
        if (control->Id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

Control* DialogManager::FirstTabStop() const {
    for (const auto& control : controls) {
        if (control->IsTabStop() && control->CanFocus()) {
            return control.get();
        }
    }
    return nullptr;
}

// Asking for the control that already has the focus does nothing, so a field that is focused again
// keeps its caret and selection. Otherwise the old control is told before the new one, which lets
// a drop-down list close first. Null takes the focus away altogether.
void DialogManager::SetFocus(Control* control, FocusCause cause) {
    if (control == focused) {
        return;
    }
    if (focused != nullptr) {
        focused->LoseFocus();
    }
    focused = control;
    if (focused != nullptr) {
        focused->GainFocus(cause);
    }
}

const Control* DialogManager::EnterButton() const {
    if (focused != nullptr && focused->IsPushButton()) {
        return focused;
    }
    for (const auto& control : controls) {
        if (control->Kind() == DialogItemKind::DefaultPushButton) {
            return control.get();
        }
    }
    return nullptr;
}

// Looking at the focused control is enough: a press focuses a list before opening it, and a list
// that loses the focus closes.
DropDownList* DialogManager::OpenList() const {
    auto* list = dynamic_cast<DropDownList*>(focused);
    return list != nullptr && list->IsOpen() ? list : nullptr;
}

// Collects the controls that can take the focus now, so the set is fresh on each Tab, and steps
// through it with wrap-around.
void DialogManager::MoveFocus(bool backwards) {
    std::vector<Control*> stops;
    for (const auto& control : controls) {
        if (control->IsTabStop() && control->CanFocus()) {
            stops.push_back(control.get());
        }
    }
    if (stops.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (stops[static_cast<std::size_t>(i)] == focused) {
            at = i;
        }
    }
    std::ptrdiff_t next = 0;
    // The focus is nowhere or on a control that is not a tab stop: start from the near end for the
    // direction.
    if (at < 0) {
        next = backwards ? count - 1 : 0;
    } else {
        // Going back adds count - 1 rather than subtracting 1, which keeps the remainder from
        // going negative. With three stops, back from 0 gives (0 + 2) % 3 = 2.
        next = (at + (backwards ? count - 1 : 1)) % count;
    }
    SetFocus(stops[static_cast<std::size_t>(next)], FocusCause::Tab);
}

DialogAction DialogManager::ActionFor(const Control& control, Reaction reaction) const {
    if (reaction == Reaction::Activated) {
        return DialogAction{DialogAction::Kind::Command, control.Id()};
    }
    return {};
}

DialogAction DialogManager::KeyDown(WPARAM key, bool shift, bool alt) {
    // Tested before the focused control sees the key, so no control can swallow the request to
    // close.
    if (alt && key == VK_F4) {
        return DialogAction{DialogAction::Kind::Close, 0};
    }
    if (focused != nullptr) {
        // The focused control sees the key first: an arrow or F4 may be its own.
        const Reaction reaction = focused->KeyDown(key, alt);
        if (reaction != Reaction::Ignored) {
            return ActionFor(*focused, reaction);
        }
    }
    switch (key) {
    case VK_TAB:
        MoveFocus(shift);
        return {};
    case VK_RETURN: {
        const Control* button = EnterButton();
        // Without a button to press, Enter still sends IDOK, so the dialog procedure hears of it.
        return DialogAction{DialogAction::Kind::Command, button != nullptr ? button->Id() : IDOK};
    }
    case VK_ESCAPE:
        return DialogAction{DialogAction::Kind::Command, IDCANCEL};
    default:
        return {};
    }
}

DialogAction DialogManager::KeyUp(WPARAM key) {
    if (focused == nullptr) {
        return {};
    }
    return ActionFor(*focused, focused->KeyUp(key));
}

DialogAction DialogManager::Char(char c) {
    if (focused == nullptr) {
        return {};
    }
    return ActionFor(*focused, focused->Char(c));
}

DialogAction DialogManager::MouseDown(POINT point) {
    // Forgetting the old target first means a press on empty space cannot leave later moves going
    // to an earlier control.
    mouseTarget = nullptr;
    for (const auto& control : controls) {
        if (control->CanFocus() && Contains(control->HitRect(), point)) {
            mouseTarget = control.get();
            break;
        }
    }
    if (mouseTarget == nullptr) {
        return {};
    }
    // The focus moves before the control handles the press, so the caret an edit field sets from
    // the click comes last.
    SetFocus(mouseTarget, FocusCause::Click);
    return ActionFor(*mouseTarget, mouseTarget->MouseDown(point));
}

DialogAction DialogManager::MouseMove(POINT point) {
    if (mouseTarget == nullptr) {
        return {};
    }
    return ActionFor(*mouseTarget, mouseTarget->MouseMove(point));
}

DialogAction DialogManager::MouseUp(POINT point) {
    Control* target = mouseTarget;
    // Cleared before the control reacts, so moves after the release reach no control.
    mouseTarget = nullptr;
    if (target == nullptr) {
        return {};
    }
    return ActionFor(*target, target->MouseUp(point));
}

void DialogManager::Paint(HDC dc, const RECT& client) const {
    // The background goes first because it covers the whole client area, controls included.
    FillSysColor(dc, client, COLOR_BTNFACE);
    const Control* enterButton = EnterButton();
    for (const auto& control : controls) {
        Control::PaintState state;
        state.focused = control.get() == focused;
        // The button Enter would press now gets the default look, so the mark follows the focus
        // from one push button to another.
        state.showDefault = control.get() == enterButton;
        control->Paint(dc, state);
    }
}

} // namespace wl
