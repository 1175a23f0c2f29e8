// What GetDlgItemInt reads from a field's text.
#include <gtest/gtest.h>

#include "ui/platform/dialog/dlg_item_int.h"

namespace {

// The translated flag tells a text that reads as 0 from one that could not be read.
struct Case {
    const char* text;
    UINT value;
    bool translated;
};

// Reading stops at the first character that is not a digit, so 12a gives 12 but a12 fails. A value
// above 4294967295 is reported as a failure with value 0, not wrapped round.
TEST(DlgItemInt, ReadsUnsignedDecimalAfterLeadingSpaces) {
    const Case cases[] = {
        {"", 0, false},
        {"007", 7, true},
        {"   42", 42, true},
        {"  ", 0, false},
        {"4294967295", 4294967295u, true},
        {"4294967296", 0, false},
        {"99999999999999999999", 0, false},
        {"12a", 12, true},
        {"a12", 0, false},
        {"-5", 0, false},
    };
    for (const Case& c : cases) {
        const wl::ParsedNumber number = wl::ParseDlgItemInt(c.text);
        EXPECT_EQ(number.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(number.translated, c.translated) << '"' << c.text << '"';
    }
}

} // namespace
