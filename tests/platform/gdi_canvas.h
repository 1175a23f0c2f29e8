// A small memory canvas for exact pixel tests of the drawing primitives, and a whole-picture
// comparison that leaves the actual picture and a diff in the build folder when it fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ui/platform_api.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory context with its own bitmap selected, released in reverse order on destruction.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = kWhite) : w(width), h(height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        previous = SelectObject(dc, bitmap);
        Fill(fill);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc; }
    int Width() const { return w; }
    int Height() const { return h; }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

    void Fill(COLORREF color) const {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all{0, 0, w, h};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }

    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> all;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                all.push_back(At(x, y));
            }
        }
        return all;
    }

    // One character per pixel through `legend`; colours it does not name show as '?'.
    std::vector<std::string> Art(const std::map<COLORREF, char>& legend) const {
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                auto found = legend.find(At(x, y));
                row += found == legend.end() ? '?' : found->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    int w;
    int h;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

// In the build folder, so that a failed run leaves the source tree as it was.
inline std::filesystem::path ArtifactDirectory() {
    return WENDLOW_TEST_ARTIFACTS;
}

inline void WritePpm(const std::filesystem::path& path, int width, int height,
                     const std::vector<COLORREF>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (COLORREF c : pixels) {
        out.put(static_cast<char>(GetRValue(c)));
        out.put(static_cast<char>(GetGValue(c)));
        out.put(static_cast<char>(GetBValue(c)));
    }
}

// Compares the canvas with the expected art; on a mismatch writes <name>.actual.ppm and
// <name>.diff.ppm (mismatching pixels red on grey) and shows both pictures as text.
inline ::testing::AssertionResult MatchesArt(const Canvas& canvas,
                                             const std::vector<std::string>& expected,
                                             const std::map<COLORREF, char>& legend,
                                             const std::string& name) {
    const std::vector<std::string> actual = canvas.Art(legend);
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    const std::vector<COLORREF> shot = canvas.Pixels();
    std::vector<COLORREF> diff;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const bool same = y < static_cast<int>(expected.size()) &&
                              x < static_cast<int>(expected[y].size()) &&
                              expected[y][x] == actual[y][x];
            diff.push_back(same ? RGB(160, 160, 160) : kRed);
        }
    }
    std::filesystem::create_directories(ArtifactDirectory());
    WritePpm(ArtifactDirectory() / (name + ".actual.ppm"), canvas.Width(), canvas.Height(), shot);
    WritePpm(ArtifactDirectory() / (name + ".diff.ppm"), canvas.Width(), canvas.Height(), diff);
    std::string message =
        "picture differs (see " + (ArtifactDirectory() / name).string() + ".*.ppm)\nactual:\n";
    for (const std::string& row : actual) {
        message += row + '\n';
    }
    message += "expected:\n";
    for (const std::string& row : expected) {
        message += row + '\n';
    }
    return ::testing::AssertionFailure() << message;
}

} // namespace gdi_test
