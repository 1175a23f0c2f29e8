// The message box's warning sign: a yellow triangle with a black "!", drawn with fills.
#pragma once

#include "ui/platform/dialog/controls.h"

namespace wl {

constexpr int kIconSize = 32;

class ExclamationIcon final : public Control {
public:
    using Control::Control;
    bool CanFocus() const override { return false; }
    void Paint(HDC dc, const PaintState& state) const override;
};

} // namespace wl
