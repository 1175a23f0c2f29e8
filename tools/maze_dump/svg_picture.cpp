/*
 * Builds a complete SVG document as one string and works out the cell size that fits a printed
 * page. Everything inside the drawing is measured in cells, so the millimetres only reach the
 * width and height attributes and, through its cap, the stroke width. SvgPicture joins the parts
 * in painting order: white ground, dead-end dots, route dots, then the walls on top.
 */
#include "tools/maze_dump/svg_picture.h"

#include <algorithm>
#include <cstdio>

#include "tools/maze_dump/walls.h"

namespace {

constexpr double kPageShort = 210.0 - 2 * 10.0;
constexpr double kPageLong = 297.0 - 2 * 10.0;
constexpr double kLargestDefaultCell = 10.0;
// In cells: a wall is a sixteenth of a cell wide but never over 0.35 mm, like a pen on paper.
constexpr double kWallWidth = 1.0 / 16;
constexpr double kWidestWallMillimetres = 0.35;

// Six significant digits, trailing zeros dropped. The decimal sign comes from the C locale, and
// SVG needs it to be a point.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The walls as runs along each grid line, in cell units with (0, 0) the top-left corner: first
// the horizontal lines, top to bottom, then the vertical ones, left to right.
std::string WallPath(const cMaze& maze) {
    const std::uint32_t w = maze.columnCount - 1;
    const std::uint32_t h = maze.rowCount - 1;
    std::string d;
    // along: the cells along one line; stands(line, i): whether the wall beside the i-th stands.
    auto runs = [&](bool horizontal, std::uint32_t lines, std::uint32_t along, auto stands) {
        const char* const direction = horizontal ? "H" : "V";
        for (std::uint32_t line = 0; line < lines; ++line) {
            std::uint32_t start = 0;
            bool open = false;
            for (std::uint32_t i = 1; i <= along + 1; ++i) {
                const bool wall = i <= along && stands(line, i);
                if (wall && !open) {
                    start = i - 1;
                }
                if (!wall && open) {
                    const std::string from = std::to_string(start);
                    const std::string across = std::to_string(line);
                    d += "M" + (horizontal ? from + " " + across : across + " " + from) +
                         direction + std::to_string(i - 1);
                }
                open = wall;
            }
        }
    };
    runs(true, h + 1, w,
         [&](std::uint32_t line, std::uint32_t x) { return HorizontalWall(maze, x, line); });
    runs(false, w + 1, h,
         [&](std::uint32_t line, std::uint32_t y) { return VerticalWall(maze, line, y); });
    return d;
}

// The dots of one mark state, a quarter cell in radius as in the window.
std::string Dots(const cMaze& maze, CellMark state, const char* colour, double stroke) {
    std::string out;
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            if (maze.columns[x][y].MarkState() == state) {
                out += "<circle cx=\"" + Number(x - 0.5) + "\" cy=\"" + Number(y - 0.5) +
                       "\" r=\"0.25\"/>\n";
            }
        }
    }
    // No dots, no group: an unsolved board gets no empty element.
    if (out.empty()) {
        return out;
    }
    return "<g fill=\"" + std::string(colour) + "\" stroke=\"#000000\" stroke-width=\"" +
           Number(stroke / 2) + "\">\n" + out + "</g>\n";
}

} // namespace

double A4CellMillimetres(std::uint32_t width, std::uint32_t height) {
    // The added 1 is half a cell of margin on both sides. For 20 x 30 cells, upright allows
    // min(190/21, 277/31) = 8.94 mm and turned only 6.13, so 8.94 is returned.
    const double w = width + 1.0;
    const double h = height + 1.0;
    const double upright = std::min(kPageShort / w, kPageLong / h);
    const double turned = std::min(kPageLong / w, kPageShort / h);
    return std::min(kLargestDefaultCell, std::max(upright, turned));
}

std::string SvgPicture(const cMaze& maze, double cellMillimetres) {
    const std::uint32_t w = maze.columnCount - 1;
    const std::uint32_t h = maze.rowCount - 1;
    // The cap is converted from millimetres to cells: at 10 mm a cell it wins with 0.035, at 4 mm
    // the sixteenth does.
    const double stroke = std::min(kWallWidth, kWidestWallMillimetres / cellMillimetres);
    const std::string viewWidth = std::to_string(w + 1);
    const std::string viewHeight = std::to_string(h + 1);
    // The view starts at -0.5 to leave room for the outer walls' strokes. Square caps lengthen
    // each run by half a stroke, which fills the corners where runs meet.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n"
        "  \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        Number((w + 1) * cellMillimetres) + "mm\" height=\"" + Number((h + 1) * cellMillimetres) +
        "mm\" viewBox=\"-0.5 -0.5 " + viewWidth + " " + viewHeight + "\">\n" +
        "<title>Wendlow maze, " + std::to_string(w) + " x " + std::to_string(h) +
        " cells</title>\n" + "<rect x=\"-0.5\" y=\"-0.5\" width=\"" + viewWidth + "\" height=\"" +
        viewHeight + "\" fill=\"#ffffff\"/>\n" + Dots(maze, CellMark::DeadEnd, "#ff0000", stroke) +
        Dots(maze, CellMark::Route, "#0000ff", stroke) +
        "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"" + Number(stroke) +
        "\" stroke-linecap=\"square\" d=\"" + WallPath(maze) + "\"/>\n</svg>\n";
    return out;
}
