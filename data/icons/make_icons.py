#!/usr/bin/env python3
"""Renders the hand-written wendlow.svg into the theme's PNG sizes.

The PNGs are committed so that installing them needs no image tool; run this after changing the
SVG. The window icons of both builds are rendered at build time with the same code
(make_net_wm_icon.py for X11, make_windows_icon.py for the Windows executable).
Only Python's standard library is used. The renderer knows the small subset the icon is written
in (rect with an optional rx, circle, solid #rrggbb fills) and refuses anything else, so a change
to the SVG can never be rendered silently wrong.

usage: make_icons.py            rewrite wendlow-SIZE.png
       make_icons.py --check    exit 1 if any committed PNG differs from a fresh rendering
"""
import math
import struct
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
SVG = HERE / "wendlow.svg"
SIZE = 48  # the SVG's view box
# The hicolor theme's sizes.
PNG_SIZES = (16, 32, 48, 64, 128, 256)
SAMPLES = 8  # per pixel and axis, for the curved edges
NS = "{http://www.w3.org/2000/svg}"


def parse_fill(text):
    if len(text) != 7 or text[0] != "#":
        raise SystemExit(f"unsupported fill {text!r}: write it as #rrggbb")
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def rect_coverage(x0, y0, x1, y1, rx):
    """A function (px, py) -> covered fraction of that pixel, and the pixel range to visit."""
    def sharp(px, py):
        w = max(0.0, min(px + 1, x1) - max(px, x0))
        h = max(0.0, min(py + 1, y1) - max(py, y0))
        return w * h

    def inside(x, y):
        # Inside the rounded rectangle: clamp to the inner rectangle, measure to the corner centre.
        cx = min(max(x, x0 + rx), x1 - rx)
        cy = min(max(y, y0 + rx), y1 - rx)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rx * rx

    rounded = sampled(inside)

    def corners_sampled(px, py):
        # Only pixels touching a corner square can be cut by the rounding.
        near = lambda p, lo, hi: p < lo + rx or p + 1 > hi - rx
        return rounded(px, py) if near(px, x0, x1) and near(py, y0, y1) else sharp(px, py)

    return (sharp if rx == 0 else corners_sampled), (x0, y0, x1, y1)


def circle_coverage(cx, cy, r):
    return sampled(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r,
                                                                             cy + r)


def sampled(inside):
    step = 1.0 / SAMPLES

    def coverage(px, py):
        hits = sum(inside(px + (i + 0.5) * step, py + (j + 0.5) * step)
                   for j in range(SAMPLES) for i in range(SAMPLES))
        return hits / (SAMPLES * SAMPLES)

    return coverage


def shapes(root, scale):
    if root.tag != NS + "svg":
        raise SystemExit("not an SVG document")
    if root.get("viewBox") != f"0 0 {SIZE} {SIZE}":
        raise SystemExit(f"the icon is drawn on a {SIZE} x {SIZE} view box")
    for element in root:
        tag = element.tag.removeprefix(NS)
        if tag not in ("rect", "circle"):
            raise SystemExit(f"unsupported element <{tag}>")
        number = lambda name: float(element.get(name, "0")) * scale
        fill = parse_fill(element.get("fill", ""))
        if tag == "rect":
            x, y = number("x"), number("y")
            cover = rect_coverage(x, y, x + number("width"), y + number("height"), number("rx"))
        else:
            cover = circle_coverage(number("cx"), number("cy"), number("r"))
        yield fill, cover


def render(size):
    """Straight (not premultiplied) RGBA rows, shapes painted in document order."""
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for fill, (coverage, (x0, y0, x1, y1)) in shapes(ET.parse(SVG).getroot(), size / SIZE):
        for py in range(max(0, math.floor(y0)), min(size, math.ceil(y1))):
            for px in range(max(0, math.floor(x0)), min(size, math.ceil(x1))):
                a = coverage(px, py)
                if a == 0:
                    continue
                r, g, b, da = pixels[py][px]
                out = a + da * (1 - a)
                mix = lambda src, dst: (src * a + dst * da * (1 - a)) / out
                pixels[py][px] = (mix(fill[0], r), mix(fill[1], g), mix(fill[2], b), out)
    return [[tuple(round(c) for c in p[:3]) + (round(p[3] * 255),) for p in row] for row in pixels]


def png_bytes(rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def png_pixels(data):
    """Decodes an 8-bit RGBA, non-interlaced PNG, whatever filters its writer chose."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        (length,), kind = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("expected an 8-bit RGBA PNG without interlacing")
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytes(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = bytes(line)
    return width, height, rows


def png_path(size):
    return HERE / f"wendlow-{size}.png"


def main():
    renderings = {size: render(size) for size in PNG_SIZES}
    if sys.argv[1:] == ["--check"]:
        stale = []
        for size in PNG_SIZES:
            path = png_path(size)
            try:
                if png_pixels(path.read_bytes()) != (size, size, renderings[size]):
                    stale.append(path)
            except (OSError, ValueError) as error:
                stale.append(f"{path} ({error})")
        for path in stale:
            print(f"out of date with wendlow.svg: {path}")
        if stale:
            print("run data/icons/make_icons.py and commit the result")
            return 1
        print("icons match wendlow.svg")
        return 0
    if sys.argv[1:]:
        print(__doc__)
        return 2
    for size in PNG_SIZES:
        png_path(size).write_bytes(png_bytes(renderings[size]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
