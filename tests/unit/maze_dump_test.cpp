/*
 * Runs the maze-dump tool as a separate process and checks what a user of the command line sees:
 * the exit status, the boards and draw counts on standard output, and the messages on standard
 * error. RunTool builds a shell command, collects both outputs and returns them as a Result that
 * the tests take apart. Expected boards are either written out as text, built in this process with
 * the model library from the same seed and the same sequence of actions, or taken from a second
 * run of the tool.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "unit/maze_dump_tool.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status is the exit status, or -1 when the shell could not be
// started or did not exit normally.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool through the shell; prefix is shell code run first, such as a ulimit.
Result RunTool(const std::string& arguments, const std::string& prefix = "") {
    // popen hands back one stream only, so standard error goes to a file of its own, named by
    // process id to keep parallel test processes apart.
    const fs::path errFile =
        fs::temp_directory_path() / ("wendlow-maze-dump-" + std::to_string(getpid()));
    // The prefix has to bring its own separator, as in "ulimit -v 16000; ". The arguments are not
    // quoted: the shell splits them into words, and an empty string runs the tool with no
    // arguments.
    const std::string command =
        prefix + MazeDumpPath().string() + " " + arguments + " 2>" + errFile.string();
    Result result{-1, "", ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    std::size_t n;
    // Reads to the end of the stream before pclose; closing earlier could cut off a tool that is
    // still writing.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit status, so it has to be unpacked: a tool that
    // exits with 2 gives 2 here. The shell may report a tool killed by a signal as 128 plus the
    // signal number, which is no expected status either.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose has waited for the command, when the error output is complete.
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    fs::remove(errFile);
    return result;
}

class MazeDumpTest : public ::testing::Test {
protected:
    void SetUp() override { ExpectMazeDumpBuilt(); }
};

TEST_F(MazeDumpTest, PrintsEachBoardOfOneStreamWithTheDrawsSoFar) {
    // Depth-first 4 x 3, then binary 3 x 3 and Prim 1 x 1 on the same stream: each board row by
    // row, then the draws since the seed (13, four more, two more). The numbers are those of the
    // independent model in tests/reference/maze_reference.py.
    const Result result = RunTool("4000000000 gen:2:4x3 gen:0:3x3 gen:3:1x1");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Each number is the sum of the walls still standing: 1 east, 2 south, 4 west, 8 north. The
    // first cell, 12 = 4 + 8, is open to the east and south, and the single cell of the last board
    // keeps all four, 15.
    EXPECT_EQ(result.out, "# gen:2:4x3\n"
                          "12 11 12 11\n"
                          "4 9 6 9\n"
                          "7 6 10 3\n"
                          "draws 13\n"
                          "# gen:0:3x3\n"
                          "13 13 13\n"
                          "5 6 1\n"
                          "6 10 3\n"
                          "draws 17\n"
                          "# gen:3:1x1\n"
                          "15\n"
                          "draws 19\n");
}

TEST_F(MazeDumpTest, BoardsAreTheProgramsOwnAfterEarlierBoardsOnTheStream) {
    // The last board of a stream that went through three others, read back from the numbers
    // the tool printed, against the board the program's library builds from the same draws.
    const Result result = RunTool("4000000000 gen:2:4x3 gen:0:3x3 gen:3:1x1 gen:4:22x10 solve");
    ASSERT_EQ(result.status, 0) << result.err;
    // The solved board is the last thing printed, so the search runs from the end; the 8 added
    // below is the length of "# solve" with its newline.
    const std::size_t solved = result.out.rfind("# solve\n");
    ASSERT_NE(solved, std::string::npos) << result.out;
    std::istringstream printed(result.out.substr(solved + 8));

    cMaze maze;
    SeedRandomWith(4000000000u);
    // These three boards are built only to use up the same draws as the tool did. Seeding again,
    // leaving one out or changing their order would start the fourth board elsewhere in the
    // stream.
    for (const auto& [index, width, height] : {std::tuple{2, 4u, 3u}, {0, 3u, 3u}, {3, 1u, 1u}}) {
        ASSERT_EQ(maze.Resize(width + 1, height + 1), 1);
        ASSERT_TRUE(maze.Generate(index));
    }
    ASSERT_EQ(maze.Resize(23, 11), 1);
    ASSERT_TRUE(maze.Generate(4));
    maze.Solve(1, 1, 22, 10, nullptr);
    // Rows outside, columns inside, the order in which the tool prints; the cells themselves are
    // addressed as columns[x][y].
    for (std::uint32_t y = 1; y <= 10; ++y) {
        for (std::uint32_t x = 1; x <= 22; ++x) {
            std::uint32_t flags = 0;
            ASSERT_TRUE(printed >> flags) << "cell " << x << ", " << y;
            EXPECT_EQ(flags, maze.columns[x][y].flags) << "cell " << x << ", " << y;
        }
    }
    std::string word;
    std::uint64_t draws = 0;
    // After the 220 cell numbers the next word must be the draws line, so an extra number in the
    // output fails here.
    ASSERT_TRUE(printed >> word >> draws);
    EXPECT_EQ(word, "draws");
    EXPECT_EQ(draws, RandomDrawCount());
}

// Refusals come before anything is made: under a limit of 16 MB of address space, which a
// 1000 x 1000 board alone exceeds, each still gets its own line and status 2, never the status 1
// of a failed allocation. Sanitizers reserve far more address space, so there the limit is left
// off and only the answers are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kSmallAddressSpace = "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The call sits in an inner
// #if because a preprocessor without __has_feature could not parse it, even behind a defined() in
// the same condition.
constexpr const char* kSmallAddressSpace = "";
#else
// ulimit -v counts in units of 1024 bytes. The closing semicolon lets the tool's path follow
// directly.
constexpr const char* kSmallAddressSpace = "ulimit -v 16000; ";
#endif
#else
constexpr const char* kSmallAddressSpace = "ulimit -v 16000; ";
#endif

TEST_F(MazeDumpTest, BadArgumentsGiveOneLineNamingTheFaultAndRangeWithStatusTwo) {
    // Forty boards that are each within the 1000 x 1000 limit, so that only their total can be
    // refused.
    const std::string deepTrail = [] {
        std::string actions;
        for (int i = 0; i < 40; ++i) {
            actions += " gen:dfs:1000x1000";
        }
        return "5" + actions;
    }();
    // The limits are tried from just outside. A picture may be 16384 pixels a side and needs cells
    // * size + 1: 820 cells of 20 pixels make 16401, while 819 would make 16381; 1000 cells fit at
    // 16 pixels (16001) but not at 17 (17001); and a single cell can be at most 16383 pixels. Seed
    // 4294967296 is one above the 32-bit range, and -1 is taken for an option because of its dash.
    // Some bad actions follow good ones, to show that the whole line is checked first.
    const struct {
        std::string arguments;
        // A fragment that the message must contain, not its full text.
        const char* says;
    } cases[] = {
        {"", "no SEED"},
        {"5", "no ACTION"},
        {"x gen:0:3x3", "0 to 4294967295"},
        {"-1 gen:0:3x3", "unknown option '-1'"},
        {"4294967296 gen:0:3x3", "0 to 4294967295"},
        {"5 solve-all", "neither gen:ALGORITHM:WxH nor solve"},
        {"5 gen:5:3x3", "none of 0 to 4"},
        {"5 gen:-1:3x3", "none of 0 to 4"},
        {"5 gen:maze:3x3", "binary, subdivision, dfs, prim, kruskal"},
        {"5 gen:0:3", "gen:ALGORITHM:WxH"},
        {"5 gen:0:3x", "height '' in 'gen:0:3x' is not a whole number from 1 to 1000"},
        {"5 gen:0:x3", "width '' in 'gen:0:x3' is not a whole number from 1 to 1000"},
        {"5 gen:0:3x3x", "height '3x' in 'gen:0:3x3x' is not a whole number from 1 to 1000"},
        {"5 gen:0:0x3", "width '0' in 'gen:0:0x3' is not a whole number from 1 to 1000"},
        {"5 gen:0:3x0", "height '0'"},
        {"5 gen:0:1001x3", "width '1001'"},
        {"5 gen:0:3x1001", "height '1001'"},
        {"5 gen:0:4294967295x3", "from 1 to 1000"},
        {"5 gen:0:4294967296x3", "from 1 to 1000"},
        {"5 gen:3:1000000000x1000000000", "from 1 to 1000"},
        {"5 gen:0:1000x1000 gen:1:3x3 gen:0:0x0", "width '0'"},
        {"5 gen:0:1000x1000 solve gen:4:1000x1001", "height '1001'"},
        {deepTrail, "MB allowed"},
        {"5 --cell 0 --png /dev/null gen:0:3x3", "from 1 to 16383"},
        {"5 --cell=16384 --png /dev/null gen:0:3x3", "from 1 to 16383"},
        {"5 --cell 20 --png /dev/null gen:0:1000x10", "--cell 16 or less"},
        {"5 --png /dev/null gen:0:820x10", "over 16384 pixels a side"},
        {"5 --cell-mm 0.01 --svg /dev/null gen:0:3x3", "from 0.05 to 100"},
        {"5 --cell-mm=nan --svg /dev/null gen:0:3x3", "from 0.05 to 100"},
        {"5 --cell-mm 1e3 --svg /dev/null gen:0:3x3", "from 0.05 to 100"},
        {"5 gen:0:3x3 --png", "--png needs a FILE"},
        {"5 --svg= gen:0:3x3", "--svg needs a FILE"},
        {"5 --png /dev/null solve", "give a gen action"},
        {"5 --text --ascii gen:0:3x3", "choose one"},
        {"5 --colour gen:0:3x3", "unknown option '--colour'"},
        {"5 --png maze.png --svg ./maze.png gen:0:3x3", "name the same file"},
    };
    for (const auto& c : cases) {
        const Result result = RunTool(c.arguments, kSmallAddressSpace);
        EXPECT_EQ(result.status, 2) << "'" << c.arguments << "': " << result.err;
        // Holds also where valid actions come before the bad one: no board may be printed before
        // the refusal.
        EXPECT_EQ(result.out, "") << "'" << c.arguments << "'";
        // Must stop here on an empty message: find would return npos, and size() - 1 would wrap
        // round to the same value, so the next check would pass.
        ASSERT_FALSE(result.err.empty()) << "'" << c.arguments << "'";
        // The first newline is also the last character, which means exactly one complete line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "'" << c.arguments << "'";
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(result.err.rfind("maze-dump: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos)
            << "'" << c.arguments << "' answered: " << result.err;
    }
}

TEST_F(MazeDumpTest, HelpGoesToStandardOutputAndSaysWhatEveryNumberMeans) {
    // The last form shows that --help wins over a valid seed and action before it: no board is
    // asked for, only the help text.
    for (const char* arguments : {"--help", "-h", "5 gen:0:3x3 --help"}) {
        const Result result = RunTool(arguments);
        EXPECT_EQ(result.status, 0) << arguments;
        EXPECT_EQ(result.err, "") << arguments;
        // Looked up as plain substrings, so the two spaces between a number and its meaning count.
        for (const char* needed : {"usage: maze-dump",
                                   "gen:ALGORITHM:WxH",
                                   "solve",
                                   "from 1 to 1000",
                                   "0  binary",
                                   "1  subdivision",
                                   "2  dfs, depth-first",
                                   "3  prim",
                                   "4  kruskal",
                                   "--text",
                                   "--ascii",
                                   "--png FILE",
                                   "--cell N",
                                   "16384",
                                   "--svg FILE",
                                   "--cell-mm MM",
                                   "1  east wall",
                                   "2  south wall",
                                   "4  west wall",
                                   "8  north wall",
                                   "16  visited",
                                   "32  a dead end",
                                   "draws N",
                                   "Exit status"}) {
            EXPECT_NE(result.out.find(needed), std::string::npos) << arguments << ": " << needed;
        }
    }
}

TEST_F(MazeDumpTest, AlgorithmNamesMakeTheSameMazesAsTheirNumbers) {
    // Two names lead to algorithm 2, and capitals make no difference.
    const struct {
        const char* name;
        int index;
    } names[] = {{"binary", 0}, {"subdivision", 1}, {"dfs", 2},     {"depth-first", 2},
                 {"prim", 3},   {"kruskal", 4},     {"Kruskal", 4}, {"PRIM", 3}};
    for (const auto& n : names) {
        const std::string byName = std::string("gen:") + n.name + ":13x7";
        const std::string byNumber = "gen:" + std::to_string(n.index) + ":13x7";
        const Result named = RunTool("77 " + byName + " solve");
        Result numbered = RunTool("77 " + byNumber + " solve");
        ASSERT_EQ(named.status, 0) << named.err;
        ASSERT_EQ(numbered.status, 0) << numbered.err;
        // The heading repeats the action as it was typed, so the number form is rewritten to the
        // name before comparing. One replacement is enough because each run has a single gen; were
        // the heading absent, replace would throw.
        numbered.out.replace(numbered.out.find(byNumber), byNumber.size(), byName);
        EXPECT_EQ(named.out, numbered.out) << n.name;
    }
}

TEST_F(MazeDumpTest, AsciiDrawsTheWallsTheRouteAndTheDeadEnds) {
    // Kruskal 4 x 3 from seed 2; after the solve the top row holds the route's first cell and,
    // beside it, the one dead end the solver tried.
    const Result result = RunTool("--ascii 2 gen:kruskal:4x3 solve");
    ASSERT_EQ(result.status, 0) << result.err;
    // A cell takes four characters across and two lines down, plus one closing character and line:
    // 4 x 3 cells make 17 characters by 7 lines. After the solve the large dot marks a cell on the
    // route and the small one the dead end.
    EXPECT_EQ(result.out, "# gen:kruskal:4x3\n"
                          "┌───────┬───────┐\n"
                          "│       │       │\n"
                          "│   ╶───┘   ╶───┤\n"
                          "│               │\n"
                          "├───────────╴   │\n"
                          "│               │\n"
                          "└───────────────┘\n"
                          "# solve\n"
                          "┌───────┬───────┐\n"
                          "│ •   · │       │\n"
                          "│   ╶───┘   ╶───┤\n"
                          "│ •   •   •   • │\n"
                          "├───────────╴   │\n"
                          "│             • │\n"
                          "└───────────────┘\n");
    // The same board as numbers: 59 is the dead end (32 + 16 + walls 11), 28 the route's start.
    const Result numbers = RunTool("2 gen:kruskal:4x3 solve");
    // The six cells with 16 but not 32 are the route: 28, 22, 26, 18, 25 and 19, matching the six
    // large dots above. The goal in the last corner is 19 = 16 + 2 + 1, visited with its south and
    // east walls standing; cells below 16 were not entered.
    EXPECT_NE(numbers.out.find("# solve\n28 59 12 11\n22 26 18 25\n14 10 10 19\n"),
              std::string::npos)
        << numbers.out;
}

} // namespace
