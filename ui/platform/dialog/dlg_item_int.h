// The number GetDlgItemInt reads from a field's text.
#pragma once

#include <string_view>

#include "ui/platform/basic_types.h"

namespace wl {

struct ParsedNumber {
    UINT value = 0;
    bool translated = false;
};

// Unsigned decimal after leading spaces; anything after the digits is ignored. An empty text, one
// that does not begin with a digit, and a value beyond 32 bits read as 0, not translated.
ParsedNumber ParseDlgItemInt(std::string_view text);

} // namespace wl
