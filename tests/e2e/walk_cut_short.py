"""Whether a walk was cut short by an end request: reads the program's protocol trace
(WAYLAND_DEBUG) from a starting point and fails when two of the pictures it committed after that
point (commits that bring damage; the unmapping of windows at the end brings none) are a pause
apart (300 ms, against the walk's 350 ms steps) on the program's own clock. Every pause after
an end request is cut short, so the steps left come at once.
usage: walk_cut_short.py TRACE FROM WHAT
  FROM  a line number of the trace, or a regular expression whose first match starts it"""
import re
import sys


def main():
    trace, start, what = sys.argv[1:4]
    with open(trace, errors="replace") as f:
        lines = f.read().splitlines()
    if start.isdigit():
        begin = int(start)
    else:
        begin = next((i for i, line in enumerate(lines) if re.search(start, line)), None)
        if begin is None:
            sys.exit(f"{what}: nothing in the trace matches {start!r}")
    pictures, damaged, times = [], set(), []
    for line in lines[begin:]:
        stamp = re.match(r"\[ *([0-9.]+)\]", line)
        if not stamp:
            continue
        when = float(stamp[1])
        times.append(when)
        if m := re.search(r"-> wl_surface@(\d+)\.damage_buffer\(", line):
            damaged.add(m[1])
        elif m := re.search(r"-> wl_surface@(\d+)\.commit\(\)", line):
            if m[1] in damaged:
                pictures.append(when)
            damaged.discard(m[1])
    gaps = [b - a for a, b in zip(pictures, pictures[1:])]
    if not times or any(g >= 300 for g in gaps):
        sys.exit(f"{what}: the walk went on with its pauses: gaps between its pictures {gaps}")
    print(f"e2e: {what}: {len(pictures)} pictures after it, none a pause apart; "
          f"the last request {times[-1] - times[0]:.0f} ms after it in the program")


main()
