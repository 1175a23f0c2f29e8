/*
 * Implements a one-line text field that does not scroll. The caret and the anchor are offsets into
 * the text; the characters between them are the selection, and equal offsets mean there is none.
 * Typing, Backspace and Delete all go through ReplaceSelection, which leaves both offsets at the
 * end of what was inserted. Painting and clicks measure text with the same font and left edge, so
 * the caret appears where a click places it.
 */
#include <cstdlib>

#include "ui/platform/dialog/classic_look.h"
#include "ui/platform/dialog/controls.h"
#include "ui/platform/engine/gdi_bridge.h"

namespace wl {

EditField::EditField(const DialogItemTemplate& item, RECT where, const ControlFont& dialogFont)
    : Control(item, where, dialogFont) {
    caret = anchor = text.size();
}

RECT EditField::Inner() const {
    // The sunken edge takes two pixels on each side; without it the whole rectangle is usable.
    return Inset(rect, (exStyle & WS_EX_CLIENTEDGE) != 0 ? 2 : 0);
}

int EditField::TextLeft() const {
    return Inner().left + 1;
}

int EditField::TextWidthUpTo(std::size_t count) const {
    return count == 0 ? 0 : TextWidth(font.handle, std::string_view(text).substr(0, count));
}

void EditField::Paint(HDC dc, const PaintState& state) const {
    const RECT inner = Inner();
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        DrawSunkenEdge(dc, rect);
    }
    FillSysColor(dc, inner, COLOR_WINDOW);
    // Centres the line vertically. In an inner height of 17 with a 13-pixel font, the text starts
    // 2 pixels down.
    const int textTop = inner.top + (inner.bottom - inner.top - font.height) / 2;
    const RECT line{TextLeft(), textTop, inner.right, textTop + font.height};
    DrawTextLine(dc, font.handle, text, line, TextAlign::Left, GetSysColor(COLOR_WINDOWTEXT),
                 GetSysColor(COLOR_WINDOW));
    // The selection and the caret show only while the field has the focus, though their offsets
    // are kept.
    if (!state.focused) {
        return;
    }
    if (HasSelection()) {
        const std::size_t start = SelectionStart();
        const std::size_t end = SelectionEnd();
        // The selected part is drawn again over the plain text, starting where the preceding
        // characters end and cut off at the inner right edge.
        const RECT marked{line.left + TextWidthUpTo(start), line.top,
                          std::min<LONG>(line.left + TextWidthUpTo(end), inner.right), line.bottom};
        FillSysColor(dc, marked, COLOR_HIGHLIGHT);
        DrawTextLine(dc, font.handle, std::string_view(text).substr(start, end - start), marked,
                     TextAlign::Left, GetSysColor(COLOR_HIGHLIGHTTEXT),
                     GetSysColor(COLOR_HIGHLIGHT));
    }
    // A steady caret: the layer does not blink it.
    const int caretX = std::min<int>(line.left + TextWidthUpTo(caret), inner.right - 1);
    FillColor(dc,
              RECT{caretX, std::max<LONG>(line.top, inner.top), caretX + 1,
                   std::min<LONG>(line.bottom, inner.bottom)},
              RGB(0, 0, 0));
}

// Tabbing into a field selects its whole text so that typing replaces it.
void EditField::GainFocus(FocusCause cause) {
    if (cause == FocusCause::Tab) {
        anchor = 0;
        caret = text.size();
    }
}

void EditField::ReplaceSelection(std::string_view with) {
    // The start must be saved first, since changing the text and the offsets would alter what
    // SelectionStart returns.
    const std::size_t start = SelectionStart();
    text.replace(start, SelectionEnd() - start, with);
    caret = anchor = start + with.size();
}

// Handles the editing keys, which leave no selection behind; keys it ignores go on to the dialog
// manager.
Reaction EditField::KeyDown(WPARAM key, bool alt) {
    if (alt) {
        return Reaction::Ignored;
    }
    switch (key) {
    case VK_LEFT:
        // With a selection, Left jumps to its start without stepping further, and Right likewise
        // to its end.
        caret = HasSelection() ? SelectionStart() : (caret > 0 ? caret - 1 : 0);
        break;
    case VK_RIGHT:
        caret = HasSelection() ? SelectionEnd() : std::min(caret + 1, text.size());
        break;
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = text.size();
        break;
    case VK_BACK:
        if (!HasSelection() && caret > 0) {
            // With nothing selected, Backspace selects the character before the caret and then
            // removes it like any selection. At the start of the text the range is empty and
            // nothing changes.
            anchor = caret - 1;
        }
        ReplaceSelection("");
        break;
    case VK_DELETE:
        if (!HasSelection() && caret < text.size()) {
            anchor = caret + 1;
        }
        ReplaceSelection("");
        break;
    default:
        return Reaction::Ignored;
    }
    // Collapses the selection onto the new caret position; without this, a moved caret would
    // stretch it.
    anchor = caret;
    return Reaction::Handled;
}

Reaction EditField::Char(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        return Reaction::Ignored; // Tab, Enter, Escape and Backspace arrive as keys
    }
    if ((style & ES_NUMBER) != 0 && (c < '0' || c > '9')) {
        // Reported as handled, so the refused character is not treated as unused input.
        return Reaction::Handled; // refused
    }
    // No horizontal scrolling: a character that would not fit (with the caret) is refused.
    std::string candidate = text;
    const std::size_t start = SelectionStart();
    // The test text already lacks the selected characters, so typing over a selection in a full
    // field can still fit.
    candidate.replace(start, SelectionEnd() - start, 1, c);
    const RECT inner = Inner();
    // The pixel held back is the caret's: in a field with room for 50 pixels after the left
    // margin, text may be 49 wide.
    if (TextWidth(font.handle, candidate) > inner.right - TextLeft() - 1) {
        return Reaction::Handled;
    }
    ReplaceSelection(std::string_view(&c, 1));
    return Reaction::Handled;
}

// A click puts the caret at the character boundary nearest to it.
Reaction EditField::MouseDown(POINT point) {
    std::size_t best = 0;
    int bestDistance = std::abs(point.x - TextLeft());
    for (std::size_t count = 1; count <= text.size(); ++count) {
        const int distance = std::abs(point.x - (TextLeft() + TextWidthUpTo(count)));
        // The strict comparison gives a tie to the earlier boundary: a click midway between
        // offsets 2 and 3 goes to 2.
        if (distance < bestDistance) {
            best = count;
            bestDistance = distance;
        }
    }
    caret = anchor = best;
    return Reaction::Handled;
}

} // namespace wl
