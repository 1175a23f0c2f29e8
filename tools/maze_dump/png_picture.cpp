#include "tools/maze_dump/png_picture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <vector>

#include "tools/maze_dump/options.h"
#include "ui/maze_picture.h"
#include "ui/platform_api.h"

bool PngAvailable() {
    return true;
}

namespace {

// A band of this many pixels at most is composed at once, so a picture of any allowed size
// needs a few megabytes rather than one surface for all of it.
constexpr std::int64_t kBandPixels = 1 << 22;

class cPngWriter {
public:
    cPngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png != nullptr) {
            info = png_create_info_struct(png);
        }
    }
    ~cPngWriter() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
    cPngWriter(const cPngWriter&) = delete;
    cPngWriter& operator=(const cPngWriter&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;

private:
    static void OnError(png_structp png, png_const_charp message) {
        static_cast<cPngWriter*>(png_get_error_ptr(png))->error = message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
};

using cRowSource = std::function<void(std::uint32_t row, png_bytep pixels)>;

// libpng reports errors by a long jump back here, so nothing in this frame has a destructor;
// the rows are made by the source between the library's calls.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, std::uint32_t width,
               std::uint32_t height, const cRowSource& source, png_bytep row) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Maze pictures are mostly runs of white and repeated rows: a fast level and the one filter
    // that finds the repeats make files nearly as small in a fraction of the time.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < height; ++y) {
        source(y, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// A memory context with a bitmap of one band selected.
class cBand {
public:
    cBand(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        previous = SelectObject(dc, bitmap);
    }
    ~cBand() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    cBand(const cBand&) = delete;
    cBand& operator=(const cBand&) = delete;

    // False when the context or its bitmap could not be had (the memory for them, mostly).
    bool Made() const { return dc != nullptr && bitmap != nullptr; }

    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

} // namespace

std::string WritePngPicture(std::FILE* file, const cMaze& maze, std::uint32_t cellSize) {
    const std::int64_t s = cellSize;
    const std::int64_t width = (maze.columnCount - 1) * s + 1;
    const std::int64_t height = (maze.rowCount - 1) * s + 1;
    const std::int64_t bandRows = std::clamp<std::int64_t>(kBandPixels / width, 1, height);
    cBand band(static_cast<int>(width), static_cast<int>(bandRows));
    if (!band.Made()) {
        return "not enough memory for a band of " + std::to_string(width) + " x " +
               std::to_string(bandRows) + " pixels of the picture";
    }
    std::int64_t bandTop = -1;

    const cRowSource source = [&](std::uint32_t y, png_bytep pixels) {
        if (bandTop < 0 || y >= bandTop + bandRows) {
            bandTop = y;
            ComposeMaze(band.dc, maze, s, bandTop, bandRows, false);
        }
        const int bandY = static_cast<int>(y - bandTop);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(band.dc, x, bandY);
            pixels[3 * x] = GetRValue(c);
            pixels[3 * x + 1] = GetGValue(c);
            pixels[3 * x + 2] = GetBValue(c);
        }
    };

    cPngWriter writer;
    if (writer.png == nullptr || writer.info == nullptr) {
        return "cannot start the PNG library";
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    if (!WriteRows(writer.png, writer.info, file, static_cast<std::uint32_t>(width),
                   static_cast<std::uint32_t>(height), source, row.data())) {
        return writer.error.empty() ? "the PNG library failed" : writer.error;
    }
    return "";
}
