// maze-dump SEED ACTION...: seeds the random source with SEED, applies each action in order to the
// one board and prints the board after each, with the number of draws since seeding.
//   gen:I:WxH   Resize(W + 1, H + 1), then Generate(I)
//   solve       Solve from (1, 1) to the bottom-right cell without a window, as "Solve" does
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/maze.h"
#include "model/random.h"

namespace {

constexpr int kBadArguments = 2;

enum class cActionKind {
    kGenerate,
    kSolve,
};

struct cAction {
    std::string text;
    cActionKind kind = cActionKind::kGenerate;
    std::uint32_t index = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A whole decimal number; no sign, no spaces, no overflow.
std::optional<std::uint32_t> ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "I:WxH" after "gen:".
std::optional<cAction> ParseGenerate(std::string_view rest) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view size = rest.substr(colon + 1);
    const std::size_t times = size.find('x');
    if (times == std::string_view::npos) {
        return std::nullopt;
    }
    const auto index = ParseNumber(rest.substr(0, colon));
    const auto width = ParseNumber(size.substr(0, times));
    const auto height = ParseNumber(size.substr(times + 1));
    if (!index || !width || !height || *index >= cMaze::kAlgorithmCount) {
        return std::nullopt;
    }
    cAction action;
    action.kind = cActionKind::kGenerate;
    action.index = *index;
    action.width = *width;
    action.height = *height;
    return action;
}

std::optional<cAction> ParseAction(std::string_view text) {
    constexpr std::string_view kGeneratePrefix = "gen:";
    std::optional<cAction> action;
    if (text.starts_with(kGeneratePrefix)) {
        action = ParseGenerate(text.substr(kGeneratePrefix.size()));
    }
    if (text == "solve") {
        action = cAction{};
        action->kind = cActionKind::kSolve;
    }

    if (action) {
        action->text = std::string(text);
    }
    return action;
}

// The playable cells row by row, then the draws so far.
void PrintBoard(const cAction& action, const cMaze& maze) {
    std::string out = "# " + action.text + "\n";
    for (std::uint32_t y = 1; y < maze.rowCount; ++y) {
        for (std::uint32_t x = 1; x < maze.columnCount; ++x) {
            if (x > 1) {
                out += ' ';
            }
            out += std::to_string(maze.columns[x][y].flags);
        }
        out += '\n';
    }
    out += "draws " + std::to_string(RandomDrawCount()) + "\n";
    std::fputs(out.c_str(), stdout);
}

// The message for a refused action, or nothing when it was applied.
std::optional<std::string> RunAction(const cAction& action, cMaze& maze) {
    switch (action.kind) {
    case cActionKind::kGenerate:
        // W + 1 and H + 1 wrap to 0 for the largest numbers, which Resize refuses as well.
        if (maze.Resize(action.width + 1, action.height + 1) != 1) {
            return "size refused: " + action.text;
        }
        if (!maze.Generate(static_cast<int>(action.index))) {
            return "generator refused: " + action.text;
        }
        return std::nullopt;
    case cActionKind::kSolve:
        // The result is not looked at, as by the window: a refused or stuck walk leaves its marks.
        maze.Solve(1, 1, maze.columnCount - 1, maze.rowCount - 1, nullptr);
        return std::nullopt;
    }
    return "unknown action: " + action.text;
}

int Run(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: maze-dump SEED ACTION... (ACTION: gen:I:WxH or solve)\n", stderr);
        return kBadArguments;
    }
    const auto seed = ParseNumber(argv[1]);
    if (!seed) {
        std::fprintf(stderr, "maze-dump: bad seed: %s\n", argv[1]);
        return kBadArguments;
    }
    std::vector<cAction> actions;
    for (int i = 2; i < argc; ++i) {
        auto action = ParseAction(argv[i]);
        if (!action) {
            std::fprintf(stderr, "maze-dump: bad action: %s\n", argv[i]);
            return kBadArguments;
        }
        actions.push_back(std::move(*action));
    }

    SeedRandomWith(*seed);
    for (const cAction& action : actions) {
        if (const auto refusal = RunAction(action, theMaze)) {
            std::fflush(stdout);
            std::fprintf(stderr, "maze-dump: %s\n", refusal->c_str());
            return kBadArguments;
        }
        PrintBoard(action, theMaze);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "maze-dump: %s\n", error.what());
        return 1;
    }
}
