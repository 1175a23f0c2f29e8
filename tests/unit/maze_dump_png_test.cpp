// maze-dump --png against the program's own drawing: at 20-pixel cells, pixel for pixel the maze
// area of a window the board was drawn into; at any cell size, the picture composed whole on one
// surface, however many bands the tool wrote it in.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "ui/maze_picture.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/window_system.h"
#include "ui/platform/testing/scripted.h"
#include "ui/platform_api.h"
#include "unit/maze_dump_tool.h"

namespace {

namespace fs = std::filesystem;

// Fills a surface before drawing. A pixel the drawing leaves out keeps this value and shows up as
// a difference from the file.
constexpr std::uint32_t kUntouched = 0x123456;
// Where the maze area starts inside the window: pixel (0, 0) of the file is compared with window
// pixel (20, 60).
constexpr POINT kOrigin{20, 60};

// A decoded image, rows from the top down, three bytes a pixel and no padding between rows.
struct cPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<png_byte> rgb;
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const {
        // In a picture 61 pixels wide, pixel (2, 1) starts at byte (1 * 61 + 2) * 3 = 189. Nothing
        // checks the range, so callers stay within width and height. The result is packed as
        // 0xRRGGBB to compare directly with a surface's pixels.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    }
};

std::optional<cPicture> ReadPng(const fs::path& path) {
    png_image image{};
    // libpng's simplified reader works in two stages and refuses an image whose version is not set
    // first.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Has to be set between the two stages: PNG_IMAGE_SIZE and the conversion in the second stage
    // both depend on it.
    image.format = PNG_FORMAT_RGB;
    cPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// The actions as maze-dump takes them, applied here to a board of our own.
void Apply(cMaze& maze, std::uint32_t seed, const std::string& actions) {
    // Seeded once for the whole string, so a second gen goes on with the stream where the first
    // one left it, as in the tool.
    SeedRandomWith(seed);
    std::istringstream words(actions);
    std::string word;
    while (words >> word) {
        if (word == "solve") {
            maze.Solve(1, 1, maze.columnCount - 1, maze.rowCount - 1, nullptr);
            continue;
        }
        unsigned index = 0;
        unsigned w = 0;
        unsigned h = 0;
        // All three numbers must be read: "gen:4:22x10" gives index 4, w 22 and h 10. Algorithm
        // names are not understood here, only numbers.
        ASSERT_EQ(std::sscanf(word.c_str(), "gen:%u:%ux%u", &index, &w, &h), 3) << word;
        // One more each way for the border column and row at index 0.
        ASSERT_EQ(maze.Resize(w + 1, h + 1), 1);
        ASSERT_TRUE(maze.Generate(static_cast<int>(index)));
    }
}

// Leaves each message to the default handling, so the test window adds no drawing of its own to
// the surface.
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

class MazeDumpPngTest : public ::testing::Test {
protected:
    void SetUp() override {
        ExpectMazeDumpBuilt();
        // The process id keeps test processes running side by side from writing to the same file.
        file = fs::temp_directory_path() / ("wendlow-dump-" + std::to_string(getpid()) + ".png");
    }
    // Removing a file that was never written is no error, so this also holds after a failed dump.
    void TearDown() override { fs::remove(file); }

    // The picture maze-dump writes for these arguments.
    std::optional<cPicture> Dump(const std::string& options, std::uint32_t seed,
                                 const std::string& actions) const {
        const std::string command = MazeDumpPath().string() + " --png " + file.string() + " " +
                                    options + " " + std::to_string(seed) + " " + actions;
        // Zero means that the shell ran and the tool reported success; otherwise there is no
        // picture to read.
        if (std::system(command.c_str()) != 0) {
            return std::nullopt;
        }
        return ReadPng(file);
    }

    // One path for all dumps of a test: each picture is read into memory before the next dump
    // overwrites it.
    fs::path file;
};

TEST_F(MazeDumpPngTest, TwentyPixelCellsAreTheWindowsMazeArea) {
    wl::testing::UseScriptedBackend(800, 600);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "MazeDumpPngTest";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    // The largest board below, 22 x 10, is 441 x 201 pixels; from the origin (20, 60) it ends
    // before (461, 261), inside 485 x 300.
    HWND window = CreateWindowExA(0, "MazeDumpPngTest", "Maze", WS_CAPTION | WS_SYSMENU, 0, 0, 485,
                                  300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wl::Surface* surface = wl::WindowSurface(window);
    ASSERT_NE(surface, nullptr);

    // Covers algorithms 0 to 4, a board replaced by a smaller one, a second solve over the first
    // one's marks, boards a single cell high, and a seed above the signed 32-bit range.
    const struct {
        std::uint32_t seed;
        const char* actions;
    } cases[] = {
        {1, "gen:0:3x3"},
        {2, "gen:1:22x10 solve"},
        {3, "gen:2:22x10 solve"},
        {4, "gen:3:22x10 solve"},
        {5, "gen:4:22x10 solve"},
        {6, "gen:4:22x10 gen:2:3x10 solve"},
        {7, "gen:3:17x3 solve solve"},
        {8, "gen:1:1x1"},
        {9, "gen:0:22x1 solve"},
        {4000000000u, "gen:2:9x7"},
    };
    for (const auto& c : cases) {
        const auto picture = Dump("", c.seed, c.actions);
        ASSERT_TRUE(picture) << c.actions;
        cMaze maze;
        Apply(maze, c.seed, c.actions);
        // Wipes the previous case, whose pixels could otherwise stand in for ones this drawing
        // missed.
        std::fill(surface->pixels.begin(), surface->pixels.end(), kUntouched);
        ASSERT_EQ(maze.Draw(window, kOrigin, 20), 1);

        // Cells times 20 plus one closing pixel: 3 cells give 61. The sizes are settled first
        // because the loops below run to the picture's own width and height and read the window at
        // the same offsets.
        ASSERT_EQ(picture->width, (maze.columnCount - 1) * 20 + 1) << c.actions;
        ASSERT_EQ(picture->height, (maze.rowCount - 1) * 20 + 1) << c.actions;
        int differing = 0;
        for (std::uint32_t y = 0; y < picture->height; ++y) {
            for (std::uint32_t x = 0; x < picture->width; ++x) {
                const std::uint32_t windowPixel =
                    surface->at(kOrigin.x + static_cast<int>(x), kOrigin.y + static_cast<int>(y));
                // The counter moves only on a mismatch, so it counts them all while only the first
                // three are reported.
                if (picture->at(x, y) != windowPixel && differing++ < 3) {
                    ADD_FAILURE() << c.actions << ": pixel " << x << "," << y << " is " << std::hex
                                  << picture->at(x, y) << " in the file, " << windowPixel
                                  << " in the window";
                }
            }
        }
        EXPECT_EQ(differing, 0) << c.actions;
    }
    wl::testing::ResetLayer();
}

TEST_F(MazeDumpPngTest, APictureWrittenInBandsIsThePictureComposedWhole) {
    // 250 x 250 cells of 13 pixels is 3251 pixels a side, written in three bands; an odd cell
    // size puts dots and wall ends across the bands' edges.
    const std::uint32_t seed = 31;
    // The tool and Apply get the same seed and actions, so both sides hold the same board and only
    // the drawing can differ.
    const std::string actions = "gen:3:250x250 solve";
    const auto picture = Dump("--cell 13", seed, actions);
    ASSERT_TRUE(picture);
    cMaze maze;
    Apply(maze, seed, actions);
    const int side = 250 * 13 + 1;
    ASSERT_EQ(picture->width, static_cast<std::uint32_t>(side));
    ASSERT_EQ(picture->height, static_cast<std::uint32_t>(side));

    wl::Surface whole(side, side, kUntouched);
    HDC dc = wl::CreateWindowDC(&whole, nullptr);
    // Draws the full side in one call, so this copy has no band edges to compare against.
    ComposeMaze(dc, maze, 13, 0, side, false);
    wl::DestroyWindowDC(dc);

    int differing = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t want = whole.at(x, y);
            const std::uint32_t got =
                picture->at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            if (got != want && differing++ < 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got
                              << " in the file, " << want << " composed whole";
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
