"""Finds the program's main window in a screenshot of a compositor's output, or cuts it out.

The main window's client area is the button face at its edges, a colour nothing else on a
black output has in long runs: the rows with many face pixels are its top and bottom margins,
and their bounding box is the window (a dialog or list shown over it lies inside). Cutting
takes that box and shrinks it to program pixels at scale N, every N x N block checked to be one
colour.
usage: compositor_window.py locate OUTPUT.ppm            prints "X Y WIDTH HEIGHT"
       compositor_window.py cut OUTPUT.ppm X Y W H N OUT.ppm"""
import sys

# No byte-code cache beside the sources: a test run leaves the tree as it was.
sys.dont_write_bytecode = True
from check_maze_picture import read_ppm  # noqa: E402

FACE = bytes((192, 192, 192))
MARGIN_ROW = 100


def locate(path):
    width, height, pixels = read_ppm(path)
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        face = [i // 3 for i in range(0, len(row), 3) if row[i:i + 3] == FACE]
        # A row of the client area's top or bottom margin is face nearly all along; a title bar's
        # close box has a few face pixels only.
        if len(face) < MARGIN_ROW:
            continue
        left, right = min(left, face[0]), max(right, face[-1])
        top, bottom = min(top, y), y
    if right < 0:
        sys.exit(f"{path}: no window on the output")
    print(left, top, right - left + 1, bottom - top + 1)


def cut(path, x, y, w, h, scale, target):
    width, height, pixels = read_ppm(path)
    if x < 0 or y < 0 or x + w > width or y + h > height or w % scale or h % scale:
        sys.exit(f"{path}: cannot cut {w} x {h} at ({x}, {y}) at scale {scale}")
    out = bytearray()
    for by in range(y, y + h, scale):
        for bx in range(x, x + w, scale):
            first = (by * width + bx) * 3
            colour = pixels[first:first + 3]
            for row in range(by, by + scale):
                at = (row * width + bx) * 3
                if pixels[at:at + 3 * scale] != colour * scale:
                    sys.exit(f"{path}: the block at ({bx}, {by}) is not one colour")
            out += colour
    with open(target, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w // scale, h // scale) + bytes(out))


if sys.argv[1] == "locate":
    locate(sys.argv[2])
else:
    cut(sys.argv[2], *map(int, sys.argv[3:8]), sys.argv[8])
