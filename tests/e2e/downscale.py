"""Shrinks a screenshot taken at scale N back to the program's pixels: every N x N block must be
one colour (else the present was not a clean enlargement), and it becomes one pixel.
usage: downscale.py N IN.ppm OUT.ppm"""
import sys

# No byte-code cache beside the sources: a test run leaves the tree as it was.
sys.dont_write_bytecode = True
from check_maze_picture import read_ppm  # noqa: E402


def main():
    scale, source, target = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    width, height, pixels = read_ppm(source)
    if width % scale or height % scale:
        sys.exit(f"{source}: {width} x {height} is not a multiple of {scale}")
    out = bytearray()
    for by in range(0, height, scale):
        for bx in range(0, width, scale):
            first = (by * width + bx) * 3
            colour = pixels[first:first + 3]
            for y in range(by, by + scale):
                row = (y * width + bx) * 3
                if pixels[row:row + 3 * scale] != colour * scale:
                    sys.exit(f"{source}: the block at ({bx}, {by}) is not one colour")
            out += colour
    with open(target, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width // scale, height // scale) + bytes(out))


main()
