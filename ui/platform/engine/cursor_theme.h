// Finding and reading a cursor in the user's cursor theme, the way X desktops lay themes out:
// THEME/cursors/NAME under each directory of a search path, a theme's index.theme naming the
// themes it inherits from, and cursor files holding images in several nominal sizes. Done here
// rather than through the theme library, which loads far more than one arrow needs. Free of
// X11 headers, so that tests can run it on files of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// The largest nominal size asked for, whatever the settings say (at the program's largest scale
// a desktop asks for 128 or less).
constexpr int kLargestCursorSize = 256;

struct CursorSettings {
    std::string theme; // where the search starts; "default" when none is set
    int size = 0;      // the nominal size wanted, in pixels, kLargestCursorSize at most
    std::vector<std::string> paths; // the directories holding themes, in search order
};

// Reads an environment variable; nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char*)>;

// The settings from XCURSOR_THEME, XCURSOR_SIZE and XCURSOR_PATH, else from the Xcursor.theme,
// Xcursor.size and Xft.dpi resources, else the defaults: the "default" theme, a size of
// Xft.dpi * 16 / 72, or the smaller screen side / 48, and ~/.icons:/usr/share/icons:
// /usr/share/pixmaps.
CursorSettings CursorSettingsFrom(const EnvironmentReader& environment, std::string_view resources,
                                  int screenWidth, int screenHeight);

// The file of the first of `names` the theme has, searched in the theme, then in the themes it
// inherits from (depth first, each theme once), then in "default". Nothing when none has one.
std::optional<std::string> FindThemeCursor(const CursorSettings& settings,
                                           const std::vector<std::string>& names);

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels; // premultiplied ARGB, row by row
};

// The first image of the nominal size nearest to `size` in a cursor file (the first frame of an
// animated one). Nothing when the file cannot be read or is malformed.
std::optional<CursorImage> ReadCursorImage(const std::string& path, int size);

} // namespace wl
