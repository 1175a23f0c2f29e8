// The dialog's controls: small classes with their own state, fed with keys and clicks by the
// dialog manager and drawn with Paint. They are not windows; the dialog window hosts them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ui/platform/dialog/dialog_template.h"

namespace wl {

// The dialog font as the controls measure it; the dialog owns the font object.
struct ControlFont {
    HFONT handle = nullptr;
    int height = 0;
};

enum class FocusCause { Tab, Click, Other };

// What an input did: nothing the control cares about, a change of its own, or an activation
// that the dialog reports to its procedure as a command with the control's id.
enum class Reaction { Ignored, Handled, Activated };

class Control {
public:
    Control(const DialogItemTemplate& item, RECT rect, const ControlFont& font);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    int Id() const { return id; }
    DialogItemKind Kind() const { return kind; }
    const RECT& Rect() const { return rect; }
    bool IsTabStop() const { return (style & WS_TABSTOP) != 0; }
    const std::string& Text() const { return text; }

    // Where a click lands on this control; a drop-down list is hit only on its closed field.
    virtual RECT HitRect() const { return rect; }
    virtual bool CanFocus() const { return true; }
    virtual bool IsPushButton() const { return false; }

    struct PaintState {
        bool focused = false;
        bool showDefault = false; // push buttons: the one Enter would activate
    };
    virtual void Paint(HDC dc, const PaintState& state) const = 0;

    virtual void GainFocus(FocusCause) {}
    virtual void LoseFocus() {}
    virtual Reaction KeyDown(WPARAM, bool /*alt*/) { return Reaction::Ignored; }
    virtual Reaction KeyUp(WPARAM) { return Reaction::Ignored; }
    virtual Reaction Char(char) { return Reaction::Ignored; }
    virtual Reaction MouseDown(POINT) { return Reaction::Ignored; }
    virtual Reaction MouseMove(POINT) { return Reaction::Ignored; }
    virtual Reaction MouseUp(POINT) { return Reaction::Ignored; }

protected:
    int id;
    DialogItemKind kind;
    RECT rect;
    DWORD style;
    DWORD exStyle;
    std::string text;
    const ControlFont& font;
};

class StaticText final : public Control {
public:
    using Control::Control;
    bool CanFocus() const override { return false; }
    void Paint(HDC dc, const PaintState& state) const override;
};

class PushButton final : public Control {
public:
    using Control::Control;
    bool IsPushButton() const override { return true; }
    bool IsPressed() const { return pressed; }

    void Paint(HDC dc, const PaintState& state) const override;
    void LoseFocus() override;
    Reaction KeyDown(WPARAM key, bool alt) override;
    Reaction KeyUp(WPARAM key) override;
    Reaction MouseDown(POINT point) override;
    Reaction MouseMove(POINT point) override;
    Reaction MouseUp(POINT point) override;

private:
    bool pressed = false;   // drawn pushed in
    bool mouseHeld = false; // the press came from the mouse and has not been released
    bool spaceHeld = false;
};

class EditField final : public Control {
public:
    EditField(const DialogItemTemplate& item, RECT rect, const ControlFont& font);

    std::size_t Caret() const { return caret; }
    std::size_t SelectionStart() const { return std::min(anchor, caret); }
    std::size_t SelectionEnd() const { return std::max(anchor, caret); }
    bool HasSelection() const { return anchor != caret; }
    // The left edge of the text inside the field, for placing clicks.
    int TextLeft() const;

    void Paint(HDC dc, const PaintState& state) const override;
    void GainFocus(FocusCause cause) override;
    Reaction KeyDown(WPARAM key, bool alt) override;
    Reaction Char(char c) override;
    Reaction MouseDown(POINT point) override;

private:
    RECT Inner() const;
    int TextWidthUpTo(std::size_t count) const;
    void ReplaceSelection(std::string_view with);

    std::size_t caret = 0;
    std::size_t anchor = 0; // the other end of the selection; equal to caret when none
};

class DropDownList final : public Control {
public:
    DropDownList(const DialogItemTemplate& item, RECT rect, const ControlFont& font);

    // The combo-box messages the program sends.
    LRESULT AddString(const char* entry);
    LRESULT SetCurSel(WPARAM index);
    LRESULT GetCurSel() const { return selection; }
    const std::vector<std::string>& Entries() const { return entries; }

    RECT FieldRect() const;
    RECT HitRect() const override { return FieldRect(); }
    bool IsOpen() const { return open; }
    int Highlight() const { return highlight; }
    // The open list's size, its top-left at the field's bottom-left, and one entry's height.
    int ListWidth() const { return rect.right - rect.left; }
    int ListHeight() const;
    int ItemHeight() const { return font.height; }

    void Paint(HDC dc, const PaintState& state) const override;
    void LoseFocus() override;
    Reaction KeyDown(WPARAM key, bool alt) override;
    Reaction Char(char c) override;
    Reaction MouseDown(POINT point) override;

    // The open list, in its own coordinates (0, 0 at its top-left corner).
    void PaintList(HDC dc) const;
    void ListKeyDown(WPARAM key, bool alt);
    void ListMouseDown(POINT point);
    void ListMouseMove(POINT point);
    void ListMouseUp(POINT point);

private:
    void Open();
    void Close(bool pick);
    void Select(int index);
    int VisibleCount() const;
    int EntryAt(POINT point) const;
    void KeepHighlightVisible();

    std::vector<std::string> entries;
    int selection = -1;
    bool open = false;
    int highlight = -1;
    int topEntry = 0; // first entry shown when the list is longer than its room
};

} // namespace wl
