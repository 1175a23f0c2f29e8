#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/maze.h"
#include "model/random.h"

namespace {

namespace fs = std::filesystem;

// The tool is built beside the test binary: build/tests/wendlow_tests, build/tools/maze-dump.
fs::path ToolPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "maze-dump";
}

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunTool(const std::string& arguments) {
    const fs::path errFile =
        fs::temp_directory_path() / ("wendlow-maze-dump-" + std::to_string(getpid()));
    const std::string command = ToolPath().string() + " " + arguments + " 2>" + errFile.string();
    Result result{-1, "", ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, n);
    }
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    fs::remove(errFile);
    return result;
}

class MazeDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ToolPath())) {
            GTEST_SKIP() << "maze-dump not built at " << ToolPath();
        }
    }
};

TEST_F(MazeDumpTest, PrintsEachBoardOfOneStreamAsTheLibraryBuildsIt) {
    const Result result = RunTool("4000000000 gen:2:4x3 gen:0:3x3 gen:3:1x1 gen:4:22x10");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The same actions in this process, printed by the tool's format.
    std::ostringstream expected;
    cMaze maze;
    SeedRandomWith(4000000000u);
    const struct {
        const char* text;
        int index;
        std::uint32_t w, h;
    } actions[] = {{"gen:2:4x3", 2, 4, 3},
                   {"gen:0:3x3", 0, 3, 3},
                   {"gen:3:1x1", 3, 1, 1},
                   {"gen:4:22x10", 4, 22, 10}};
    for (const auto& a : actions) {
        ASSERT_EQ(maze.Resize(a.w + 1, a.h + 1), 1);
        ASSERT_TRUE(maze.Generate(a.index));
        expected << "# " << a.text << "\n";
        for (std::uint32_t y = 1; y <= a.h; ++y) {
            for (std::uint32_t x = 1; x <= a.w; ++x) {
                expected << (x > 1 ? " " : "") << maze.columns[x][y].flags;
            }
            expected << "\n";
        }
        expected << "draws " << RandomDrawCount() << "\n";
    }
    EXPECT_EQ(result.out, expected.str());
    // Depth-first 4 x 3 draws 13, then binary 3 x 3 four more, then Prim 1 x 1 two more.
    EXPECT_NE(result.out.find("draws 13\n# gen:0:3x3"), std::string::npos);
    EXPECT_NE(result.out.find("draws 17\n# gen:3:1x1\n15\ndraws 19\n"), std::string::npos);
}

TEST_F(MazeDumpTest, BadArgumentsGiveOneLineOnStderrAndStatusTwo) {
    const std::vector<std::string> cases = {
        "",
        "5",
        "x gen:0:3x3",
        "-1 gen:0:3x3",
        "4294967296 gen:0:3x3",
        "5 solve-all",
        "5 gen:5:3x3",
        "5 gen:-1:3x3",
        "5 gen:0:3",
        "5 gen:0:3x",
        "5 gen:0:x3",
        "5 gen:0:3x3x",
        "5 gen:0:0x3",
        "5 gen:0:3x0",
        "5 gen:0:4294967295x3",
        "5 gen:1:3x3 gen:0:0x0",
    };
    for (const std::string& arguments : cases) {
        const Result result = RunTool(arguments);
        EXPECT_EQ(result.status, 2) << "'" << arguments << "'";
        ASSERT_FALSE(result.err.empty()) << "'" << arguments << "'";
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "'" << arguments << "'";
    }
}

} // namespace
