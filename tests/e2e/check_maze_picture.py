#!/usr/bin/env python3
"""Checks a screenshot of the main window's client area against a board printed by maze-dump.

The expected picture is worked out here from the drawing rules, independently of the program's
renderer: wall lines drawn from their start toward their end with the end pixel left out, the
corner pixel, white cells, a dot of the mark's colour in every marked cell, the marker's black
dot, and the button face over the rest of the largest maze's area.

usage: check_maze_picture.py SCREENSHOT.ppm DUMP.txt [--marker X,Y] [--empty] [--face R,G,B]
"""
import argparse
import sys

ORIGIN_X, ORIGIN_Y, S = 20, 60, 20
CLEAR_W, CLEAR_H = 22 * S + 1, 10 * S + 1
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
RED, BLUE = (255, 0, 0), (0, 0, 255)
FACE = (192, 192, 192)
WALL_EAST, WALL_SOUTH, WALL_WEST, WALL_NORTH = 1, 2, 4, 8


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, pixels


def read_dump(path):
    """The last board in a maze-dump output: a list of rows of cell flags."""
    rows, current = None, []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("# "):
                current = []
            elif line.startswith("draws "):
                rows = current
            elif line:
                current.append([int(v) for v in line.split()])
    if not rows:
        raise SystemExit(f"{path}: no board found")
    return rows


def line_pixels(x0, y0, x1, y1):
    """An axis-parallel line from (x0, y0) toward (x1, y1), end point left out."""
    dx = (x1 > x0) - (x1 < x0)
    dy = (y1 > y0) - (y1 < y0)
    x, y = x0, y0
    while (x, y) != (x1, y1):
        yield x, y
        x, y = x + dx, y + dy


def expected_walls(rows):
    black = {(0, 0)}
    for y, row in enumerate(rows, start=1):
        for x, flags in enumerate(row, start=1):
            l, t, r, b = (x - 1) * S, (y - 1) * S, x * S, y * S
            if flags & WALL_WEST:
                black.update(line_pixels(l, b, l, t))
            if flags & WALL_SOUTH:
                black.update(line_pixels(l, b, r, b))
            if flags & WALL_EAST:
                black.update(line_pixels(r, b, r, t))
            if flags & WALL_NORTH:
                black.update(line_pixels(r, t, l, t))
    return black


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("screenshot")
    parser.add_argument("dump", nargs="?")
    parser.add_argument("--marker", default="99,99")
    parser.add_argument("--empty", action="store_true", help="no maze: the area is button face")
    parser.add_argument("--face", default=",".join(map(str, FACE)),
                        help="the button face colour of the system the picture comes from")
    args = parser.parse_args()
    face = tuple(int(v) for v in args.face.split(","))

    width, height, pixels = read_ppm(args.screenshot)

    def at(px, py):
        i = 3 * (py * width + px)
        return tuple(pixels[i:i + 3])

    rows = [] if args.empty else read_dump(args.dump)
    h = len(rows)
    w = len(rows[0]) if rows else 0
    black = expected_walls(rows) if rows else set()
    marker = tuple(int(v) for v in args.marker.split(","))
    q = S // 4

    def dot_colour(cx, cy):
        if (cx, cy) == marker:
            return BLACK
        state = rows[cy - 1][cx - 1] >> 4
        return {3: RED, 1: BLUE}.get(state)

    errors = []
    for py in range(CLEAR_H):
        for px in range(CLEAR_W):
            got = at(ORIGIN_X + px, ORIGIN_Y + py)
            inside = rows and px <= w * S and py <= h * S
            if not inside:
                want = face
            elif px % S == 0 or py % S == 0:
                want = BLACK if (px, py) in black else WHITE
            else:
                cx, cy = px // S + 1, py // S + 1
                ox, oy = px % S, py % S
                in_box = q <= ox < S - q and q <= oy < S - q
                colour = dot_colour(cx, cy) if in_box else None
                if colour is None:
                    want = WHITE
                elif (ox, oy) == (S // 2, S // 2):
                    want = colour
                else:
                    continue  # the rest of the dot is checked exactly by the pixel tests
            if got != want:
                errors.append(f"({px},{py}) got {got} want {want}")
    if errors:
        print(f"{len(errors)} pixels differ; first: " + "; ".join(errors[:8]))
        return 1
    print(f"maze picture matches ({w}x{h}, marker {marker})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
