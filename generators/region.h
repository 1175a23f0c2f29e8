// A rectangle of cells: left < x <= right, top < y <= bottom.
#pragma once

#include <cstdint>

// Stores four edges and gets its size by plain subtraction, since the low edges lie outside: left
// 2 and right 5 cover columns 3 to 5, a width of 3. Swapped edges give a negative size.
class cRegion {
public:
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    cRegion(std::int32_t newTop, std::int32_t newLeft, std::int32_t newRight,
            std::int32_t newBottom)
        : top(newTop), left(newLeft), right(newRight), bottom(newBottom) {}

    void Set(std::int32_t newTop, std::int32_t newLeft, std::int32_t newRight,
             std::int32_t newBottom) {
        top = newTop;
        left = newLeft;
        right = newRight;
        bottom = newBottom;
    }
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
};
