#!/usr/bin/env python3
"""Renders wendlow.svg into the icons an X11 window carries itself (_NET_WM_ICON), at build time.

The output is a C++ source defining wl::kWindowIcon (ui/platform/x11/window_icon_data.h): for
each size, width, height, then one straight ARGB pixel per value, row by row from the top left.
A title bar shows 16 pixels, a task switcher 32 or 48, so none of them has to scale one picture.

usage: make_net_wm_icon.py OUTPUT.cpp
"""
import sys

from make_icons import render

SIZES = (16, 32, 48)


def icon_source():
    values = []
    for size in SIZES:
        values += [size, size] + [a << 24 | r << 16 | g << 8 | b
                                  for row in render(size) for r, g, b, a in row]
    lines = ["    " + ", ".join(f"0x{v:08x}" for v in values[i:i + 6]) + ","
             for i in range(0, len(values), 6)]
    sizes = " + ".join(f"(2 + {size} * {size})" for size in SIZES)
    return ("// Made by data/icons/make_net_wm_icon.py from data/icons/wendlow.svg.\n"
            '#include "ui/platform/x11/window_icon_data.h"\n\n'
            "namespace wl {\n\n"
            f"const unsigned long kWindowIcon[{sizes}] = {{\n" + "\n".join(lines) + "\n};\n\n"
            "} // namespace wl\n")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write(icon_source())
    return 0


if __name__ == "__main__":
    sys.exit(main())
