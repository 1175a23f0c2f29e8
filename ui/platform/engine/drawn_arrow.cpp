/*
 * Enlarges a small character map by a whole factor, turning each character into a square block of
 * black, white or clear ARGB pixels, and leaves the hot spot at its default of 0, 0, the map's
 * top-left X.
 */
#include "ui/platform/engine/drawn_arrow.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace wl {

namespace {

// X black, . white, blank clear.
constexpr std::array<std::string_view, 19> kArrow{
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ", "X.X  X..X   ",
    "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   "};

constexpr int kNominalSize = 16;

} // namespace

CursorImage DrawnArrow(int size) {
    // Division rounds down: size 40 gives 2, a 24 x 38 image. Sizes below 16, zero and negatives
    // included, give 1, and the factor stops at 256 / 16 = 16.
    const int times = std::clamp(size / kNominalSize, 1, kLargestCursorSize / kNominalSize);
    CursorImage image;
    image.width = static_cast<int>(kArrow[0].size()) * times;
    image.height = static_cast<int>(kArrow.size()) * times;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const char c =
                kArrow[static_cast<std::size_t>(y / times)][static_cast<std::size_t>(x / times)];
            // Clear pixels have zero colour as well as zero alpha, as premultiplied ARGB requires.
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = c == 'X'   ? 0xff000000u
                                                                          : c == '.' ? 0xffffffffu
                                                                                     : 0u;
        }
    }
    return image;
}

} // namespace wl
