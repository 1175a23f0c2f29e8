// What maze-dump was asked to do: its command line read and checked against every limit before
// anything large is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

constexpr std::uint32_t kLargestSide = 1000;
constexpr std::int64_t kLargestPicture = 16384;
constexpr std::uint32_t kWindowCellPixels = 20;
// The most the actions may need, counting the worst case of each.
constexpr std::uint64_t kMemoryBudget = 256ull << 20;

enum class cDumpActionKind {
    kGenerate,
    kSolve,
};

struct cDumpAction {
    std::string text;
    cDumpActionKind kind = cDumpActionKind::kGenerate;
    int algorithm = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

enum class cBoardFormat {
    kNone,
    kText,
    kBoxes,
};

struct cDumpOptions {
    bool help = false;
    std::uint32_t seed = 0;
    std::vector<cDumpAction> actions;
    cBoardFormat boardFormat = cBoardFormat::kText;
    std::string pngFile;
    std::string svgFile;
    std::uint32_t cellPixels = kWindowCellPixels;
    // Unset: the largest cell that fits an A4 page.
    std::optional<double> cellMillimetres;
};

// The options, or the one line that says what was wrong and what is allowed.
std::variant<cDumpOptions, std::string>
ReadDumpArguments(const std::vector<std::string_view>& args);

// The text of --help.
std::string DumpHelp();

// Set by the build: false where the tool is built without a PNG library.
bool PngAvailable();
