#include "ui/platform/engine/cursor_theme.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "ui/platform/engine/resource_string.h"

namespace wl {

namespace {

constexpr const char* kDefaultTheme = "default";
constexpr const char* kDefaultPath = "~/.icons:/usr/share/icons:/usr/share/pixmaps";
// Themes inherit in chains of a few; a longer one is a loop through differently spelled names.
constexpr int kInheritDepth = 16;
// An index.theme is a few hundred bytes; the Inherits line is looked for in this much of it.
constexpr std::size_t kIndexLimit = 65536;

// A whole non-negative number at the start of `text` (after blanks), as atoi reads it, kept in a
// range where sizes computed from it cannot overflow; 0 when there is none.
int LeadingNumber(const std::string& text) {
    const char* start = text.c_str();
    char* stop = nullptr;
    const long value = std::strtol(start, &stop, 10);
    return stop == start ? 0 : static_cast<int>(std::clamp(value, 0L, 65536L));
}

std::vector<std::string> SplitPath(const std::string& path, const EnvironmentReader& environment) {
    std::vector<std::string> directories;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find(':', begin);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string directory = path.substr(begin, end - begin);
        begin = end + 1;
        if (directory == "~" || directory.rfind("~/", 0) == 0) {
            const auto home = environment("HOME");
            if (!home) {
                continue;
            }
            directory = *home + directory.substr(1);
        }
        if (!directory.empty()) {
            directories.push_back(std::move(directory));
        }
    }
    return directories;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file only when it is a regular one. The environment names these paths: a pipe there would
// block an open for good, and a device would never end, so the open does not wait and the kind
// is checked on what was opened.
File OpenRegular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return File(nullptr, &std::fclose);
    }
    struct stat info {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        file = ::fdopen(fd, "rb");
    }
    if (file == nullptr) {
        ::close(fd);
    }
    return File(file, &std::fclose);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The themes an index.theme's Inherits line names; nothing when the file or the line is missing.
// Only the first kIndexLimit bytes are read: a line past them is not looked for.
std::optional<std::vector<std::string>> InheritedThemes(const std::string& indexPath) {
    const File file = OpenRegular(indexPath);
    if (!file) {
        return std::nullopt;
    }
    std::string text(kIndexLimit, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    constexpr std::string_view kKey = "Inherits";
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end;
        std::string_view line(text.data() + begin, end - begin);
        begin = end + 1;
        if (line.substr(0, kKey.size()) != kKey) {
            continue;
        }
        line.remove_prefix(kKey.size());
        const auto equals = line.find_first_not_of(" \t");
        if (equals == std::string_view::npos || line[equals] != '=') {
            continue;
        }
        std::vector<std::string> themes;
        std::string name;
        for (const char c : line.substr(equals + 1)) {
            if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r') {
                if (!name.empty()) {
                    themes.push_back(std::move(name));
                    name.clear();
                }
            } else {
                name += c;
            }
        }
        if (!name.empty()) {
            themes.push_back(std::move(name));
        }
        return themes;
    }
    return std::nullopt;
}

std::optional<std::string> FindInTheme(const CursorSettings& settings, const std::string& theme,
                                       const std::string& name, std::set<std::string>& visited,
                                       int depth) {
    if (depth > kInheritDepth || !visited.insert(theme).second) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> inherits;
    for (const std::string& directory : settings.paths) {
        const std::string themeDirectory = directory + "/" + theme;
        std::string file = themeDirectory + "/cursors/" + name;
        if (IsFile(file)) {
            return file;
        }
        if (!inherits) {
            inherits = InheritedThemes(themeDirectory + "/index.theme");
        }
    }
    for (const std::string& parent : inherits.value_or(std::vector<std::string>{})) {
        if (auto file = FindInTheme(settings, parent, name, visited, depth + 1)) {
            return file;
        }
    }
    return std::nullopt;
}

// Cursor files are little-endian 32-bit words throughout, pixels included.
std::uint32_t Word(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool ReadWords(std::FILE* file, std::uint32_t* words, std::size_t count) {
    std::array<unsigned char, 4 * 9> bytes{};
    if (count > bytes.size() / 4 || std::fread(bytes.data(), 4, count, file) != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        words[i] = Word(&bytes[4 * i]);
    }
    return true;
}

bool Seek(std::FILE* file, std::uint32_t position) {
    return std::fseek(file, static_cast<long>(position), SEEK_SET) == 0;
}

constexpr std::uint32_t kMagic = 0x72756358; // "Xcur"
constexpr std::uint32_t kImageType = 0xfffd0002;
constexpr std::uint32_t kImageHeader = 36;
constexpr std::uint32_t kImageVersion = 1;
constexpr std::uint32_t kTocLimit = 0x10000;
// No image is read whose side is over twice the largest nominal size the reader ever asks for
// (kLargestCursorSize): 512 x 512 pixels, 2 MB while it is read. A file that only offers larger
// ones is not used; the arrow then comes from the fallback.
constexpr std::uint32_t kSideLimit = 2 * kLargestCursorSize;

} // namespace

CursorSettings CursorSettingsFrom(const EnvironmentReader& environment, std::string_view resources,
                                  int screenWidth, int screenHeight) {
    CursorSettings settings;
    auto theme = environment("XCURSOR_THEME");
    if (!theme || theme->empty()) {
        theme = ResourceValue(resources, "Xcursor.theme");
    }
    settings.theme = theme && !theme->empty() ? *theme : kDefaultTheme;

    auto size = environment("XCURSOR_SIZE");
    if (!size) {
        size = ResourceValue(resources, "Xcursor.size");
    }
    settings.size = size ? LeadingNumber(*size) : 0;
    if (settings.size == 0) {
        const auto dpi = ResourceValue(resources, "Xft.dpi");
        settings.size = dpi ? LeadingNumber(*dpi) * 16 / 72 : 0;
    }
    if (settings.size == 0) {
        settings.size = std::max(0, std::min(screenWidth, screenHeight)) / 48;
    }
    settings.size = std::min(settings.size, kLargestCursorSize);

    const auto path = environment("XCURSOR_PATH");
    settings.paths = SplitPath(path ? *path : kDefaultPath, environment);
    return settings;
}

std::optional<std::string> FindThemeCursor(const CursorSettings& settings,
                                           const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::set<std::string> visited;
        if (auto file = FindInTheme(settings, settings.theme, name, visited, 0)) {
            return file;
        }
        if (auto file = FindInTheme(settings, kDefaultTheme, name, visited, 0)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<CursorImage> ReadCursorImage(const std::string& path, int size) {
    const File file = OpenRegular(path);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long length = std::ftell(file.get());
    std::uint32_t header[4] = {};
    if (length < 16 || !Seek(file.get(), 0) || !ReadWords(file.get(), header, 4) ||
        header[0] != kMagic || header[1] < 16 || header[3] > kTocLimit) {
        return std::nullopt;
    }
    // The nearest nominal size, the first of equally near ones, and where its first image is.
    std::optional<std::uint32_t> best;
    std::uint32_t position = 0;
    const auto distance = [size](std::uint32_t nominal) {
        return std::abs(static_cast<long long>(nominal) - size);
    };
    for (std::uint32_t i = 0; i < header[3]; ++i) {
        std::uint32_t entry[3] = {};
        if (!Seek(file.get(), header[1] + 12 * i) || !ReadWords(file.get(), entry, 3)) {
            return std::nullopt;
        }
        if (entry[0] == kImageType && (!best || distance(entry[1]) < distance(*best))) {
            best = entry[1];
            position = entry[2];
        }
    }
    std::uint32_t image[9] = {};
    if (!best || !Seek(file.get(), position) || !ReadWords(file.get(), image, 9) ||
        image[0] != kImageHeader || image[1] != kImageType || image[2] != *best ||
        image[3] != kImageVersion) {
        return std::nullopt;
    }
    const std::uint32_t width = image[4];
    const std::uint32_t height = image[5];
    if (width == 0 || height == 0 || width > kSideLimit || height > kSideLimit ||
        image[6] >= width || image[7] >= height ||
        static_cast<long long>(position) + kImageHeader + 4LL * width * height > length) {
        return std::nullopt;
    }
    CursorImage cursor;
    cursor.width = static_cast<int>(width);
    cursor.height = static_cast<int>(height);
    cursor.hotX = static_cast<int>(image[6]);
    cursor.hotY = static_cast<int>(image[7]);
    cursor.pixels.resize(static_cast<std::size_t>(width) * height);
    std::vector<unsigned char> bytes(cursor.pixels.size() * 4);
    if (std::fread(bytes.data(), 4, cursor.pixels.size(), file.get()) != cursor.pixels.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < cursor.pixels.size(); ++i) {
        cursor.pixels[i] = Word(&bytes[4 * i]);
    }
    return cursor;
}

} // namespace wl
