/*
 * Reads an unsigned number from the start of a control's text.
 */
#include "ui/platform/dialog/dlg_item_int.h"

#include <cstdint>

namespace wl {

ParsedNumber ParseDlgItemInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (at == text.size() || text[at] < '0' || text[at] > '9') {
        return {};
    }
    std::uint64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text:
        // 4294967295 passes, 4294967296 fails.
        if (value > 0xFFFFFFFFu) {
            return {};
        }
    }
    return {static_cast<UINT>(value), true};
}

} // namespace wl
