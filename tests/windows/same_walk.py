#!/usr/bin/env python3
"""Two recordings of the same walk (walk_frames, the maze area from its origin), the Linux
build's and the Wine build's, show the same steps: the same start, then each of the Linux
build's step pictures in the Wine recording in order (alike by same_maze_area's rules), each on
the screen for at least half the pause before the next picture came. Wine may show a passing
state between two steps (a step's clearing sent before its copy when the machine is slow), but
only briefly: any other picture held for half a pause or more is a fault. A step drawn but not
shown, shown late or shown cleared for its pause fails.

usage: same_walk.py LINUX_DIR FACE_LINUX WINE_DIR FACE_WINE PAUSE_MS   (faces as R,G,B)
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
from same_maze_area import area, compare, face  # noqa: E402


def frames(directory):
    with open(os.path.join(directory, "frames.txt")) as f:
        times = [float(line.split()[1]) for line in f if line.strip()]
    return times, [area(os.path.join(directory, f"frame-{i}.ppm"), 0, 0) for i in range(len(times))]


def held(times, i):
    """How long frame i stayed, up to the next; the last stayed on."""
    return times[i + 1] - times[i] if i + 1 < len(times) else float("inf")


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    linux_times, linux = frames(sys.argv[1])
    wine_times, wine = frames(sys.argv[3])
    face_linux, face_wine, pause = face(sys.argv[2]), face(sys.argv[4]), float(sys.argv[5])
    alike = lambda k, j: not compare(linux[k], face_linux, wine[j], face_wine)[0]
    problems = [f"Linux: step {k} shown for {held(linux_times, k):.0f} ms"
                for k in range(1, len(linux) - 1) if held(linux_times, k) < pause / 2]
    if not alike(0, 0):
        problems.append("the two walks start from different pictures")
    j, last = 1, len(linux) - 1
    for k in range(1, len(linux)):
        while j < len(wine) and not alike(k, j):
            if held(wine_times, j) >= pause / 2 and not alike(k - 1, j):
                problems.append(f"Wine: frame {j}, no step of the walk, shown for "
                                f"{held(wine_times, j):.0f} ms before step {k}")
            j += 1
        if j == len(wine):
            problems.append(f"Wine: step {k} of {last} never shown")
            break
        if k < last and held(wine_times, j) < pause / 2:
            problems.append(f"Wine: step {k} shown for {held(wine_times, j):.0f} ms")
        j += 1
    for problem in problems[:6]:
        print(problem)
    if problems:
        return 1
    passing = len(wine) - len(linux)
    print(f"the same {last} steps, each shown for its pause, in both builds "
          f"(Wine showed {passing} passing pictures besides)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
