// The board's five generators in the dialog's order, and the board's calls that reach them.
// They live with the generators so that the board itself (model/) knows nothing of them.
#include "generators/algorithm.h"
#include "generators/algorithm_binary.h"
#include "generators/algorithm_dfs.h"
#include "generators/algorithm_kruskal.h"
#include "generators/algorithm_prim.h"
#include "generators/algorithm_subdivision.h"
#include "model/maze.h"

namespace {

// Outside every drawable maze, so the marker is hidden until an animated solve moves it.
constexpr std::int32_t kHiddenCursor = 99;

} // namespace

cMaze theMaze;

cMaze::cMaze() {
    algorithms[0] = std::make_unique<cAlgorithmBinary>();
    algorithms[1] = std::make_unique<cAlgorithmSubdivision>();
    algorithms[2] = std::make_unique<cAlgorithmDFS>();
    algorithms[3] = std::make_unique<cAlgorithmPrim>();
    algorithms[4] = std::make_unique<cAlgorithmKruskal>();
}

cMaze::~cMaze() {
    FreeGrid();
    for (std::unique_ptr<cAlgorithm>& algorithm : algorithms) {
        algorithm.reset();
    }
}

int cMaze::Resize(std::uint32_t newColumnCount, std::uint32_t newRowCount) {
    if (newColumnCount <= 1 || newRowCount <= 1) {
        return 0;
    }
    FreeGrid();
    columnCount = newColumnCount;
    rowCount = newRowCount;
    columns = std::make_unique<std::unique_ptr<cCell[]>[]>(columnCount);
    for (std::uint32_t x = 0; x < columnCount; ++x) {
        columns[x] = std::make_unique<cCell[]>(rowCount);
    }
    for (std::unique_ptr<cAlgorithm>& algorithm : algorithms) {
        algorithm->Bind(columns, columnCount, rowCount);
    }
    return 1;
}

bool cMaze::Generate(int index) {
    cursorX = kHiddenCursor;
    cursorY = kHiddenCursor;
    // The only caller passes the dialog's selection, but an index from anywhere else must not
    // reach past the table.
    if (index < 0 || index >= kAlgorithmCount) {
        return false;
    }
    return algorithms[static_cast<std::size_t>(index)]->Generate() == 1;
}
