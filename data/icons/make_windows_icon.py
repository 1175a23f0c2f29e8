#!/usr/bin/env python3
"""Renders wendlow.svg into the icon file the Windows executable carries (an .ico), at build time.

The sizes are the ones the shell asks for at 100% to 250% scaling: 16 to 48 for lists, title bars
and the Start menu, 64 and 256 for large views. Each is rendered from the SVG, none scaled from
another. Up to 64 pixels an image is a 32-bit bitmap with its transparency mask, which every
Windows version reads; 256 is stored as PNG, as Windows Vista and later expect it.

usage: make_windows_icon.py OUTPUT.ico
"""
import struct
import sys

from make_icons import png_bytes, render

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
PNG_FROM = 256


def bitmap_bytes(rows):
    """A DIB of straight BGRA pixels, bottom row first, then the 1-bit mask (set: transparent)."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + colour + bytes(mask)


def icon_bytes():
    images = [png_bytes(render(size)) if size >= PNG_FROM else bitmap_bytes(render(size))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = len(directory) + 16 * len(SIZES)
    for size, image in zip(SIZES, images):
        side = size % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with open(sys.argv[1], "wb") as out:
        out.write(icon_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main())
