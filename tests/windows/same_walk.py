#!/usr/bin/env python3
"""Two recordings of the same walk (walk_frames, the maze area from its origin) show the same
steps: as many frames, each the same maze area as the other build's (same_maze_area's rules),
and every step's picture on the screen for at least half the pause before the next came. A step
drawn but not shown, shown late or shown cleared makes the frames differ or come short.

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


def held_too_briefly(name, times, pause):
    """Steps (frames after the first and before the last) shown for less than half the pause."""
    return [f"{name}: step {i} shown for {times[i + 1] - times[i]:.0f} ms"
            for i in range(1, len(times) - 1) if times[i + 1] - times[i] < pause / 2]


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    linux_times, linux = frames(sys.argv[1])
    wine_times, wine = frames(sys.argv[3])
    face_linux, face_wine, pause = face(sys.argv[2]), face(sys.argv[4]), float(sys.argv[5])
    problems = held_too_briefly("Linux", linux_times, pause)
    problems += held_too_briefly("Wine", wine_times, pause)
    if len(linux) != len(wine):
        problems.append(f"the Linux build showed {len(linux) - 1} pictures after the start, "
                        f"the Wine build {len(wine) - 1}")
    for i, (a, b) in enumerate(zip(linux, wine)):
        differences, _ = compare(a, face_linux, b, face_wine)
        if differences:
            problems.append(f"frame {i} differs in {len(differences)} pixels, first "
                            f"{differences[0]}")
            break
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"the same {len(linux) - 1} steps, each shown for its pause, in both builds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
