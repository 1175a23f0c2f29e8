/*
 * Implements a combo box with a fixed list, as a closed field and a list that drops from it. The
 * closed field changes the selection directly through keys and typed letters. While the list is
 * open, keys and mouse move a separate highlight, which becomes the selection only when Close is
 * told to pick it. The list is painted and hit-tested in its own coordinates, with (0, 0) at its
 * top-left corner and a one-pixel border. Drawing, hit testing and scrolling share the first
 * visible entry and VisibleCount, so they must agree on both.
 */
#include <cctype>

#include "ui/platform/dialog/classic_look.h"
#include "ui/platform/dialog/controls.h"

namespace wl {

namespace {

// The drop button's width, as wide as a classic scroll bar.
constexpr int kButtonWidth = 16;
// The closed field is its font's height plus the edge, a pixel of room and the highlight's
// border above and below: 21 pixels for the usual 13-pixel dialog font, about 12 dialog units.
constexpr int kFieldExtra = 8;
constexpr int kTextMargin = 2;

// Four rows, each a pixel shorter at both ends than the one above: 7, 5, 3 and 1 pixels wide.
void DrawDownArrow(HDC dc, const RECT& box) {
    const int centreX = (box.left + box.right) / 2;
    const int top = (box.top + box.bottom) / 2 - 2;
    for (int row = 0; row < 4; ++row) {
        FillColor(dc, RECT{centreX - 3 + row, top + row, centreX + 4 - row, top + row + 1},
                  RGB(0, 0, 0));
    }
}

} // namespace

DropDownList::DropDownList(const DialogItemTemplate& item, RECT where,
                           const ControlFont& dialogFont)
    : Control(item, where, dialogFont) {}

LRESULT DropDownList::AddString(const char* entry) {
    if (entry == nullptr) {
        return CB_ERR;
    }
    entries.emplace_back(entry);
    return static_cast<LRESULT>(entries.size() - 1);
}

// The index arrives unsigned, so -1 is recognised only after the cast. A negative index clears the
// selection, while one past the end leaves it as it was; both return CB_ERR.
LRESULT DropDownList::SetCurSel(WPARAM index) {
    const auto wanted = static_cast<INT_PTR>(index);
    if (wanted < 0) {
        selection = -1;
        return CB_ERR;
    }
    if (static_cast<std::size_t>(wanted) >= entries.size()) {
        return CB_ERR;
    }
    selection = static_cast<int>(wanted);
    return wanted;
}

RECT DropDownList::FieldRect() const {
    return RECT{rect.left, rect.top, rect.right, rect.top + font.height + kFieldExtra};
}

// The item's rectangle includes the open list, so the room is what lies below the field, less two
// border pixels. With a rectangle 100 high, a 21-pixel field and 13-pixel entries, 77 / 13 gives 5
// rows: eight entries show 5 of them, three show 3. An empty or cramped list still gets one row,
// and the divisor is kept at 1 or more.
int DropDownList::VisibleCount() const {
    const int room = (rect.bottom - FieldRect().bottom - 2) / std::max(1, ItemHeight());
    const int wanted = std::max<int>(1, static_cast<int>(entries.size()));
    return std::max(1, std::min(room, wanted));
}

int DropDownList::ListHeight() const {
    return VisibleCount() * ItemHeight() + 2;
}

void DropDownList::Paint(HDC dc, const PaintState& state) const {
    const RECT field = FieldRect();
    DrawSunkenEdge(dc, field);
    const RECT inner = Inset(field, 2);
    FillSysColor(dc, inner, COLOR_WINDOW);

    // In a field narrower than the button, the button shrinks to fit and does not stick out to the
    // left.
    const RECT button{std::max(inner.left, inner.right - kButtonWidth), inner.top, inner.right,
                      inner.bottom};
    if (open) {
        FrameColor(dc, button, GetSysColor(COLOR_BTNSHADOW));
        FillSysColor(dc, Inset(button, 1), COLOR_BTNFACE);
        // Shifting the box by one pixel right and down makes the arrow look pressed along with the
        // button.
        DrawDownArrow(dc,
                      RECT{button.left + 1, button.top + 1, button.right + 1, button.bottom + 1});
    } else {
        DrawRaisedEdge(dc, button);
        FillSysColor(dc, Inset(button, 2), COLOR_BTNFACE);
        DrawDownArrow(dc, button);
    }

    const RECT textArea = Inset(RECT{inner.left, inner.top, button.left, inner.bottom}, 1);
    // While the list is open the highlight shows there, so the field itself is not marked.
    const bool marked = state.focused && !open;
    const COLORREF background = GetSysColor(marked ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (marked) {
        FillColor(dc, textArea, background);
    }
    if (selection >= 0) {
        // The text area is already inset by one pixel, so one less than the margin puts the text
        // two pixels from the inner edge.
        const RECT line{textArea.left + kTextMargin - 1, textArea.top, textArea.right,
                        textArea.bottom};
        DrawTextLine(dc, font.handle, entries[static_cast<std::size_t>(selection)], line,
                     TextAlign::Left, GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT),
                     background);
    }
}

void DropDownList::PaintList(HDC dc) const {
    const int width = ListWidth();
    const int height = ListHeight();
    FrameColor(dc, RECT{0, 0, width, height}, RGB(0, 0, 0));
    FillSysColor(dc, RECT{1, 1, width - 1, height - 1}, COLOR_WINDOW);
    for (int row = 0; row < VisibleCount(); ++row) {
        const int index = topEntry + row;
        // At least one row is drawn even for an empty list, so the index must be checked before
        // the entry is read.
        if (index >= static_cast<int>(entries.size())) {
            break;
        }
        const RECT item{1, 1 + row * ItemHeight(), width - 1, 1 + (row + 1) * ItemHeight()};
        const bool lit = index == highlight;
        const COLORREF background = GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        FillColor(dc, item, background);
        DrawTextLine(dc, font.handle, entries[static_cast<std::size_t>(index)],
                     RECT{item.left + kTextMargin, item.top, item.right, item.bottom},
                     TextAlign::Left, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT),
                     background);
    }
}

// Clamping makes the arrow keys stop at the ends. With no selection (-1), both Up and Down land on
// entry 0.
void DropDownList::Select(int index) {
    if (entries.empty()) {
        return;
    }
    selection = std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
}

// The highlight starts at the selection, and the list scrolls from the top just far enough to show
// it.
void DropDownList::Open() {
    open = true;
    highlight = selection;
    topEntry = 0;
    KeepHighlightVisible();
}

// With nothing highlighted, picking leaves the selection alone.
void DropDownList::Close(bool pick) {
    if (pick && highlight >= 0) {
        selection = highlight;
    }
    open = false;
}

void DropDownList::KeepHighlightVisible() {
    if (highlight < 0) {
        return;
    }
    if (highlight < topEntry) {
        topEntry = highlight;
    } else if (highlight >= topEntry + VisibleCount()) {
        // Scrolls down just enough to make the highlight the last row: with 5 rows and highlight
        // 7, the top becomes 3 and rows 3 to 7 show.
        topEntry = highlight - VisibleCount() + 1;
    }
}

// Moving the focus away drops the highlight and keeps the old selection.
void DropDownList::LoseFocus() {
    Close(false);
}

Reaction DropDownList::KeyDown(WPARAM key, bool alt) {
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        Open();
        return Reaction::Handled;
    }
    if (alt) {
        // Other Alt combinations go back to the dialog manager.
        return Reaction::Ignored;
    }
    const int last = static_cast<int>(entries.size()) - 1;
    switch (key) {
    case VK_UP:
        Select(selection - 1);
        break;
    case VK_DOWN:
        Select(selection + 1);
        break;
    case VK_HOME:
        Select(0);
        break;
    case VK_END:
        Select(last);
        break;
    default:
        return Reaction::Ignored;
    }
    return Reaction::Handled;
}

// A typed letter selects the next entry that begins with it, searching on from the selection.
Reaction DropDownList::Char(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || entries.empty()) {
        return Reaction::Ignored;
    }
    const auto wanted = std::tolower(static_cast<unsigned char>(c));
    const int count = static_cast<int>(entries.size());
    for (int step = 1; step <= count; ++step) {
        // Starts after the selection and wraps, trying the current entry last. With three entries
        // and selection 2, the first step gives (2 + 1 + 3) % 3 = 0; with no selection it also
        // starts at 0.
        const int index = (selection + step + count) % count;
        const std::string& entry = entries[static_cast<std::size_t>(index)];
        if (!entry.empty() && std::tolower(static_cast<unsigned char>(entry[0])) == wanted) {
            selection = index;
            break;
        }
    }
    return Reaction::Handled;
}

Reaction DropDownList::MouseDown(POINT) {
    Open();
    return Reaction::Handled;
}

// Maps a point in the list to an entry index, or -1 on the border, below the last visible row or
// past the last entry. The top border is excluded first, because dividing a small negative offset
// would round to row 0.
int DropDownList::EntryAt(POINT point) const {
    if (point.x < 1 || point.x >= ListWidth() - 1 || point.y < 1) {
        return -1;
    }
    const int row = (point.y - 1) / std::max(1, ItemHeight());
    const int index = topEntry + row;
    if (row >= VisibleCount() || index >= static_cast<int>(entries.size())) {
        return -1;
    }
    return index;
}

void DropDownList::ListKeyDown(WPARAM key, bool alt) {
    const int last = static_cast<int>(entries.size()) - 1;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        // The keys that open the list also close it, and they accept the highlight.
        Close(true);
        return;
    }
    switch (key) {
    case VK_RETURN:
        Close(true);
        return;
    case VK_ESCAPE:
        Close(false);
        return;
    case VK_UP:
        highlight = std::max(0, std::min(highlight - 1, last));
        break;
    case VK_DOWN:
        highlight = std::min(highlight + 1, last);
        break;
    case VK_HOME:
        highlight = last >= 0 ? 0 : -1;
        break;
    case VK_END:
        highlight = last;
        break;
    default:
        return;
    }
    KeepHighlightVisible();
}

// A press outside the list closes it unchanged; one inside only moves the highlight, and the
// release over an entry picks it (so the press that opened the list can be dragged into it).
void DropDownList::ListMouseDown(POINT point) {
    if (point.x < 0 || point.y < 0 || point.x >= ListWidth() || point.y >= ListHeight()) {
        Close(false);
        return;
    }
    ListMouseMove(point);
}

void DropDownList::ListMouseMove(POINT point) {
    // Off the entries, the last highlight stays.
    const int index = EntryAt(point);
    if (index >= 0) {
        highlight = index;
    }
}

void DropDownList::ListMouseUp(POINT point) {
    // A release elsewhere leaves the list open, so a plain click on the field opens it and a
    // second click can choose.
    const int index = EntryAt(point);
    if (index >= 0) {
        highlight = index;
        Close(true);
    }
}

} // namespace wl
