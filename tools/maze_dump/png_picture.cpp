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

// One picture row of red, green and blue bytes.
using cRowSource = std::function<png_const_bytep(std::uint32_t row)>;

// libpng reports errors by a long jump back here, so nothing in this frame has a destructor;
// the rows are made by the source between the library's calls.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, std::uint32_t width,
               std::uint32_t height, const cRowSource& source) {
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
        png_write_row(png, source(y));
    }
    png_write_end(png, nullptr);
    return true;
}

// A memory context with a bitmap of one band selected, whose pixels are read where the renderer
// drew them.
class cBand {
public:
    cBand(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // rows from the top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<const std::uint32_t*>(bits);
        previous = SelectObject(dc, bitmap);
    }
    ~cBand() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    cBand(const cBand&) = delete;
    cBand& operator=(const cBand&) = delete;

    HDC dc = nullptr;
    // 0x00RRGGBB words, row after row: a 32-bit bitmap's blue, green, red and unused bytes on a
    // little-endian machine. Null when the bitmap could not be made.
    const std::uint32_t* pixels = nullptr;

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
    if (band.pixels == nullptr) {
        return "not enough memory for a band of " + std::to_string(width) + " x " +
               std::to_string(bandRows) + " pixels of the picture";
    }
    std::int64_t bandTop = -1;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);

    const cRowSource source = [&](std::uint32_t y) {
        if (bandTop < 0 || y >= bandTop + bandRows) {
            bandTop = y;
            ComposeMaze(band.dc, maze, s, bandTop, bandRows, false);
            GdiFlush();
        }
        // A loop over whole words, which the compiler keeps in registers.
        const std::uint32_t* from = band.pixels + (y - bandTop) * width;
        png_byte* to = row.data();
        for (std::int64_t x = 0; x < width; ++x, to += 3) {
            const std::uint32_t p = from[x];
            to[0] = static_cast<png_byte>(p >> 16);
            to[1] = static_cast<png_byte>(p >> 8);
            to[2] = static_cast<png_byte>(p);
        }
        return static_cast<png_const_bytep>(row.data());
    };

    cPngWriter writer;
    if (writer.png == nullptr || writer.info == nullptr) {
        return "cannot start the PNG library";
    }
    if (!WriteRows(writer.png, writer.info, file, static_cast<std::uint32_t>(width),
                   static_cast<std::uint32_t>(height), source)) {
        return writer.error.empty() ? "the PNG library failed" : writer.error;
    }
    return "";
}
