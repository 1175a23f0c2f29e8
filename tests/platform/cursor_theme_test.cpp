// The arrow from the user's cursor theme: where the settings come from, how themes and their
// inherited themes are searched, and which image of a cursor file is taken, on small theme trees
// and cursor files written here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/platform/engine/cursor_theme.h"
#include "ui/platform/engine/resource_string.h"

namespace fs = std::filesystem;

namespace {

// One image to be written by CursorFile. The nominal size is what a reader selects by and need not
// equal the real width or height.
struct FileImage {
    std::uint32_t nominal;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t hotX;
    std::uint32_t hotY;
    std::uint32_t fill; // every pixel
};

// Appends the value with its lowest byte first, whatever the host's byte order: 24 becomes 18 00
// 00 00 in hex.
void Word(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((value >> shift) & 0xff);
    }
}

// A cursor file: the header, one table entry per image, then the images in that order.
std::string CursorFile(const std::vector<FileImage>& images) {
    std::string bytes;
    Word(bytes, 0x72756358);
    Word(bytes, 16);
    Word(bytes, 0x10000);
    Word(bytes, static_cast<std::uint32_t>(images.size()));
    // Images follow the 16-byte header and the 12-byte table entries, so the first starts at 28 in
    // a file with one image and at 76 in a file with four.
    std::uint32_t position = 16 + 12 * static_cast<std::uint32_t>(images.size());
    for (const FileImage& image : images) {
        Word(bytes, 0xfffd0002);
        Word(bytes, image.nominal);
        Word(bytes, position);
        // Each image takes nine header words, 36 bytes, and four bytes per pixel: 52 bytes for a 2
        // x 2 image.
        position += 36 + 4 * image.width * image.height;
    }
    for (const FileImage& image : images) {
        // Type and nominal size repeat the table entry; RefuseMalformedFiles has a case where the
        // two sizes disagree.
        for (const std::uint32_t word : {36u, 0xfffd0002u, image.nominal, 1u, image.width,
                                         image.height, image.hotX, image.hotY, 0u}) {
            Word(bytes, word);
        }
        for (std::uint32_t i = 0; i < image.width * image.height; ++i) {
            Word(bytes, image.fill);
        }
    }
    return bytes;
}

class CursorThemes : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(WENDLOW_TEST_ARTIFACTS) / "cursor_themes" / test->name();
        // The directory is emptied before the test and not after it, so files of an earlier run
        // cannot satisfy a search, while those of the last run stay for inspection.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void Write(const fs::path& relative, const std::string& content) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(root / relative, std::ios::binary) << content;
    }
    // A cursor whose only image is `nominal` pixels square, filled with `fill`.
    void Cursor(const std::string& relative, std::uint32_t nominal, std::uint32_t fill = 1) {
        // The stored picture is 2 x 2 and `nominal` is only its recorded size; the tests that use
        // this helper compare paths, not pixels.
        Write(relative, CursorFile({{nominal, 2, 2, 0, 0, fill}}));
    }
    std::string At(const std::string& relative) const { return (root / relative).string(); }
    // The directories are given relative to the test's root and keep their order, which is the
    // search order.
    wl::CursorSettings Settings(const std::string& theme, std::vector<std::string> dirs) const {
        wl::CursorSettings settings{theme, 24, {}};
        for (const auto& dir : dirs) {
            settings.paths.push_back(At(dir));
        }
        return settings;
    }

    fs::path root;
};

struct SettingsCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* resources;
    std::string theme;
    int size;
    std::vector<std::string> paths;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class CursorSettingsFrom : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(CursorSettingsFrom, TakeTheEnvironmentThenTheResourcesThenTheDefaults) {
    const SettingsCase& c = GetParam();
    const auto environment = [&c](const char* name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        return found != c.environment.end() ? std::optional<std::string>(found->second)
                                            : std::nullopt;
    };
    // The last two arguments are the screen's size, which matters when neither a cursor size nor a
    // dpi is given; the 16 expected then equals 768 / 48.
    const wl::CursorSettings settings = wl::CursorSettingsFrom(environment, c.resources, 1024, 768);
    EXPECT_EQ(settings.theme, c.theme);
    EXPECT_EQ(settings.size, c.size);
    EXPECT_EQ(settings.paths, c.paths);
}

// The home directory's icons come before the system's; with HOME unset that entry is left out, as
// the noHome case shows.
const std::vector<std::string> kHomePaths{"/home/u/.icons", "/usr/share/icons",
                                          "/usr/share/pixmaps"};

// A size set in the environment wins over Xcursor.size, which wins over Xft.dpi. The sizes
// expected from a dpi agree with dpi x 16 / 72 rounded down: 192 gives 42 and 96 gives 21, while
// the huge value ends at 256. An empty theme name counts as unset, and a size that is no number
// passes the choice on to the next source. In XCURSOR_PATH the empty part of "/a::/b" is dropped
// and a leading "~" becomes HOME.
INSTANTIATE_TEST_SUITE_P(
    Sources, CursorSettingsFrom,
    ::testing::Values(
        SettingsCase{"nothingSet", {{"HOME", "/home/u"}}, "", "default", 16, kHomePaths},
        SettingsCase{"noHome", {}, "", "default", 16, {"/usr/share/icons", "/usr/share/pixmaps"}},
        SettingsCase{"resources",
                     {{"HOME", "/home/u"}},
                     "Xcursor.theme:\tDMZ\nXcursor.size:\t32\nXft.dpi:\t192\n",
                     "DMZ",
                     32,
                     kHomePaths},
        SettingsCase{
            "dpiGivesTheSize", {{"HOME", "/home/u"}}, "Xft.dpi:\t192\n", "default", 42, kHomePaths},
        SettingsCase{"environmentFirst",
                     {{"XCURSOR_THEME", "Env"}, {"XCURSOR_SIZE", "48"}, {"XCURSOR_PATH", "/a::/b"}},
                     "Xcursor.theme: Res\nXcursor.size: 32\n",
                     "Env",
                     48,
                     {"/a", "/b"}},
        SettingsCase{"emptyThemeIsUnset",
                     {{"XCURSOR_THEME", ""}, {"XCURSOR_PATH", "~/x:/y"}, {"HOME", "/h"}},
                     "",
                     "default",
                     16,
                     {"/h/x", "/y"}},
        SettingsCase{"badSizeFallsThrough",
                     {{"XCURSOR_SIZE", "big"}, {"XCURSOR_PATH", "/p"}},
                     "Xft.dpi: 96\n",
                     "default",
                     21,
                     {"/p"}},
        SettingsCase{"hugeDpiStaysBounded",
                     {{"XCURSOR_PATH", "/p"}},
                     "Xft.dpi: 99999999999999999999\n",
                     "default",
                     256,
                     {"/p"}}));

TEST(ResourceValue, IsTheLastExactNameTrimmed) {
    EXPECT_EQ(wl::ResourceValue("Xcursor.theme:\t A b \nXcursor.theme: C\n", "Xcursor.theme"), "C");
    EXPECT_EQ(wl::ResourceValue(" Xcursor.size : 32", "Xcursor.size"), "32");
    // None of these lines is an entry for the name: a wildcard, a longer name, and the right name
    // without a colon.
    EXPECT_EQ(wl::ResourceValue("*size: 32\nXcursor.sizes: 8\nXcursor.size\n", "Xcursor.size"),
              std::nullopt);
    // An entry with nothing after the colon is found and empty, which differs from not being
    // found.
    EXPECT_EQ(wl::ResourceValue("Xcursor.size:\n", "Xcursor.size"), "");
}

TEST_F(CursorThemes, SearchTheThemeThenItsParentsDepthFirstThenDefault) {
    // The index file exists only in the second directory, so the search for it must not stop at
    // the first. The blanks around "=" and after the comma are not part of the names.
    Write("b/Child/index.theme", "[Icon Theme]\nName=Child\nInherits = Left, Right\n");
    Write("a/Left/index.theme", "[Icon Theme]\nInherits=Deep\n");
    Cursor("a/Deep/cursors/left_ptr", 24);
    Cursor("a/Right/cursors/left_ptr", 24);
    Cursor("a/default/cursors/default", 24);
    const auto settings = Settings("Child", {"a", "b"});
    // "default" anywhere in the search (here only in the default theme) beats "left_ptr".
    EXPECT_EQ(wl::FindThemeCursor(settings, {"default", "left_ptr"}),
              At("a/default/cursors/default"));
    // The order is Child, Left, Deep, Right: Left's parent is visited before Child's second
    // parent, so Deep wins over Right.
    EXPECT_EQ(wl::FindThemeCursor(settings, {"left_ptr"}), At("a/Deep/cursors/left_ptr"));
    // The first directory that has the theme's file wins.
    Cursor("b/Child/cursors/left_ptr", 24);
    // Both directories now hold the file for Child, and "a" is listed before "b" in the settings.
    Cursor("a/Child/cursors/left_ptr", 24);
    EXPECT_EQ(wl::FindThemeCursor(settings, {"left_ptr"}), At("a/Child/cursors/left_ptr"));
}

TEST_F(CursorThemes, EndOnInheritanceLoopsAndMissingCursors) {
    Write("a/One/index.theme", "Inherits=Two\n");
    // Two names both One and itself, so a search that did not remember visited themes would never
    // end. The semicolon separates names as the comma does, and no section heading is needed.
    Write("a/Two/index.theme", "Inherits=One;Two\n");
    fs::create_directories(root / "a/One/cursors/default"); // a directory, not a file
    EXPECT_EQ(wl::FindThemeCursor(Settings("One", {"a"}), {"default", "left_ptr"}), std::nullopt);
    EXPECT_EQ(wl::FindThemeCursor(Settings("One", {}), {"default"}), std::nullopt);
    // The same loop must still lead to a cursor that exists, so ending the search may not mean
    // skipping inherited themes.
    Cursor("a/Two/cursors/left_ptr", 24);
    EXPECT_EQ(wl::FindThemeCursor(Settings("One", {"a"}), {"default", "left_ptr"}),
              At("a/Two/cursors/left_ptr"));
}

// Only regular files are read, and of an index.theme only its first 64 KB: the Inherits line
// is looked for there.
TEST_F(CursorThemes, ReadOnlyRegularFilesAndABoundedIndex) {
    Cursor("a/Parent/cursors/default", 24);
    // 64 KB is 65536 bytes. Here the Inherits line ends at byte 65017 and is seen; in Far it
    // starts after 70000 and is not.
    Write("a/Near/index.theme", std::string(65000, '#') + "\nInherits=Parent\n");
    Write("a/Far/index.theme", std::string(70000, '#') + "\nInherits=Parent\n");
    EXPECT_EQ(wl::FindThemeCursor(Settings("Near", {"a"}), {"default"}),
              At("a/Parent/cursors/default"));
    EXPECT_EQ(wl::FindThemeCursor(Settings("Far", {"a"}), {"default"}), std::nullopt);
    fs::create_directories(root / "a/Device/cursors");
    // The link leads to a device that yields zeros without end, so a reader that did not check the
    // file type first could go on reading it. The index below is linked in the same way.
    fs::create_symlink("/dev/zero", root / "a/Device/cursors/default");
    fs::create_symlink("/dev/zero", root / "a/Device/index.theme");
    EXPECT_EQ(wl::FindThemeCursor(Settings("Device", {"a"}), {"default"}), std::nullopt);
    EXPECT_EQ(wl::ReadCursorImage(At("a/Device/cursors/default"), 24), std::nullopt);
}

TEST_F(CursorThemes, ReadTheFirstImageOfTheNearestSize) {
    Write("arrow", CursorFile({{32, 3, 2, 2, 1, 0xff000001},
                               {24, 2, 2, 1, 1, 0xff000002},
                               {16, 1, 1, 0, 0, 0xff000003},
                               {24, 2, 2, 0, 0, 0xff000004}}));
    // The smallest distance wins, and on a tie the image that stands first in the file. 27 is 3
    // from 24 and 5 from 32, so it takes 24; 28 is 4 from both and takes 32, which comes first. 20
    // is 4 from 24 and from 16 and takes 24, while 19 is nearer to 16. Of the two images of size
    // 24 the first is used, and 0 and 500 simply end at the smallest and the largest.
    const std::vector<std::pair<int, std::uint32_t>> wantedToFill{
        {24, 0xff000002}, {27, 0xff000002}, {28, 0xff000001}, {20, 0xff000002},
        {19, 0xff000003}, {0, 0xff000003},  {500, 0xff000001}};
    for (const auto& [wanted, fill] : wantedToFill) {
        const auto image = wl::ReadCursorImage(At("arrow"), wanted);
        ASSERT_TRUE(image.has_value()) << wanted;
        EXPECT_EQ(image->pixels, std::vector<std::uint32_t>(
                                     static_cast<std::size_t>(image->width * image->height), fill))
            << wanted;
    }
    const auto image = wl::ReadCursorImage(At("arrow"), 32);
    ASSERT_TRUE(image.has_value());
    // Width and height are the image's real ones, not the nominal 32 it was chosen by.
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->hotX, 2);
    EXPECT_EQ(image->hotY, 1);
}

TEST_F(CursorThemes, RefuseMalformedFiles) {
    const std::string good = CursorFile({{24, 2, 2, 1, 1, 7}});
    // Returns a copy of the good file with one word replaced, so each case built with it breaks a
    // single field. Offset 12 is the number of table entries and 24 the image's position in the
    // only entry. The good file is 80 bytes long: 28 before the image, 36 of image header and 16
    // of pixels.
    const auto with = [&good](std::size_t offset, std::uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
        }
        return bytes;
    };
    // The image's header starts at 28: header size, type, size, version, width, height, hot spot.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"badMagic", with(0, 0x72756359)},
        {"tableTooLong", with(12, 0x10001)},
        {"tablePastTheEnd", with(12, 0x1000)},
        {"imageOutsideTheFile", with(24, 4096)},
        {"imageSizeDiffersFromTable", with(36, 32)},
        {"badVersion", with(40, 2)},
        {"zeroWidth", with(44, 0)},
        {"sideOverTheLimit", with(44, 0x8000)},
        {"pixelsPastTheEnd", with(48, 0x7fff)},
        {"hotSpotOutside", with(52, 2)},
        {"truncatedPixels", good.substr(0, good.size() - 1)},
        {"noImages", CursorFile({})},
        // Well formed, but wider than any size the reader asks for could need.
        {"largerThanAnyCursor", CursorFile({{24, 2 * wl::kLargestCursorSize + 1, 1, 0, 0, 7}})}};
    // Exactly twice kLargestCursorSize is still read; the last case above is one pixel wider and
    // is refused.
    Write("largest", CursorFile({{24, 2 * wl::kLargestCursorSize, 1, 0, 0, 7}}));
    EXPECT_TRUE(wl::ReadCursorImage(At("largest"), 24).has_value());
    // The unchanged file must be readable, or the refusals below would prove nothing. The comma
    // operator makes sure it is written before it is read.
    ASSERT_TRUE(wl::ReadCursorImage((Write("good", good), At("good")), 24).has_value());
    for (const auto& [name, bytes] : cases) {
        Write(name, bytes);
        EXPECT_EQ(wl::ReadCursorImage(At(name), 24), std::nullopt) << name;
    }
    EXPECT_EQ(wl::ReadCursorImage(At("missing"), 24), std::nullopt);
}

} // namespace
