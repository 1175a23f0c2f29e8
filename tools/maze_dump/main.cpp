// maze-dump [OPTION]... SEED ACTION...: seeds the random source with SEED, applies each action in
// order to the one board and shows the board after each, as numbers or drawn in text, and the
// last board as a picture. `maze-dump --help` says it all.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "tools/maze_dump/board_text.h"
#include "tools/maze_dump/options.h"
#include "tools/maze_dump/png_picture.h"
#include "tools/maze_dump/svg_picture.h"

namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadArguments = 2;

struct cFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using cFile = std::unique_ptr<std::FILE, cFileCloser>;

// Output files are opened before any maze is made, so a path that cannot be written is refused
// like any other bad argument.
struct cOutputFile {
    std::string path;
    cFile file;
};

void Say(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "maze-dump: %s\n", line.c_str());
}

// The message for a refused action, or nothing when it was applied.
std::optional<std::string> RunAction(const cDumpAction& action, cMaze& maze) {
    switch (action.kind) {
    case cDumpActionKind::kGenerate:
        if (maze.Resize(action.width + 1, action.height + 1) != 1) {
            return "size refused: " + action.text;
        }
        if (!maze.Generate(action.algorithm)) {
            return "generator refused: " + action.text;
        }
        return std::nullopt;
    case cDumpActionKind::kSolve:
        // The result is not looked at, as by the window: a refused or stuck walk leaves its marks.
        maze.Solve(1, 1, maze.columnCount - 1, maze.rowCount - 1, nullptr);
        return std::nullopt;
    }
    return "unknown action: " + action.text;
}

// Closes the file and reports a failed write or close.
bool Finish(cOutputFile& output) {
    const bool failed = std::ferror(output.file.get()) != 0;
    const bool closed = std::fclose(output.file.release()) == 0;
    if (failed || !closed) {
        Say("cannot write '" + output.path + "': " + std::strerror(errno));
        return false;
    }
    return true;
}

int Run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto read = ReadDumpArguments(args);
    if (auto* refusal = std::get_if<std::string>(&read)) {
        Say(*refusal);
        return kBadArguments;
    }
    const cDumpOptions& options = std::get<cDumpOptions>(read);
    if (options.help) {
        std::fputs(DumpHelp().c_str(), stdout);
        return 0;
    }

    cOutputFile png{options.pngFile, nullptr};
    cOutputFile svg{options.svgFile, nullptr};
    for (cOutputFile* output : {&png, &svg}) {
        if (!output->path.empty()) {
            output->file.reset(std::fopen(output->path.c_str(), "wb"));
            if (!output->file) {
                Say("cannot write '" + output->path + "': " + std::strerror(errno));
                return kBadArguments;
            }
        }
    }

    SeedRandomWith(options.seed);
    for (const cDumpAction& action : options.actions) {
        if (const auto refusal = RunAction(action, theMaze)) {
            Say(*refusal);
            return kBadArguments;
        }
        if (options.boardFormat == cBoardFormat::kText) {
            std::fputs(BoardNumbers(action.text, theMaze).c_str(), stdout);
        } else if (options.boardFormat == cBoardFormat::kBoxes) {
            std::fputs(BoardBoxes(action.text, theMaze).c_str(), stdout);
        }
    }

    int status = 0;
    if (png.file) {
        const std::string problem = WritePngPicture(png.file.get(), theMaze, options.cellPixels);
        if (!problem.empty()) {
            Say("cannot write '" + png.path + "': " + problem);
            status = kWriteFailed;
        } else if (!Finish(png)) {
            status = kWriteFailed;
        }
    }
    if (svg.file) {
        const double cell = options.cellMillimetres.value_or(
            A4CellMillimetres(theMaze.columnCount - 1, theMaze.rowCount - 1));
        std::fputs(SvgPicture(theMaze, cell).c_str(), svg.file.get());
        if (!Finish(svg)) {
            status = kWriteFailed;
        }
    }
    if (std::fflush(stdout) != 0) {
        status = kWriteFailed;
    }
    return status;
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
