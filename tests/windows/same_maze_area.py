#!/usr/bin/env python3
"""Two screenshots of the main window show the same maze area: the largest maze's area from the
maze origin, pixel for pixel, except that each system paints the button face in its own colour
and draws a dot's outline its own way. Within each cell's dot box only the centre is compared:
the layer and Wine rasterise the small circle differently at its diagonals (the layer's own pixel
tests pin its shape); the count of such pixels is printed.

usage: same_maze_area.py A.ppm FACE_A B.ppm FACE_B      (faces as R,G,B)
"""
import os
import sys

# No byte-code cache beside the sources: a test run leaves the tree as it was.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from check_maze_picture import CLEAR_H, CLEAR_W, ORIGIN_X, ORIGIN_Y, S, read_ppm  # noqa: E402

Q = S // 4  # the dot's box is the cell's square inset by a quarter cell


def dot_outline(x, y):
    """Inside a cell's dot box, but not its centre."""
    ox, oy = x % S, y % S
    inside = Q <= ox < S - Q and Q <= oy < S - Q
    return inside and (ox, oy) != (S // 2, S // 2)


def area(path, left=ORIGIN_X, top=ORIGIN_Y):
    """A pixel reader from the maze origin, which is at (left, top) of the picture."""
    width, height, pixels = read_ppm(path)
    if width < left + CLEAR_W or height < top + CLEAR_H:
        raise SystemExit(f"{path}: {width}x{height} is too small for the maze area")

    def at(x, y):
        i = ((top + y) * width + left + x) * 3
        return tuple(pixels[i:i + 3])
    return at


def compare(a, face_a, b, face_b):
    """The differences that count between two maze areas (pixel readers from the maze origin),
    and the count of dot-outline pixels that differ."""
    differences, outline = [], 0
    for y in range(CLEAR_H):
        for x in range(CLEAR_W):
            pa, pb = a(x, y), b(x, y)
            if pa == pb or (pa == face_a and pb == face_b):
                continue
            if dot_outline(x, y):
                outline += 1
            else:
                differences.append(f"({x}, {y}) from the maze origin: {pa} and {pb}")
    return differences, outline


def face(text):
    return tuple(int(v) for v in text.split(","))


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    a, b = area(sys.argv[1]), area(sys.argv[3])
    differences, outline = compare(a, face(sys.argv[2]), b, face(sys.argv[4]))
    if differences:
        print(f"{len(differences)} pixels differ, first:", *differences[:10], sep="\n  ")
        return 1
    print(f"maze areas alike ({outline} pixels of dot outlines differ)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
