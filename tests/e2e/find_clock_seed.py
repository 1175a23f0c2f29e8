#!/usr/bin/env python3
"""Finds the clock seed of a maze picture: the one millisecond count between FROM_MS and TO_MS
(the program's start and its window showing) whose maze-dump board has exactly the walls on
the screenshot. Prints that seed; fails when none or more than one matches.

usage: find_clock_seed.py SCREENSHOT.ppm MAZE_DUMP FROM_MS TO_MS ACTION...
"""
import os
import subprocess
import sys

# No byte-code cache beside the sources: a test run leaves the tree as it was.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_maze_picture import (BLACK, CLEAR_H, CLEAR_W, ORIGIN_X, ORIGIN_Y, S,  # noqa: E402
                                expected_walls, read_dump, read_ppm)


def main():
    if len(sys.argv) < 6:
        raise SystemExit(__doc__)
    screenshot, dump, low, high = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    actions = sys.argv[5:]
    width, _, pixels = read_ppm(screenshot)
    shown = set()
    for py in range(CLEAR_H):
        for px in range(CLEAR_W):
            if px % S == 0 or py % S == 0:
                i = 3 * ((ORIGIN_Y + py) * width + ORIGIN_X + px)
                if tuple(pixels[i:i + 3]) == BLACK:
                    shown.add((px, py))
    matches = []
    board = f"{screenshot}.candidate.txt"
    for ms in range(low, high + 1):
        seed = ms % 2**32
        with open(board, "w") as out:
            subprocess.run([dump, str(seed), *actions], stdout=out, check=True)
        if expected_walls(read_dump(board)) == shown:
            matches.append(seed)
    if len(matches) != 1:
        raise SystemExit(f"{len(matches)} of the {high - low + 1} clock seeds from {low} to {high} "
                         f"give the maze on the screen: {matches[:5]}")
    print(matches[0])


if __name__ == "__main__":
    main()
