// maze-dump [OPTION]... SEED ACTION...: seeds the random source with SEED, applies each action in
// order to the one board and shows the board after each, as numbers or drawn in text, and the
// last board as a picture. `maze-dump --help` says it all.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "tools/maze_dump/board_text.h"
#include "tools/maze_dump/options.h"
#include "tools/maze_dump/picture_file.h"
#include "tools/maze_dump/png_picture.h"
#include "tools/maze_dump/standard_output.h"
#include "tools/maze_dump/svg_picture.h"

namespace {

// One rule: 2 when the command line is refused, before anything is made or opened; 1 when an
// output could not be made or written (a picture, standard output, or the memory for either).
constexpr int kOutputFailed = 1;
constexpr int kBadArguments = 2;

void Say(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "maze-dump: %s\n", line.c_str());
}

std::string Size(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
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

// What an action makes, for the line that says it could not be made.
std::string Made(const cDumpAction& action, const cMaze& maze) {
    if (action.kind == cDumpActionKind::kGenerate) {
        return "the board of " + Size(action.width, action.height) + " cells";
    }
    return "the solve of the board of " + Size(maze.columnCount - 1, maze.rowCount - 1) + " cells";
}

class cDump {
public:
    explicit cDump(const cDumpOptions& asked) : options(asked) {}

    int Run() {
        if (!options.pngFile.empty()) {
            png.emplace(options.pngFile);
        }
        if (!options.svgFile.empty()) {
            svg.emplace(options.svgFile);
        }
        // A picture that cannot be made is found before any maze is.
        for (const std::optional<cPictureFile>* picture : {&png, &svg}) {
            if (*picture && !(*picture)->Problem().empty()) {
                return CannotWrite(**picture);
            }
        }
        SeedRandomWith(options.seed);
        for (const cDumpAction& action : options.actions) {
            if (const int status = Apply(action); status != 0) {
                return status;
            }
        }
        if (png && !MakePng()) {
            return CannotWrite(*png);
        }
        if (svg && !MakeSvg()) {
            return CannotWrite(*svg);
        }
        if (!out.Finish()) {
            return CannotWriteOut();
        }
        // Only a run where everything was made and written puts its pictures in place.
        for (std::optional<cPictureFile>* picture : {&png, &svg}) {
            if (*picture && !(*picture)->Commit()) {
                return CannotWrite(**picture);
            }
        }
        return 0;
    }

private:
    int Apply(const cDumpAction& action) {
        std::string text;
        try {
            if (const auto refusal = RunAction(action, theMaze)) {
                Say(*refusal);
                return kBadArguments;
            }
        } catch (const std::bad_alloc&) {
            Say("not enough memory for " + Made(action, theMaze));
            return kOutputFailed;
        }
        try {
            if (options.boardFormat == cBoardFormat::kText) {
                text = BoardNumbers(action.text, theMaze);
            } else if (options.boardFormat == cBoardFormat::kBoxes) {
                text = BoardBoxes(action.text, theMaze);
            }
        } catch (const std::bad_alloc&) {
            Say("not enough memory for the text of " + action.text);
            return kOutputFailed;
        }
        if (!text.empty() && !out.Write(text)) {
            return CannotWriteOut();
        }
        return 0;
    }

    bool MakePng() {
        const std::uint64_t side = options.cellPixels;
        const std::string picture =
            "the PNG picture of " +
            Size((theMaze.columnCount - 1) * side + 1, (theMaze.rowCount - 1) * side + 1) +
            " pixels";
        try {
            errno = 0;
            const std::string problem = WritePngPicture(png->Stream(), theMaze, options.cellPixels);
            if (!problem.empty()) {
                // The library's words for a failed write say less than the system's.
                png->Failed(errno != 0 ? std::strerror(errno) : problem);
                return false;
            }
        } catch (const std::bad_alloc&) {
            png->Failed("not enough memory for " + picture);
            return false;
        }
        return true;
    }

    bool MakeSvg() {
        const double cell = options.cellMillimetres.value_or(
            A4CellMillimetres(theMaze.columnCount - 1, theMaze.rowCount - 1));
        std::string drawing;
        try {
            drawing = SvgPicture(theMaze, cell);
        } catch (const std::bad_alloc&) {
            svg->Failed("not enough memory for the SVG drawing of " +
                        Size(theMaze.columnCount - 1, theMaze.rowCount - 1) + " cells");
            return false;
        }
        errno = 0;
        if (std::fputs(drawing.c_str(), svg->Stream()) < 0) {
            svg->Failed(errno != 0 ? std::strerror(errno) : "write error");
            return false;
        }
        return true;
    }

    int CannotWrite(const cPictureFile& picture) {
        Say("cannot write '" + picture.Path() + "': " + picture.Problem());
        return kOutputFailed;
    }

    int CannotWriteOut() {
        Say("cannot write standard output: " + out.Problem());
        return kOutputFailed;
    }

    const cDumpOptions& options;
    cStandardOutput out; // first: a closed descriptor is filled before any picture is opened
    std::optional<cPictureFile> png;
    std::optional<cPictureFile> svg;
};

int Run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto read = ReadDumpArguments(args);
    if (auto* refusal = std::get_if<std::string>(&read)) {
        Say(*refusal);
        return kBadArguments;
    }
    const cDumpOptions& options = std::get<cDumpOptions>(read);
    if (options.help) {
        cStandardOutput out;
        if (!out.Write(DumpHelp()) || !out.Finish()) {
            Say("cannot write standard output: " + out.Problem());
            return kOutputFailed;
        }
        return 0;
    }
    if (!options.pngFile.empty() && !options.svgFile.empty() &&
        SamePicturePath(options.pngFile, options.svgFile)) {
        Say("--png and --svg name the same file '" + options.svgFile +
            "': give each picture its own");
        return kBadArguments;
    }
    return cDump(options).Run();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "maze-dump: %s\n", error.what());
        return kOutputFailed;
    }
}
