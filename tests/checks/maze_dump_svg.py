#!/usr/bin/env python3
"""maze-dump --svg: every drawing valid against the SVG 1.1 DTD, its path exactly the walls the
board's numbers say stand, a dot of the right colour on every marked cell and nowhere else, and
by default a page that fits A4 with 10 mm margins.

usage: maze_dump_svg.py MAZE_DUMP
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

DTD = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd"
NS = "{http://www.w3.org/2000/svg}"
E, S, W, N = 1, 2, 4, 8

CASES = [
    ("1 gen:0:1x1", None),
    ("2 gen:2:1x7 solve", None),
    ("3 gen:1:22x10 solve", None),
    ("4 gen:3:22x10", None),
    ("5 gen:4:40x25 solve", "--cell-mm=4.5"),
    ("6 gen:2:120x45 solve", None),
    ("7 gen:3:45x120 solve", None),
    ("8 gen:4:1000x1000 solve", None),
    ("9 gen:0:30x30 solve", "--cell-mm=0.05"),
]


def last_board(text):
    """The cell numbers of the last board in maze-dump's text, as rows."""
    rows, current = None, []
    for line in text.splitlines():
        if line.startswith("# "):
            current = []
        elif line.startswith("draws "):
            rows = current
        else:
            current.append([int(v) for v in line.split()])
    return rows


def walls_of(rows):
    """Unit wall segments as ((x0, y0), (x1, y1)) in cell units: a wall stands when a cell on
    either side of it has its bit."""
    h, w = len(rows), len(rows[0])
    cell = lambda x, y: rows[y][x]
    out = set()
    for y in range(h):
        for x in range(w):
            f = cell(x, y)
            if f & N or (y > 0 and cell(x, y - 1) & S):
                out.add(((x, y), (x + 1, y)))
            if f & W or (x > 0 and cell(x - 1, y) & E):
                out.add(((x, y), (x, y + 1)))
            if y == h - 1 and f & S:
                out.add(((x, y + 1), (x + 1, y + 1)))
            if x == w - 1 and f & E:
                out.add(((x + 1, y), (x + 1, y + 1)))
    return out


def walls_of_path(d):
    """Unit segments of a path made of M x y, then H x or V y runs."""
    out = set()
    for x, y, kind, end in re.findall(r"M(\d+) (\d+)([HV])(\d+)", d):
        x, y, end = int(x), int(y), int(end)
        if kind == "H":
            out.update(((i, y), (i + 1, y)) for i in range(min(x, end), max(x, end)))
        else:
            out.update(((x, i), (x, i + 1)) for i in range(min(y, end), max(y, end)))
    if re.sub(r"M\d+ \d+[HV]\d+", "", d):
        out.add("unexpected path data")
    return out


def check(dump, args, cell_option, folder):
    problems = []
    svg_file = os.path.join(folder, "maze.svg")
    options = ["--svg", svg_file, "--text"] + ([cell_option] if cell_option else [])
    done = subprocess.run([dump] + options + args.split(), capture_output=True, text=True)
    if done.returncode != 0:
        return ["status %d: %s" % (done.returncode, done.stderr.strip())]
    valid = subprocess.run(["xmllint", "--noout", "--nonet", "--dtdvalid", DTD, svg_file],
                           capture_output=True, text=True)
    if valid.returncode != 0:
        problems.append("not valid SVG 1.1: " + valid.stderr.strip()[:300])
    rows = last_board(done.stdout)
    root = ET.parse(svg_file).getroot()
    paths = root.findall(NS + "path")
    if len(paths) != 1:
        problems.append("%d paths, not one" % len(paths))
    elif walls_of_path(paths[0].get("d")) != walls_of(rows):
        problems.append("the path's walls are not the board's")

    want = {}
    for y, row in enumerate(rows):
        for x, f in enumerate(row):
            state = (f >> 4) & 3
            if state in (1, 3):
                want[(x + 0.5, y + 0.5)] = "#0000ff" if state == 1 else "#ff0000"
    got = {}
    for group in root.findall(NS + "g"):
        for circle in group.findall(NS + "circle"):
            got[(float(circle.get("cx")), float(circle.get("cy")))] = group.get("fill")
    if got != want:
        problems.append("dots differ: %d drawn, %d marked" % (len(got), len(want)))

    size = [float(root.get(k).removesuffix("mm")) for k in ("width", "height")]
    if cell_option is None:
        if not (max(size) <= 277.0001 and min(size) <= 190.0001):
            problems.append("page %g x %g mm does not fit A4 inside 10 mm margins" % tuple(size))
    else:
        cell = float(cell_option.split("=")[1])
        want_size = [(len(rows[0]) + 1) * cell, (len(rows) + 1) * cell]
        if any(abs(a - b) > 1e-6 * b for a, b in zip(size, want_size)):
            problems.append("page %g x %g mm, not %g x %g" % (tuple(size) + tuple(want_size)))
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not os.path.exists(DTD):
        sys.exit("the SVG 1.1 DTD is not at %s (scripts/deps --test installs it)" % DTD)
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for args, cell_option in CASES:
            problems = check(sys.argv[1], args, cell_option, folder)
            for p in problems:
                print("FAIL %s %s: %s" % (args, cell_option or "", p))
            failed += bool(problems)
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
