// Where the tool is built without a PNG library, --png is refused before anything is done.
#include "tools/maze_dump/options.h"
#include "tools/maze_dump/png_picture.h"

bool PngAvailable() {
    return false;
}

std::string WritePngPicture(std::FILE*, const cMaze&, std::uint32_t) {
    return "this build has no PNG library";
}
