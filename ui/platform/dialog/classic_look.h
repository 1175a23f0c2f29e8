// The classic 3-D look of the dialog controls, drawn through the layer's own GDI calls.
#pragma once

#include <string_view>

#include "ui/platform/facade.h"

namespace wl {

void FillColor(HDC dc, const RECT& rect, COLORREF color);
void FillSysColor(HDC dc, const RECT& rect, int colorIndex);
// A one-pixel frame just inside `rect`.
void FrameColor(HDC dc, const RECT& rect, COLORREF color);

// Two-pixel edges. Sunken: the edit-field and list look; raised: a button at rest.
void DrawSunkenEdge(HDC dc, const RECT& rect);
void DrawRaisedEdge(HDC dc, const RECT& rect);
// A dotted one-pixel rectangle just inside `rect`, every other pixel set.
void DrawFocusDots(HDC dc, const RECT& rect);

enum class TextAlign { Left, Center, Right };

// One line of text in `font`, vertically centred in `rect` and clipped to it, on `background`;
// right-aligned text that does not fit extends to the left of `rect`.
void DrawTextLine(HDC dc, HFONT font, std::string_view text, const RECT& rect, TextAlign align,
                  COLORREF textColor, COLORREF background);

RECT Inset(const RECT& rect, int by);
bool Contains(const RECT& rect, POINT point);

} // namespace wl
