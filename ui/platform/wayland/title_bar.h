// The title bar the layer draws itself where the compositor draws none (no xdg-decoration, as
// on weston 10): the title on the classic caption colour and a close box at the right, as tall
// as the caption the layer's frame assumes. A press on the box closes the window, one elsewhere
// moves it.
#pragma once

#include <string>

#include "ui/platform/engine/frame.h"
#include "ui/platform/engine/surface.h"

namespace wl::wayland {

constexpr int kTitleBarHeight = kFrameCaption;

enum class TitleBarPart { Caption, CloseBox };
TitleBarPart TitleBarPartAt(int x, int y, int width);

// Draws the bar into `picture`, which is the window's width and kTitleBarHeight tall.
void DrawTitleBar(Surface& picture, const std::string& title);

} // namespace wl::wayland
