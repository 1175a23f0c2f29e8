/*
 * Builds the maze by adding walls to an empty grid. Generate clears every cell, lets Divide split
 * the area recursively, and draws the outer border last. Divide crosses a region with one vertical
 * and one horizontal wall, opens three gaps in them, and then handles the four quarters through
 * the same region record. A region's left and top bounds lie just outside it, while right and
 * bottom are its last cells.
 */
#include "generators/algorithm_subdivision.h"

#include "model/random.h"

namespace {

// trunc(u * n) for the signed bounds of a region.
std::int32_t Scaled(std::int32_t n) {
    // A count of 0 still makes a draw and gives 0, which the one-cell segments rely on.
    return static_cast<std::int32_t>(RandomUnit() * static_cast<double>(n));
}

cCell& At(cGrid& cells, std::int32_t x, std::int32_t y) {
    return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// The passage across the vertical wall in row gy.
void OpenAcrossVertical(cGrid& cells, std::int32_t wallX, std::int32_t gy) {
    // Each wall is stored in both cells that share it, so the two flags must change together.
    At(cells, wallX, gy).ClearWalls(WALL_EAST);
    At(cells, wallX + 1, gy).ClearWalls(WALL_WEST);
}

// The passage across the horizontal wall in column gx.
void OpenAcrossHorizontal(cGrid& cells, std::int32_t gx, std::int32_t wallY) {
    At(cells, gx, wallY).ClearWalls(WALL_SOUTH);
    At(cells, gx, wallY + 1).ClearWalls(WALL_NORTH);
}

} // namespace

int cAlgorithmSubdivision::Generate() {
    if (!CanGenerate()) {
        return 0;
    }
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        for (std::uint32_t y = 0; y < rowCount; ++y) {
            Cell(x, y).ClearWalls(WALL_ALL);
        }
    }
    cRegion region(0, 0, static_cast<std::int32_t>(columnCount - 1),
                   static_cast<std::int32_t>(rowCount - 1));
    Divide(region);
    // Divide only draws walls between cells of the area, so the outer edge has to be added here.
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        Cell(x, 1).SetWalls(WALL_NORTH);
        Cell(x, rowCount - 1).SetWalls(WALL_SOUTH);
    }
    for (std::uint32_t y = 0; y < rowCount; ++y) {
        Cell(1, y).SetWalls(WALL_WEST);
        Cell(columnCount - 1, y).SetWalls(WALL_EAST);
    }
    return 1;
}

void cAlgorithmSubdivision::Divide(cRegion& region) {
    if (region.Width() <= 1 || region.Height() <= 1) {
        return;
    }
    // The record is shared by the whole recursion and rewritten for every quarter.
    const std::int32_t t = region.top;
    const std::int32_t l = region.left;
    const std::int32_t r = region.right;
    const std::int32_t b = region.bottom;
    cGrid& cells = *grid;

    // For draws below 1 the wall falls in l + 1 ... r - 1, so both sides keep at least one column
    // and the recursion shrinks. With l = 0, r = 5 and a draw of 0.5, wallX is 3: columns 1 to 3
    // lie left of it, 4 and 5 right.
    const std::int32_t wallX = l + 1 + Scaled(r - l - 1);
    const std::int32_t wallY = t + 1 + Scaled(b - t - 1);
    for (std::int32_t y = t + 1; y <= b; ++y) {
        At(cells, wallX, y).SetWalls(WALL_EAST);
        At(cells, wallX + 1, y).SetWalls(WALL_WEST);
    }
    for (std::int32_t x = l + 1; x <= r; ++x) {
        At(cells, x, wallY).SetWalls(WALL_SOUTH);
        At(cells, x, wallY + 1).SetWalls(WALL_NORTH);
    }

    // Three of the four segments get a gap; the table row decides which stays closed.
    switch (Scaled(4)) {
    // The left segment stays closed here, the lower in case 1, the right in case 2 and the upper
    // in the default. Three gaps join four quarters without a loop; a fourth would close a ring
    // around the crossing.
    case 0:
        OpenUpperGap(wallX, wallY, region, cells);
        OpenLowerGap(wallX, wallY, region, cells);
        OpenRightGap(wallX, wallY, region, cells);
        break;
    case 1:
        OpenUpperGap(wallX, wallY, region, cells);
        OpenLeftGap(wallX, wallY, region, cells);
        OpenRightGap(wallX, wallY, region, cells);
        break;
    case 2:
        OpenUpperGap(wallX, wallY, region, cells);
        OpenLowerGap(wallX, wallY, region, cells);
        OpenLeftGap(wallX, wallY, region, cells);
        break;
    default:
        OpenLeftGap(wallX, wallY, region, cells);
        OpenLowerGap(wallX, wallY, region, cells);
        OpenRightGap(wallX, wallY, region, cells);
        break;
    }

    // The recursive calls overwrite region, so the gaps had to read it before this point, and only
    // the local copies are valid from here on.
    region.Set(t, l, wallX, wallY);
    Divide(region);
    region.Set(t, wallX, r, wallY);
    Divide(region);
    region.Set(wallY, l, wallX, b);
    Divide(region);
    region.Set(wallY, wallX, r, b);
    Divide(region);
}

void cAlgorithmSubdivision::OpenUpperGap(std::int32_t wallX, std::int32_t wallY,
                                         const cRegion& region, cGrid& cells) {
    // For draws below 1 the segment's last row is chosen only when it is the sole one: with top 0
    // and wallY 4 the gap falls in rows 1 to 3. The other three gaps follow the same pattern.
    OpenAcrossVertical(cells, wallX, region.top + 1 + Scaled(wallY - region.top - 1));
}

void cAlgorithmSubdivision::OpenLowerGap(std::int32_t wallX, std::int32_t wallY,
                                         const cRegion& region, cGrid& cells) {
    OpenAcrossVertical(cells, wallX, wallY + 1 + Scaled(region.bottom - wallY - 1));
}

void cAlgorithmSubdivision::OpenLeftGap(std::int32_t wallX, std::int32_t wallY,
                                        const cRegion& region, cGrid& cells) {
    OpenAcrossHorizontal(cells, region.left + 1 + Scaled(wallX - region.left - 1), wallY);
}

void cAlgorithmSubdivision::OpenRightGap(std::int32_t wallX, std::int32_t wallY,
                                         const cRegion& region, cGrid& cells) {
    OpenAcrossHorizontal(cells, wallX + 1 + Scaled(region.right - wallX - 1), wallY);
}
