#!/usr/bin/env python3
"""Measures maze-dump --png on the largest picture it allows, a 1000 x 1000 board at 16 pixels a
cell (16001 x 16001 pixels), beside the floor: libpng alone writing the same pixels with the same
zlib level and filter (bench/png_floor/). The two alternate, several runs each. maze-dump is
timed as a whole process (generating, solving, composing and writing); the floor only while it
writes. Prints the medians, their ratio and the ratio of the file sizes, and exits 1 when either
ratio is over 1.5. bench/measure_png.sh runs it.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT = 1.5


def dump_once(dump, seed, generator, out):
    start = time.monotonic()
    child = subprocess.Popen([dump, str(seed), f"gen:{generator}:1000x1000", "solve", "--png", out,
                              "--cell", "16"], stdout=subprocess.DEVNULL)
    _, status, _ = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        raise SystemExit(f"maze-dump failed (status {status})")
    return seconds, os.path.getsize(out)


def floor_once(floor, picture, out):
    result = subprocess.run([floor, picture, out], check=True, capture_output=True, text=True)
    seconds, size = result.stdout.split()
    return float(seconds), int(size)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dump")
    parser.add_argument("floor")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--generator", default="dfs", help="as in gen:GENERATOR:1000x1000")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        picture = os.path.join(scratch, "dump.png")
        again = os.path.join(scratch, "floor.png")
        dumps, floors = [], []
        for _ in range(args.runs):
            dumps.append(dump_once(args.dump, args.seed, args.generator, picture))
            floors.append(floor_once(args.floor, picture, again))
    dump_s = statistics.median(d[0] for d in dumps)
    floor_s = statistics.median(f[0] for f in floors)
    time_ratio = dump_s / floor_s
    size_ratio = dumps[0][1] / floors[0][1]
    print(f"16001 x 16001 pixels, gen:{args.generator}:1000x1000 solve, seed {args.seed}, "
          f"medians of {args.runs} runs")
    print(f"maze-dump --png, whole run   {dump_s:7.3f} s   {dumps[0][1]:>10} bytes")
    print(f"libpng alone, writing        {floor_s:7.3f} s   {floors[0][1]:>10} bytes")
    flag = lambda ratio: "" if ratio <= LIMIT else f"  OVER {LIMIT:g}"
    print(f"ratio                        {time_ratio:7.2f}{flag(time_ratio)}   "
          f"{size_ratio:>10.2f}{flag(size_ratio)}")
    return 1 if time_ratio > LIMIT or size_ratio > LIMIT else 0


if __name__ == "__main__":
    sys.exit(main())
