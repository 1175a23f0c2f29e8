#include "ui/platform/dialog/classic_look.h"
#include "ui/platform/dialog/controls.h"

namespace wl {

Control::Control(const DialogItemTemplate& item, RECT where, const ControlFont& dialogFont)
    : id(item.id), kind(item.kind), rect(where), style(item.style), exStyle(item.exStyle),
      text(item.text != nullptr ? item.text : ""), font(dialogFont) {}

void StaticText::Paint(HDC dc, const PaintState&) const {
    FillSysColor(dc, rect, COLOR_BTNFACE);
    // Static text starts at the top of its box, one line of the font high.
    const RECT line{rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + font.height)};
    const TextAlign align = (style & SS_RIGHT) != 0 ? TextAlign::Right : TextAlign::Left;
    DrawTextLine(dc, font.handle, text, line, align, GetSysColor(COLOR_BTNTEXT),
                 GetSysColor(COLOR_BTNFACE));
}

} // namespace wl
