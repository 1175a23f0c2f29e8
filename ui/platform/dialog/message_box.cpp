// MessageBoxA: a small modal dialog of its own, laid out around its text, with one OK button.
#include <algorithm>

#include "ui/platform/dialog/dialog_units.h"
#include "ui/platform/dialog/exclamation_icon.h"
#include "ui/platform/dialog/gdi_owners.h"
#include "ui/platform/dialog/message_box_layout.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/window_system.h"

namespace wl {

namespace {

// The icon is a number held in these four bits, not a flag of its own: MB_ICONEXCLAMATION is 0x30
// and shares bits with 0x10 and 0x20, so the field is masked out and compared as a whole.
constexpr UINT kIconMask = 0x000000F0;
constexpr int kMargin = 11;
constexpr int kIconGap = 10;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;
// Room for the caption's text beside the close box.
constexpr int kCaptionExtra = 40;

// TRUE for WM_INITDIALOG lets RunModal put the focus on the first tab stop, the OK button. FALSE
// hands a message on to the default dialog handling, which turns WM_CLOSE into an IDCANCEL command
// that comes back here.
INT_PTR CALLBACK MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // OK, Enter, Space, Escape and the close box all end up here; the only answer is OK.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(box, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

DialogItemTemplate Item(int id, DialogItemKind kind, const char* text, DWORD style) {
    DialogItemTemplate item;
    item.id = id;
    item.kind = kind;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

} // namespace

// Measures the text first and derives everything else from it. Item rectangles are in client
// pixels, while outerOrigin is a screen position.
ModalLayout MessageBoxLayout(HWND owner, const char* text, const char* caption, UINT type,
                             HFONT font) {
    const int textHeight = std::max(1, GetFontMetrics(font).height);
    const int textWidth = TextWidth(font, text);
    const bool withIcon = (type & kIconMask) == MB_ICONEXCLAMATION;

    ModalLayout layout;
    layout.title = caption;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Its owner is a topmost dialog; the box must not fall behind it.
    layout.exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;

    const int iconRoom = withIcon ? kIconSize + kIconGap : 0;
    const int bodyHeight = std::max(withIcon ? kIconSize : 0, textHeight);
    const int textLeft = kMargin + iconRoom;
    // Centres the text line on the sign: with a 13-pixel font and the sign, 11 + (32 - 13) / 2 =
    // 20. Without the sign the body is as high as the text, which then starts at the margin, 11.
    const int textTop = kMargin + (bodyHeight - textHeight) / 2;
    // The widest of body, button and caption decides. A 200-pixel text beside the sign needs 11 +
    // 32 + 10 + 200 + 11 = 264; a very short one still gets 75 + 22 = 97 for the button.
    layout.clientWidth = std::max({textLeft + textWidth + kMargin, kButtonWidth + 2 * kMargin,
                                   TextWidth(font, caption) + kCaptionExtra});
    const int buttonTop = kMargin + bodyHeight + kMargin;
    layout.clientHeight = buttonTop + kButtonHeight + kMargin;

    if (withIcon) {
        layout.items.push_back({Item(kIconId, DialogItemKind::ExclamationIcon, "", 0),
                                RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize}});
    }
    layout.items.push_back(
        {Item(kTextId, DialogItemKind::StaticText, text, 0),
         RECT{textLeft, textTop, textLeft + textWidth + 1, textTop + textHeight}});
    const int buttonLeft = (layout.clientWidth - kButtonWidth) / 2;
    layout.items.push_back(
        {Item(IDOK, DialogItemKind::DefaultPushButton, "OK", WS_TABSTOP),
         RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight}});

    // Centred over the owner, kept on the screen.
    const RECT outer = Frame(layout.style, layout.exStyle)
                           .OuterAround(POINT{0, 0}, layout.clientWidth, layout.clientHeight);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    // Without an owner the box is centred on the whole screen.
    RECT over{0, 0, ScreenWidth(), ScreenHeight()};
    if (owner != nullptr) {
        GetWindowRect(owner, &over);
    }
    const int x = over.left + (over.right - over.left - outerWidth) / 2;
    const int y = over.top + (over.bottom - over.top - outerHeight) / 2;
    // std::clamp needs its upper bound not below the lower one, hence the inner max: a box larger
    // than the screen starts at 0, so its top-left corner stays visible.
    layout.outerOrigin = POINT{std::clamp(x, 0, std::max(0, ScreenWidth() - outerWidth)),
                               std::clamp(y, 0, std::max(0, ScreenHeight() - outerHeight))};
    return layout;
}

} // namespace wl

// Only the OK button is offered (MB_OK); other button sets are not part of the program.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // RunModal only borrows the font, so this owner has to outlive the call.
    const wl::GdiOwner<HFONT> font(
        CreateFontA(wl::FontHeightForPoints(8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
    const wl::ModalLayout layout =
        wl::MessageBoxLayout(owner, text != nullptr ? text : "",
                             caption != nullptr ? caption : "Error", type, font.Get());
    const INT_PTR result = wl::RunModal(layout, font.Get(), owner, wl::MessageBoxProc, 0);
    // RunModal reports failure as -1, MessageBoxA as 0.
    return result < 0 ? 0 : static_cast<int>(result);
}
