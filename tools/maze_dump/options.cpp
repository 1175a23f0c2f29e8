/*
 * Turns the command-line arguments into a cDumpOptions, or into one line of text saying why they
 * are refused, and builds the help text. Options are read in a first pass that sets the other
 * arguments aside, so options may stand before, between or after the seed and the actions. Seed
 * and actions are parsed after that, then the output format is settled, and last the limits are
 * checked against the complete set. Helpers report a refusal by returning an empty optional or a
 * message, and the first refusal ends the reading.
 */
#include "tools/maze_dump/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "generators/edge.h"
#include "model/cell.h"
#include "model/position.h"

namespace {

// Names and aliases must be lower case, because ParseAlgorithm lowers the user's text before
// comparing. An entry without a second name repeats its name as the alias, which DumpHelp uses to
// print it once.
struct cAlgorithmName {
    int index;
    std::string_view name;
    std::string_view alias;
    std::string_view description;
};

// The table's order, as in the Create Maze dialog.
constexpr std::array<cAlgorithmName, 5> kAlgorithms{{
    {0, "binary", "binary", "binary tree"},
    {1, "subdivision", "subdivision", "recursive subdivision"},
    {2, "dfs", "depth-first", "randomised depth-first search"},
    {3, "prim", "prim", "Prim's algorithm"},
    {4, "kruskal", "kruskal", "Kruskal's algorithm"},
}};

// The refusal for --cell-mm and the help text spell this range out as 0.05 to 100, so a change
// here needs both changed too.
constexpr double kSmallestMillimetres = 0.05;
constexpr double kLargestMillimetres = 100.0;

using cResult = std::variant<cDumpOptions, std::string>;

// Appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) for a literal +
// std::string chain.
std::string Quoted(std::string_view text) {
    std::string out = "'";
    out += text;
    out += '\'';
    return out;
}

// A whole decimal number; no sign, no spaces, no overflow.
std::optional<std::uint32_t> ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // An empty text is refused by its own test. "12x" is refused because reading stops at the x
    // before the end, and 4294967296 because it sets the out-of-range error.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseAlgorithm(std::string_view text) {
    // A text that is a number is settled here: 7 is refused and not looked up as a name. The
    // number serves as the index directly, so the table has to stay in index order from 0.
    if (const auto number = ParseNumber(text)) {
        return *number < kAlgorithms.size() ? std::optional<int>(static_cast<int>(*number))
                                            : std::nullopt;
    }
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters: tolower is undefined for the negative values that a
        // plain char can hold in non-ASCII text.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const cAlgorithmName& a : kAlgorithms) {
        if (lower == a.name || lower == a.alias) {
            return a.index;
        }
    }
    return std::nullopt;
}

std::string SideRange() {
    return "a whole number from 1 to " + std::to_string(kLargestSide);
}

// "ALGORITHM:WxH" after "gen:".
std::variant<cDumpAction, std::string> ParseGenerate(std::string_view text, std::string_view rest) {
    const std::size_t colon = rest.find(':');
    // A missing colon passes its npos on to times, so one test covers both separators. For
    // "3:22x10" colon is 1 and times is 4, which gives "22" for the width and "10" for the height.
    // Searching from the colon ignores an x in the algorithm part.
    const std::size_t times = colon == std::string_view::npos ? colon : rest.find('x', colon);
    if (times == std::string_view::npos) {
        return "action " + Quoted(text) + " is not gen:ALGORITHM:WxH (for example gen:3:22x10)";
    }
    const auto algorithm = ParseAlgorithm(rest.substr(0, colon));
    if (!algorithm) {
        return "algorithm " + Quoted(rest.substr(0, colon)) + " in " + Quoted(text) +
               " is none of 0 to 4 or binary, subdivision, dfs, prim, kruskal";
    }
    cDumpAction action;
    action.text = std::string(text);
    action.algorithm = *algorithm;
    // Each text is paired with the field it fills, so both sides go through one check. Width comes
    // first and is the one named when both are bad.
    const std::array<std::pair<std::string_view, std::uint32_t*>, 2> sides{{
        {rest.substr(colon + 1, times - colon - 1), &action.width},
        {rest.substr(times + 1), &action.height},
    }};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const auto value = ParseNumber(sides[i].first);
        if (!value || *value < 1 || *value > kLargestSide) {
            return std::string(i == 0 ? "width " : "height ") + Quoted(sides[i].first) + " in " +
                   Quoted(text) + " is not " + SideRange();
        }
        *sides[i].second = *value;
    }
    return action;
}

std::variant<cDumpAction, std::string> ParseAction(std::string_view text) {
    constexpr std::string_view kGeneratePrefix = "gen:";
    // Once the prefix matches, the refusal comes from ParseGenerate, which can name the part that
    // is wrong. Matching is case-sensitive here, unlike for algorithm names.
    if (text.starts_with(kGeneratePrefix)) {
        return ParseGenerate(text, text.substr(kGeneratePrefix.size()));
    }
    if (text == "solve") {
        cDumpAction action;
        action.text = std::string(text);
        action.kind = cDumpActionKind::kSolve;
        return action;
    }
    return "action " + Quoted(text) + " is neither gen:ALGORITHM:WxH nor solve";
}

std::optional<double> ParseMillimetres(std::string_view text) {
    // strtod reads up to a terminating null, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The end test refuses trailing text such as "10mm". isfinite is needed for "nan", which
    // strtod accepts and which would pass both range comparisons, since every comparison with it
    // is false.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) ||
        value < kSmallestMillimetres || value > kLargestMillimetres) {
        return std::nullopt;
    }
    return value;
}

// The worst case of what the actions keep at once: the largest board with its generator's
// working sets and printed text, plus what the depth-first generator keeps from every run (its
// trail is never emptied) and the solver's backtrack stack.
std::uint64_t WorstCaseBytes(const cDumpOptions& options) {
    // kept adds up over all actions, while largest is the peak of a single one. The size variables
    // live outside the loop because a solve works on the board of the last gen before it; with no
    // gen yet they are 0.
    std::uint64_t kept = 0;
    std::uint64_t largest = 0;
    std::uint64_t cells = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    for (const cDumpAction& action : options.actions) {
        std::uint64_t now = 0;
        if (action.kind == cDumpActionKind::kGenerate) {
            width = action.width;
            height = action.height;
            // The border column and row are stored too, so a 22 x 10 maze takes 23 * 11 = 253
            // cells. The 64-bit type keeps the products below from wrapping at 32 bits.
            cells = (width + 1) * (height + 1);
            if (action.algorithm == 2) {
                // This goes into kept, not now: two runs at 1000 x 1000 count 2,000,000 positions,
                // even if a smaller board follows.
                kept += width * height * sizeof(cPosition);
            } else if (action.algorithm == 3) {
                now = cells * (1 + sizeof(std::uint32_t) + 1);
            } else if (action.algorithm == 4) {
                // Allows two edges for each stored cell, which covers a grid, where a cell shares
                // each of its up to four sides with a neighbour.
                now = 2 * cells * (sizeof(cEdge) + sizeof(std::uint32_t) + 1) +
                      cells * (2 * sizeof(std::uint32_t) + sizeof(void*));
            }
        } else {
            now = width * height * sizeof(cPosition);
        }
        // One number of up to two digits and a space per cell, or three box-drawing characters
        // of three bytes for every cell and wall.
        const std::uint64_t text = options.boardFormat == cBoardFormat::kBoxes
                                       ? (2 * height + 1) * (4 * width + 2) * 3
                                       : cells * 3;
        largest = std::max(largest, cells * (sizeof(cCell) + 2 * sizeof(void*)) + now + text);
    }
    return largest + kept;
}

std::optional<std::string> CheckLimits(const cDumpOptions& options) {
    const bool picture = !options.pngFile.empty() || !options.svgFile.empty();
    const cDumpAction* lastGenerate = nullptr;
    for (const cDumpAction& action : options.actions) {
        if (action.kind == cDumpActionKind::kGenerate) {
            // The last gen fixes the size of the picture, since a later solve only marks cells.
            // The pointer refers into options.actions, which does not change during the check.
            lastGenerate = &action;
        }
    }
    if (picture && lastGenerate == nullptr) {
        return std::string("a picture needs a maze: give a gen action before --png or --svg");
    }
    if (!options.pngFile.empty() && !PngAvailable()) {
        return std::string("--png is not available in this build, which has no PNG library");
    }
    if (!options.pngFile.empty()) {
        const std::int64_t s = options.cellPixels;
        const std::int64_t side = std::max(lastGenerate->width, lastGenerate->height);
        // The extra pixel closes the last wall line. With the limit of 16384, a side of 1000 cells
        // at 20 pixels needs 20001 and is refused; the advice is 16383 / 1000 = 16, which needs
        // 16001. The division is sound because ParseGenerate refuses a side of 0.
        if (side * s + 1 > kLargestPicture) {
            return "a " + std::to_string(lastGenerate->width) + " x " +
                   std::to_string(lastGenerate->height) + " maze at " + std::to_string(s) +
                   "-pixel cells is over " + std::to_string(kLargestPicture) +
                   " pixels a side: --cell " + std::to_string((kLargestPicture - 1) / side) +
                   " or less";
        }
    }
    const std::uint64_t bytes = WorstCaseBytes(options);
    if (bytes > kMemoryBudget) {
        return "these actions could need up to " + std::to_string(bytes >> 20) +
               " MB (the depth-first generator keeps its trail from every run), over the " +
               std::to_string(kMemoryBudget >> 20) + " MB allowed: fewer or smaller mazes";
    }
    return std::nullopt;
}

// The value of an option that takes one, from "--name VALUE" or "--name=VALUE".
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i, std::string_view name) {
    const std::string_view arg = args[i];
    // The character after the name must be '=', so a longer option that merely begins with the
    // same name does not match. "--png=" yields an empty value rather than none, and the caller
    // has to test for that.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    if (arg != name || i + 1 >= args.size()) {
        return std::nullopt;
    }
    // Moves the caller's index onto the value, so its loop does not read the value again as an
    // argument. The value is taken as it stands, even when it begins with a dash.
    return args[++i];
}

} // namespace

cResult ReadDumpArguments(const std::vector<std::string_view>& args) {
    cDumpOptions options;
    std::vector<std::string_view> positional;
    std::optional<cBoardFormat> chosenFormat;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help ends the reading at once: later arguments are not looked at, and a bad seed or
        // action before it does not matter because those are parsed after this loop. A refused
        // option before it still wins.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        }
        // Everything with a leading dash is treated as an option, so a seed of -5 is refused as an
        // unknown option and not as a bad seed.
        if (!arg.starts_with("-")) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--text" || arg == "--ascii") {
            const cBoardFormat format =
                arg == "--text" ? cBoardFormat::kText : cBoardFormat::kBoxes;
            // Repeating the same format is accepted; only two different ones are refused. The
            // choice stays unset otherwise, so that the default can depend on whether a picture is
            // asked for.
            if (chosenFormat && *chosenFormat != format) {
                return std::string("--text and --ascii cannot both be given: choose one");
            }
            chosenFormat = format;
            continue;
        }
        // Without an '=' the whole argument is the name. "--text=1" matched neither format above
        // and ends as an unknown option.
        const auto name = arg.substr(0, arg.find('='));
        if (name == "--png" || name == "--svg") {
            const auto file = OptionValue(args, i, name);
            if (!file || file->empty()) {
                return std::string(name) + " needs a FILE to write";
            }
            (name == "--png" ? options.pngFile : options.svgFile) = std::string(*file);
        } else if (name == "--cell") {
            const auto value = OptionValue(args, i, name);
            const auto pixels = value ? ParseNumber(*value) : std::nullopt;
            // The limit itself is excluded because even a one-cell board needs one pixel more than
            // its cell size. A missing value arrives here as no number and is refused with empty
            // quotes.
            if (!pixels || *pixels < 1 || *pixels >= kLargestPicture) {
                return "--cell " + Quoted(value.value_or("")) +
                       " is not a whole number of pixels from 1 to " +
                       std::to_string(kLargestPicture - 1);
            }
            options.cellPixels = *pixels;
        } else if (name == "--cell-mm") {
            const auto value = OptionValue(args, i, name);
            const auto millimetres = value ? ParseMillimetres(*value) : std::nullopt;
            if (!millimetres) {
                return "--cell-mm " + Quoted(value.value_or("")) +
                       " is not a number of millimetres from 0.05 to 100";
            }
            options.cellMillimetres = *millimetres;
        } else {
            return "unknown option " + Quoted(arg) + " (see maze-dump --help)";
        }
    }

    // Reached only when all options were accepted, so a bad option is reported before a missing or
    // bad seed.
    if (positional.empty()) {
        return std::string("no SEED given: usage: maze-dump [OPTION]... SEED ACTION... "
                           "(see maze-dump --help)");
    }
    const auto seed = ParseNumber(positional[0]);
    if (!seed) {
        return "seed " + Quoted(positional[0]) + " is not a whole number from 0 to 4294967295";
    }
    options.seed = *seed;
    if (positional.size() < 2) {
        return std::string("no ACTION given: at least one of gen:ALGORITHM:WxH or solve");
    }
    // Entry 0 is the seed. Actions keep the order given, since each one works on the board the
    // previous one left.
    for (std::size_t i = 1; i < positional.size(); ++i) {
        auto action = ParseAction(positional[i]);
        if (auto* refusal = std::get_if<std::string>(&action)) {
            // The move is spelled out because returning through the pointer would otherwise copy
            // the text.
            return std::move(*refusal);
        }
        options.actions.push_back(std::move(std::get<cDumpAction>(action)));
    }

    // Text is the default only when no picture is asked for.
    const bool picture = !options.pngFile.empty() || !options.svgFile.empty();
    options.boardFormat =
        chosenFormat.value_or(picture ? cBoardFormat::kNone : cBoardFormat::kText);
    // This has to come last: the memory estimate depends on the chosen format and on every action.
    if (const auto refusal = CheckLimits(options)) {
        return *refusal;
    }
    return options;
}

std::string DumpHelp() {
    std::string algorithms;
    for (const cAlgorithmName& a : kAlgorithms) {
        std::string names(a.name);
        if (a.alias != a.name) {
            names += ", " + std::string(a.alias);
        }
        // Pads the names to 18 columns so the descriptions line up. The max matters because resize
        // would cut a longer name; "dfs, depth-first" has 16 characters and gets two spaces.
        names.resize(std::max<std::size_t>(names.size(), 18), ' ');
        algorithms +=
            "  " + std::to_string(a.index) + "  " + names + std::string(a.description) + "\n";
    }
    // The limits and defaults in this text are typed in, not built from the constants, so they
    // must be kept in step by hand. Only the algorithm list comes from the table.
    return "usage: maze-dump [OPTION]... SEED ACTION...\n"
           "\n"
           "Makes the mazes Wendlow makes: seeds the random source with SEED (a whole number\n"
           "from 0 to 4294967295), applies each ACTION in order to one board, and prints the\n"
           "board after each. The same seed and actions give the same mazes as the program.\n"
           "\n"
           "Actions:\n"
           "  gen:ALGORITHM:WxH  a fresh board of W x H cells, then generate a maze on it;\n"
           "                     W and H are whole numbers from 1 to 1000\n"
           "  solve              mark the way from the top-left to the bottom-right cell, as\n"
           "                     the program's Solve does\n"
           "\n"
           "Algorithms, by number or name (gen:4:22x10 and gen:kruskal:22x10 are the same):\n" +
           algorithms +
           "\n"
           "Output:\n"
           "  --text          after each action, its numbers (the default, unless a picture\n"
           "                  is asked for)\n"
           "  --ascii         after each action, the maze drawn with box-drawing characters,\n"
           "                  the route marked with a dot and dead ends with a middle dot\n"
           "  --png FILE      the last board as a PNG picture, drawn as the program's window\n"
           "                  draws it\n"
           "  --cell N        cell size of the PNG picture in pixels (default 20, as in the\n"
           "                  window); no picture may be over 16384 pixels a side\n"
           "  --svg FILE      the last board as an SVG 1.1 drawing for print: one path for\n"
           "                  the walls, a circle for each dot\n"
           "  --cell-mm MM    cell size of the SVG drawing in millimetres, 0.05 to 100\n"
           "                  (default: the largest up to 10 that fits an A4 page with\n"
           "                  10 mm margins, either way round)\n"
           "  -h, --help      this text\n"
           "\n"
           "The numbers of --text: a line \"# ACTION\", then one line per row of cells, top to\n"
           "bottom, one number per cell, left to right; each number is the sum of\n"
           "   1  east wall      2  south wall      4  west wall      8  north wall\n"
           "  16  visited by the solver (with 32 clear: a cell of the route)\n"
           "  32  a dead end the solver tried\n"
           "and last a line \"draws N\": the random numbers drawn since seeding.\n"
           "\n"
           "A picture is written to a temporary file beside FILE and renamed to FILE once it\n"
           "is complete: a run that fails leaves FILE as it was. --png and --svg must name\n"
           "two different files.\n"
           "\n"
           "Exit status: 0 done; 2 the command line is refused, before anything is made or\n"
           "opened; 1 an output could not be made or written (a picture, standard output, or\n"
           "the memory for a board or a picture). Each failure is one line on standard error.\n";
}
